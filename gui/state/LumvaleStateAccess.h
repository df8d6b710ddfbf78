// Readers and writers of the application state.
//
// A field's reader is get<Field> and its writer set<Field>, the same short
// name for both (getMstk, setMstk: the Main stack). A reader takes the record
// or the cell: getMstk(s) gives a reference into the record s, getMstk(cell)
// a copy of the cell's current Main stack.
//
// Writers rebuild the record with exactly that one field replaced and write
// it back; none sets stkModified or changes a theory's modification level as
// a side effect.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Match.h"
#include "gui/state/LumvaleState.h"

namespace pel {

// ---- Readers -------------------------------------------------------------------------------

inline const std::string& getUser(const LumvaleState& s) { return s.workspace.username; }
inline std::string getUser(const StateCell& c) { return getUser(c.peek()); }
inline const TheorySpace& getTheories(const LumvaleState& s) { return s.workspace.theories; }
inline TheorySpace getTheories(const StateCell& c) { return getTheories(c.peek()); }
inline const TheoryStack& getMstk(const LumvaleState& s) { return s.workspace.theories.mainStack; }
inline TheoryStack getMstk(const StateCell& c) { return getMstk(c.peek()); }
inline const TheoryStack& getRstk(const LumvaleState& s) { return s.workspace.theories.reserveStack; }
inline TheoryStack getRstk(const StateCell& c) { return getRstk(c.peek()); }
inline bool getStkMod(const LumvaleState& s) { return s.workspace.theories.stkModified; }
inline bool getStkMod(const StateCell& c) { return getStkMod(c.peek()); }
inline const std::optional<Proof>& getCurrprf(const LumvaleState& s) { return s.workspace.currProof; }
inline std::optional<Proof> getCurrprf(const StateCell& c) { return getCurrprf(c.peek()); }
inline const List<RankedMatch>& getMatches(const LumvaleState& s) { return s.workspace.matches; }
inline List<RankedMatch> getMatches(const StateCell& c) { return getMatches(c.peek()); }
inline const LaTeXLayout& getLayout(const LumvaleState& s) { return s.lexical.latex; }
inline LaTeXLayout getLayout(const StateCell& c) { return getLayout(c.peek()); }
inline const WindowHandle& getTop(const LumvaleState& s) { return s.guistate.guiTop; }
inline WindowHandle getTop(const StateCell& c) { return getTop(c.peek()); }
inline const StatusHandle& getSts(const LumvaleState& s) { return s.guistate.topStatus; }
inline StatusHandle getSts(const StateCell& c) { return getSts(c.peek()); }
inline const ImageCell& getTopID(const LumvaleState& s) { return s.guistate.topID; }
inline ProofNote getTopProofNote(const StateCell& c) { return c.peek().guistate.topProofNote; }
inline const Trie<TW>& getThryFrames(const LumvaleState& s) { return s.guistate.theoryFrames; }
inline Trie<TW> getThryFrames(const StateCell& c) { return getThryFrames(c.peek()); }
inline const Trie<ImageCell>& getNmdImages(const LumvaleState& s) { return s.guistate.namedImages; }
inline Trie<ImageCell> getNmdImages(const StateCell& c) { return getNmdImages(c.peek()); }
inline std::int32_t getSCMenuLnHeight(const LumvaleState& s) { return s.guistate.shortcutMenuLineHeight; }
inline std::int32_t getSCMenuLnHeight(const StateCell& c) { return getSCMenuLnHeight(c.peek()); }
inline const WindowHandle& getFrame(const LumvaleState& s) { return s.guistate.frame1; }
inline WindowHandle getFrame(const StateCell& c) { return getFrame(c.peek()); }
inline const ProofGUI& getProofGUI(const LumvaleState& s) { return s.guistate.proofGUI; }
inline const WindowHandle& getPrfFrm(const LumvaleState& s) { return s.guistate.proofGUI.proofFrame; }
inline WindowHandle getPrfFrm(const StateCell& c) { return getPrfFrm(c.peek()); }
inline const StatusHandle& getPrfSts(const LumvaleState& s) { return s.guistate.proofGUI.proofStatus; }
inline StatusHandle getPrfSts(const StateCell& c) { return getPrfSts(c.peek()); }
inline const WindowHandle& getGWin(const LumvaleState& s) { return s.guistate.proofGUI.goalWindow; }
inline WindowHandle getGWin(const StateCell& c) { return getGWin(c.peek()); }
inline const WindowHandle& getMWin(const LumvaleState& s) { return s.guistate.proofGUI.matchWindow; }
inline WindowHandle getMWin(const StateCell& c) { return getMWin(c.peek()); }
inline const ImagesCell& getMatchIDs(const LumvaleState& s) { return s.guistate.proofGUI.matchIDs; }
inline ImagesCell getMatchIDs(const StateCell& c) { return getMatchIDs(c.peek()); }
inline bool getAST(const LumvaleState& s) { return s.guistate.proofGUI.autoSaveThm; }
inline bool getAST(const StateCell& c) { return getAST(c.peek()); }
inline bool getAPT(const LumvaleState& s) { return s.guistate.proofGUI.autoPromoteThm; }
inline bool getAPT(const StateCell& c) { return getAPT(c.peek()); }
inline Verbosity getVb(const LumvaleState& s) { return s.guistate.proofGUI.verbosity; }
inline Verbosity getVb(const StateCell& c) { return getVb(c.peek()); }
inline const DrawStyles& getDrawStyles(const LumvaleState& s) { return s.guistate.drawStyles; }
inline const FileState& getFileState(const LumvaleState& s) { return s.filestate; }
inline FileState getFileState(const StateCell& c) { return getFileState(c.peek()); }
inline const std::string& getAppUser(const LumvaleState& s) { return s.filestate.appUserDir; }
inline std::string getAppUser(const StateCell& c) { return getAppUser(c.peek()); }
inline const FileSpace& getCurrFS(const LumvaleState& s) { return s.filestate.currentFileSpace; }
inline FileSpace getCurrFS(const StateCell& c) { return getCurrFS(c.peek()); }

// ---- Writers through the cell ---------------------------------------------------------------

void setWS(StateCell& c, Workspace ws);
void setTheories(StateCell& c, TheorySpace ts);
void setMstk(StateCell& c, TheoryStack s);
void setRstk(StateCell& c, TheoryStack s);
void setStkMod(StateCell& c, bool b);
void setCurrprf(StateCell& c, Proof p);
void unsetCurrprf(StateCell& c);
void setMatches(StateCell& c, List<RankedMatch> ms);
// The proof in progress and its match list, in one write.
void setCurrprfAndMatches(StateCell& c, Proof p, List<RankedMatch> ms);
void setThryFrames(StateCell& c, Trie<TW> t);
void setTopProofNote(StateCell& c, ProofNote n);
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
std::optional<Theory> doTheoryLookup(std::string_view name, const LumvaleState& s);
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
Trie<Type> getCurrObs(const StateCell& c);
// One table per Main-stack theory, top first.
List<Trie<Precs>> getPrec(const StateCell& c);
List<Trie<Law>> getConjectures(const StateCell& c);
List<Trie<Proof>> getTheorems(const StateCell& c);
// Replace the top theory's table; nothing on an empty Main stack.
void setConjectures(StateCell& c, Trie<Law> conjs);
void setTheorems(StateCell& c, Trie<Proof> thms);

// The current proof, or dummyProof when none is active.
Proof getCurrprfOrDummy(const StateCell& c);
// The frame enclosing the goal (match) panel; empty when the panel is gone.
WindowHandle getGWinParent(const StateCell& c);
WindowHandle getMWinParent(const StateCell& c);

// fs with nfs current and the old current file space in front of the
// previous ones, later duplicates by directory dropped.
FileState newFS(const FileState& fs, const FileSpace& nfs);

}  // namespace pel
