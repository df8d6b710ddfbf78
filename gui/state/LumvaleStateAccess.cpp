/*
 * Reads and replaces parts of the application state held in the state cell. The plain setters go
 * through one read, change and write-back helper, and the theory operations build a new stack and
 * hand it to those setters. Stacks run from the top theory at index 0 downwards, and changing one
 * here leaves the modified flag alone, so a caller that alters the make-up sets that flag itself.
 */
#include "gui/state/LumvaleStateAccess.h"

#include "theories/MatchEnv.h"

namespace pel {

namespace {

// Read the record, change one part, write it back.
template <class F>
void update(StateCell& c, F&& change) {
    // The change works on a copy and the whole record is written back afterwards, so a setter
    // called on the same cell from inside the change would have its effect overwritten.
    LumvaleState s = c.read();
    change(s);
    c.write(std::move(s));
}

// The stack with its first theory of the name replaced by t; unchanged when
// none bears the name.
TheoryStack replaceFirst(const TheoryStack& stk, std::string_view name, const Theory& t) {
    // The match is on the name passed in, not on t's own name, so a theory can be replaced by one
    // that bears a new name.
    for (std::size_t i = 0; i < stk.size(); ++i) {
        if (stk[i].thryName == name) {
            // The stack's list is shared and immutable, so the edit is made on a vector copy that
            // becomes a new list; holders of the old stack see no change.
            std::vector<Theory> v = stk.toVector();
            v[i] = t;
            return TheoryStack(std::move(v));
        }
    }
    return stk;
}

// The stack with its top theory changed by f; unchanged when empty.
template <class F>
TheoryStack changeTop(const TheoryStack& stk, F&& f) {
    // Calling front() on an empty vector is undefined, hence the early return.
    if (stk.empty()) return stk;
    std::vector<Theory> v = stk.toVector();
    f(v.front());
    return TheoryStack(std::move(v));
}

}  // namespace

void setWS(StateCell& c, Workspace ws) {
    update(c, [&](LumvaleState& s) { s.workspace = std::move(ws); });
}
void setTheories(StateCell& c, TheorySpace ts) {
    update(c, [&](LumvaleState& s) { s.workspace.theories = std::move(ts); });
}
void setMstk(StateCell& c, TheoryStack stk) {
    update(c, [&](LumvaleState& s) { s.workspace.theories.mainStack = std::move(stk); });
}
void setRstk(StateCell& c, TheoryStack stk) {
    update(c, [&](LumvaleState& s) { s.workspace.theories.reserveStack = std::move(stk); });
}
void setStkMod(StateCell& c, bool b) {
    update(c, [&](LumvaleState& s) { s.workspace.theories.stkModified = b; });
}
void setCurrprf(StateCell& c, Proof p) {
    update(c, [&](LumvaleState& s) { s.workspace.currProof = std::move(p); });
}
void unsetCurrprf(StateCell& c) {
    update(c, [&](LumvaleState& s) { s.workspace.currProof.reset(); });
}
void setMatches(StateCell& c, List<RankedMatch> ms) {
    update(c, [&](LumvaleState& s) { s.workspace.matches = std::move(ms); });
}
// Stores both parts in a single write, so the cell never holds the new proof with the old matches.
void setCurrprfAndMatches(StateCell& c, Proof p, List<RankedMatch> ms) {
    update(c, [&](LumvaleState& s) {
        s.workspace.currProof = std::move(p);
        s.workspace.matches = std::move(ms);
    });
}
void setThryFrames(StateCell& c, Trie<TW> t) {
    update(c, [&](LumvaleState& s) { s.guistate.theoryFrames = std::move(t); });
}
void setTopProofNote(StateCell& c, ProofNote n) {
    update(c, [&](LumvaleState& s) { s.guistate.topProofNote = std::move(n); });
}
void setNmdImages(StateCell& c, Trie<ImageCell> t) {
    update(c, [&](LumvaleState& s) { s.guistate.namedImages = std::move(t); });
}
void setSCMenuLnHeight(StateCell& c, std::int32_t h) {
    update(c, [&](LumvaleState& s) { s.guistate.shortcutMenuLineHeight = h; });
}
void setPrfFrm(StateCell& c, WindowHandle w) {
    update(c, [&](LumvaleState& s) { s.guistate.proofGUI.proofFrame = std::move(w); });
}
void setPrfSts(StateCell& c, StatusHandle st) {
    update(c, [&](LumvaleState& s) { s.guistate.proofGUI.proofStatus = std::move(st); });
}
void setGWin(StateCell& c, WindowHandle w) {
    update(c, [&](LumvaleState& s) { s.guistate.proofGUI.goalWindow = std::move(w); });
}
void setMWin(StateCell& c, WindowHandle w) {
    update(c, [&](LumvaleState& s) { s.guistate.proofGUI.matchWindow = std::move(w); });
}
void setMatchIDs(StateCell& c, ImagesCell cell) {
    update(c, [&](LumvaleState& s) { s.guistate.proofGUI.matchIDs = std::move(cell); });
}
void setAST(StateCell& c, bool b) {
    update(c, [&](LumvaleState& s) { s.guistate.proofGUI.autoSaveThm = b; });
}
void setAPT(StateCell& c, bool b) {
    update(c, [&](LumvaleState& s) { s.guistate.proofGUI.autoPromoteThm = b; });
}
void setVb(StateCell& c, Verbosity v) {
    update(c, [&](LumvaleState& s) { s.guistate.proofGUI.verbosity = v; });
}
void setFileState(StateCell& c, FileState fs) {
    update(c, [&](LumvaleState& s) { s.filestate = std::move(fs); });
}

std::optional<Theory> doTheoryLookup(std::string_view name, const LumvaleState& s) {
    // The Main stack is searched first, so its theory wins when both stacks hold the name.
    for (const Theory& t : getMstk(s))
        if (t.thryName == name) return t;
    for (const Theory& t : getRstk(s))
        if (t.thryName == name) return t;
    return std::nullopt;
}

std::optional<Theory> doTheoryLookup(std::string_view name, const StateCell& c) {
    return doTheoryLookup(name, c.peek());
}

// Replaces the first theory of that name in both stacks, whereas the lookup returns just one. Both
// new stacks are computed from one snapshot taken before the first write; a stack without the name
// is written back with the same contents.
void doTheoryUpdate(std::string_view name, const Theory& t, StateCell& c) {
    const TheorySpace ts = getTheories(c);
    setMstk(c, replaceFirst(ts.mainStack, name, t));
    setRstk(c, replaceFirst(ts.reserveStack, name, t));
}

Theory getTopTheory(const StateCell& c) {
    const TheoryStack& m = getMstk(c.peek());
    // An empty stack yields the null context in place of a theory, so callers get a value either
    // way.
    return m.empty() ? nullPrfCtxt() : m.front();
}

void setTopTheory(StateCell& c, const Theory& t) {
    const TheoryStack m = getMstk(c);
    std::vector<Theory> v{t};
    // Copying starts at index 1 to leave out the old top: [A, B, C] becomes [t, B, C]. On an empty
    // stack the loop does not run and t becomes the sole theory.
    for (std::size_t i = 1; i < m.size(); ++i) v.push_back(m[i]);
    setMstk(c, TheoryStack(std::move(v)));
}

void pushMstk(const Theory& t, StateCell& c) {
    const TheoryStack m = getMstk(c);
    std::vector<Theory> v{t};
    v.insert(v.end(), m.begin(), m.end());
    setMstk(c, TheoryStack(std::move(v)));
}

std::vector<Theory> theoriesFrom(std::string_view name, const StateCell& c) {
    const LumvaleState& s = c.peek();
    // Reserve is reversed and Main follows in its own order, which joins the two stacks at their
    // tops. With Reserve [R1, R2] and Main [M1, M2] the sequence is R2, R1, M1, M2; asking for R1
    // gives R1, M1, M2, and an unknown name gives an empty vector.
    std::vector<Theory> seq(getRstk(s).vec().rbegin(), getRstk(s).vec().rend());
    seq.insert(seq.end(), getMstk(s).begin(), getMstk(s).end());
    for (std::size_t i = 0; i < seq.size(); ++i)
        if (seq[i].thryName == name) return std::vector<Theory>(seq.begin() + static_cast<std::ptrdiff_t>(i), seq.end());
    return {};
}

MatchContext getMCtxt(const StateCell& c) { return mkMatchContext(getMstk(c)); }

Trie<Type> getCurrObs(const StateCell& c) {
    const TheoryStack& m = getMstk(c.peek());
    return m.empty() ? Trie<Type>{} : m.front().obs;
}

List<Trie<Precs>> getPrec(const StateCell& c) {
    std::vector<Trie<Precs>> v;
    // One table per theory, top first, with empty tables kept, so positions match those of the
    // Main stack.
    for (const Theory& t : getMstk(c.peek())) v.push_back(t.precs);
    return List<Trie<Precs>>(std::move(v));
}

List<Trie<Law>> getConjectures(const StateCell& c) { return envConj(getMstk(c)); }

List<Trie<Proof>> getTheorems(const StateCell& c) { return envThms(getMstk(c)); }

void setConjectures(StateCell& c, Trie<Law> conjs) {
    const TheoryStack m = getMstk(c);
    // With no top theory to hold them the conjectures are dropped and the cell is not written.
    if (m.empty()) return;
    setMstk(c, changeTop(m, [&](Theory& t) { t.conjectures = std::move(conjs); }));
}

void setTheorems(StateCell& c, Trie<Proof> thms) {
    const TheoryStack m = getMstk(c);
    if (m.empty()) return;
    // Replaces the top theory's whole table, not merging with it, while the getter above gathers
    // from the whole Main stack; passing back more than the top's own table would change what the
    // top theory owns.
    setMstk(c, changeTop(m, [&](Theory& t) { t.theorems = std::move(thms); }));
}

Proof getCurrprfOrDummy(const StateCell& c) {
    const std::optional<Proof>& p = getCurrprf(c.peek());
    // The dummy stands in when no proof is active, so a caller that must tell the two apart has to
    // test the optional itself.
    return p ? *p : dummyProof();
}

WindowHandle getGWinParent(const StateCell& c) { return getGWin(c).topFrame(); }

WindowHandle getMWinParent(const StateCell& c) { return getMWin(c).topFrame(); }

FileState newFS(const FileState& fs, const FileSpace& nfs) {
    std::vector<FileSpace> prev;
    auto keep = [&](const FileSpace& f) {
        // A linear search by directory drops repeats, and the first one seen keeps its place and
        // its name.
        for (const FileSpace& p : prev)
            if (fileSpaceEq(p, f)) return;
        prev.push_back(f);
    };
    // The outgoing current space goes in first, which keeps the list most recent first. With
    // current /a and previous /b, /a, /c the new list is /a, /b, /c.
    keep(fs.currentFileSpace);
    for (const FileSpace& f : fs.previousFileSpaces) keep(f);
    return FileState{fs.appUserDir, nfs, List<FileSpace>(std::move(prev))};
}

}  // namespace pel
