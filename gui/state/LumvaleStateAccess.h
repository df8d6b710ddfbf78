// Readers and writers of the application state.
//
// Readers through the cell read the record and give one part of it. Writers
// take (cell, new value), rebuild the record with exactly that one field
// replaced and write it back; none sets stkModified or changes a theory's
// modification level as a side effect. Readers on a record value serve
// callers that already hold a record. Where two names denote one operation
// both are declared.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Match.h"
#include "gui/state/LumvaleState.h"

namespace pel {

// ---- Readers on a record value ------------------------------------------------------------

inline const std::string& uname(const LumvaleState& s) { return s.workspace.username; }
inline const TheoryStack& mainstack(const LumvaleState& s) { return s.workspace.theories.mainStack; }
inline const TheoryStack& reservestack(const LumvaleState& s) { return s.workspace.theories.reserveStack; }
inline bool stkmodified(const LumvaleState& s) { return s.workspace.theories.stkModified; }
inline const std::optional<Proof>& currproof(const LumvaleState& s) { return s.workspace.currProof; }
inline const List<RankedMatch>& mtchs(const LumvaleState& s) { return s.workspace.matches; }
inline const LaTeXLayout& latexlayout(const LumvaleState& s) { return s.lexical.latex; }
inline const WindowHandle& guitop(const LumvaleState& s) { return s.guistate.guiTop; }
inline const StatusHandle& topstatus(const LumvaleState& s) { return s.guistate.topStatus; }
inline const ImageCell& topid(const LumvaleState& s) { return s.guistate.topID; }
inline const Trie<TW>& theoryframes(const LumvaleState& s) { return s.guistate.theoryFrames; }
inline const Trie<ImageCell>& namedimages(const LumvaleState& s) { return s.guistate.namedImages; }
inline std::int32_t scmenulineheight(const LumvaleState& s) { return s.guistate.shortcutMenuLineHeight; }
inline const WindowHandle& mainframe(const LumvaleState& s) { return s.guistate.frame1; }
inline const ProofGUI& proofgui(const LumvaleState& s) { return s.guistate.proofGUI; }
inline const WindowHandle& proofframe(const LumvaleState& s) { return s.guistate.proofGUI.proofFrame; }
inline const StatusHandle& proofstatus(const LumvaleState& s) { return s.guistate.proofGUI.proofStatus; }
inline const WindowHandle& goalwindow(const LumvaleState& s) { return s.guistate.proofGUI.goalWindow; }
inline const WindowHandle& matchwindow(const LumvaleState& s) { return s.guistate.proofGUI.matchWindow; }
inline const ImagesCell& matchids(const LumvaleState& s) { return s.guistate.proofGUI.matchIDs; }
inline bool autosave(const LumvaleState& s) { return s.guistate.proofGUI.autoSaveThm; }
inline bool autopromote(const LumvaleState& s) { return s.guistate.proofGUI.autoPromoteThm; }
inline const Verbosity& vrbsty(const LumvaleState& s) { return s.guistate.proofGUI.verbosity; }
inline const std::string& appuser(const LumvaleState& s) { return s.filestate.appUserDir; }
inline const FileSpace& currFS(const LumvaleState& s) { return s.filestate.currentFileSpace; }
inline const DrawStyles& drawstyles(const LumvaleState& s) { return s.guistate.drawStyles; }

// ---- Readers through the cell -------------------------------------------------------------

inline std::string getUser(const StateCell& c) { return uname(c.peek()); }
inline TheorySpace getTheories(const StateCell& c) { return c.peek().workspace.theories; }
inline TheoryStack getMstk(const StateCell& c) { return mainstack(c.peek()); }
inline TheoryStack penvGet(const StateCell& c) { return getMstk(c); }
inline TheoryStack getRstk(const StateCell& c) { return reservestack(c.peek()); }
inline bool getStkMod(const StateCell& c) { return stkmodified(c.peek()); }
inline std::optional<Proof> getCurrprf(const StateCell& c) { return currproof(c.peek()); }
inline List<RankedMatch> getMatches(const StateCell& c) { return mtchs(c.peek()); }
inline List<RankedMatch> matchesGet(const StateCell& c) { return getMatches(c); }
inline LaTeXLayout getLayout(const StateCell& c) { return latexlayout(c.peek()); }
inline LaTeXLayout latexLayoutGet(const StateCell& c) { return getLayout(c); }
inline WindowHandle getTop(const StateCell& c) { return guitop(c.peek()); }
inline StatusHandle getSts(const StateCell& c) { return topstatus(c.peek()); }
inline Trie<TW> getThryFrames(const StateCell& c) { return theoryframes(c.peek()); }
inline Trie<ImageCell> getNmdImages(const StateCell& c) { return namedimages(c.peek()); }
inline std::int32_t getSCMenuLnHeight(const StateCell& c) { return scmenulineheight(c.peek()); }
inline WindowHandle getFrame(const StateCell& c) { return mainframe(c.peek()); }
inline WindowHandle getPrfFrm(const StateCell& c) { return proofframe(c.peek()); }
inline StatusHandle getPrfSts(const StateCell& c) { return proofstatus(c.peek()); }
inline StatusHandle proofStatusGet(const StateCell& c) { return getPrfSts(c); }
inline WindowHandle getGWin(const StateCell& c) { return goalwindow(c.peek()); }
inline WindowHandle goalWindowGet(const StateCell& c) { return getGWin(c); }
inline WindowHandle getMWin(const StateCell& c) { return matchwindow(c.peek()); }
inline WindowHandle matchWindowGet(const StateCell& c) { return getMWin(c); }
inline ImagesCell getMatchIDs(const StateCell& c) { return matchids(c.peek()); }
inline bool getAST(const StateCell& c) { return autosave(c.peek()); }
inline bool getAPT(const StateCell& c) { return autopromote(c.peek()); }
inline Verbosity getVb(const StateCell& c) { return vrbsty(c.peek()); }
inline FileState getFileState(const StateCell& c) { return c.peek().filestate; }
inline std::string getAppUser(const StateCell& c) { return appuser(c.peek()); }
inline FileSpace getCurrFS(const StateCell& c) { return currFS(c.peek()); }

// ---- Writers through the cell ---------------------------------------------------------------

void setWS(StateCell& c, Workspace ws);
void setTheories(StateCell& c, TheorySpace ts);
void setMstk(StateCell& c, TheoryStack s);
inline void penvSet(StateCell& c, TheoryStack s) { setMstk(c, std::move(s)); }
void setRstk(StateCell& c, TheoryStack s);
void setStkMod(StateCell& c, bool b);
void setCurrprf(StateCell& c, Proof p);
inline void proofSet(StateCell& c, Proof p) { setCurrprf(c, std::move(p)); }
void unsetCurrprf(StateCell& c);
void setMatches(StateCell& c, List<RankedMatch> ms);
inline void matchesSet(StateCell& c, List<RankedMatch> ms) { setMatches(c, std::move(ms)); }
void setThryFrames(StateCell& c, Trie<TW> t);
void setNmdImages(StateCell& c, Trie<ImageCell> t);
void setSCMenuLnHeight(StateCell& c, std::int32_t h);
void setPrfFrm(StateCell& c, WindowHandle w);
void setPrfSts(StateCell& c, StatusHandle s);
void setGWin(StateCell& c, WindowHandle w);
void setMWin(StateCell& c, WindowHandle w);
void setMatchIDs(StateCell& c, ImagesCell cell);
void setAST(StateCell& c, bool b);
void setAPT(StateCell& c, bool b);
void setVb(StateCell& c, Verbosity v);
void setFileState(StateCell& c, FileState fs);

// ---- Operations with logic -------------------------------------------------------------------

// The first theory of the name (exact text) in the Main stack, top first,
// then the Reserve stack.
std::optional<Theory> theorylookup(std::string_view name, const LumvaleState& s);
std::optional<Theory> doTheoryLookup(std::string_view name, const StateCell& c);
// Replaces the first theory of the name in each stack by t.
void doTheoryUpdate(std::string_view name, const Theory& t, StateCell& c);

// The top of the Main stack; nullPrfCtxt when it is empty.
Theory getTopTheory(const StateCell& c);
// Replaces the top of the Main stack; a push when it is empty.
void setTopTheory(StateCell& c, const Theory& t);
void pushMstk(const Theory& t, StateCell& c);

// The theories visible from the named one: the Reserve stack bottom to top,
// then the Main stack top to bottom, from the first theory of the name on,
// each passed through sel. Empty when neither stack holds the name.
std::vector<Theory> theoriesFrom(std::string_view name, const StateCell& c);
template <class Sel>
auto getAllThings(Sel&& sel, std::string_view name, const StateCell& c) {
    using R = std::decay_t<std::invoke_result_t<Sel&, const Theory&>>;
    std::vector<R> out;
    for (const Theory& t : theoriesFrom(name, c)) out.push_back(sel(t));
    return List<R>(std::move(out));
}

MatchContext getMCtxt(const StateCell& c);
// The top theory's obs table; an empty table on an empty Main stack.
Trie<Type> currObsGet(const StateCell& c);
// One table per Main-stack theory, top first.
List<Trie<Precs>> getPrec(const StateCell& c);
List<Trie<Law>> conjecturesGet(const StateCell& c);
List<Trie<Proof>> theoremsGet(const StateCell& c);
// Replace the top theory's table; nothing on an empty Main stack.
void conjecturesSet(StateCell& c, Trie<Law> conjs);
void theoremsSet(StateCell& c, Trie<Proof> thms);

// The current proof, or dummyProof when none is active.
Proof proofGet(const StateCell& c);
// The frame enclosing the goal (match) panel; empty when the panel is gone.
WindowHandle goalParentGet(const StateCell& c);
WindowHandle matchParentGet(const StateCell& c);

// fs with nfs current and the old current file space in front of the
// previous ones, later duplicates by directory dropped.
FileState newFS(const FileState& fs, const FileSpace& nfs);

}  // namespace pel
