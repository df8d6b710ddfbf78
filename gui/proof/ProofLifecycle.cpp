/*
 * Rewrites the focused part of a predicate, and carries a proof from its start to a recorded
 * theorem or to being abandoned. The rewrites are functions from predicate to predicate, while the
 * lifecycle functions read and write the state cell. The two halves of the main stack matter
 * throughout: the proof's own theories form a run at its top, the ordinary theories lie below, and
 * ending a proof drops the run. setAndCheckProofState stores a checked proof and passes a finished
 * one through completeProof to setTheorem, which either refuses it with an alert or records it in
 * one write. endPlay comes to the same setTheorem with a theorem built from an open-ended proof.
 */
#include "gui/proof/ProofLifecycle.h"

#include <algorithm>
#include <vector>

#include "core/Utilities.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/LawMatch.h"
#include "engine/PredExpansion.h"
#include "engine/SCNF.h"
#include "engine/SecondOrder.h"
#include "engine/SideConds.h"
#include "engine/SideCondEval.h"
#include "engine/Simplify.h"
#include "engine/Split.h"
#include "engine/Substitution.h"
#include "engine/Tidy.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/state/TheoryDemotion.h"
#include "gui/state/TheoryWindows.h"
#include "gui/proof/ProofDisplay.h"
#include "persist/Archive.h"
#include "persist/Files.h"
#include "theories/Assumptions.h"
#include "theories/Citations.h"
#include "theories/Conflicts.h"
#include "theories/MatchEnv.h"
#include "theories/Proofs.h"
#include "theories/QualNames.h"
#include "theories/TextParsers.h"
#include "theories/TheoryStacks.h"

namespace pel {

// ---- Focus rewrites ------------------------------------------------------------------------

namespace {

// p with its focused part F replaced by f(F); p itself when p holds no
// focus at its top or f leaves F unchanged (none).
template <class F>
Pred onFocus(const Pred& p, F&& f) {
    const auto* pf = p.get<Pred::Pfocus>();
    if (pf == nullptr) return p;
    std::optional<Pred> r = f(*pf);
    // r is only the new focused part; repPFocus is given the old p as well, for what surrounds it.
    return r ? repPFocus(*r, p) : p;
}

}  // namespace

Pred simpPred(const Pred& p) { return simpPred(p, ApplicationParts{}); }

Pred simpPred(const Pred& p, const ApplicationParts& parts) {
    return onFocus(p, [&](const Pred::Pfocus& f) -> std::optional<Pred> {
        return predSimp(f.focus, parts.openParts(f.focus, f.path));
    });
}

Pred tdyPred(TidySpec spec, const Pred& p) { return tdyPred(spec, p, ApplicationParts{}); }

Pred tdyPred(TidySpec spec, const Pred& p, const ApplicationParts& parts) {
    return onFocus(p, [&](const Pred::Pfocus& f) -> std::optional<Pred> {
        return tidyPred(spec, f.focus, parts.openParts(f.focus, f.path));
    });
}

Pred normPred(const std::function<Pred(const Pred&)>& norm, const Pred& p) {
    return onFocus(p, [&](const Pred::Pfocus& f) -> std::optional<Pred> { return norm(f.focus); });
}

Pred stripPred(const Pred& p) {
    return onFocus(p, [](const Pred::Pfocus& f) -> std::optional<Pred> {
        // An empty path means that the focus is the whole predicate. Further in, dropping a forall
        // could change what is said: not (forall x . P) is not the same as not P. A deeper focus
        // therefore leaves p as it is.
        if (f.path.size() != 0) return std::nullopt;
        return remOuterForall(f.focus);
    });
}

Pred bndrSplitPred(const Pred& p) {
    return onFocus(p, [](const Pred::Pfocus& f) -> std::optional<Pred> {
        std::vector<Name> binders;
        // The binders of every enclosing level go into one name set, so the split test does not
        // depend on which level binds a name.
        for (const Names& level : f.ctx.bound)
            for (const Name& n : level) binders.push_back(n);
        const Names vs(std::move(binders));
        return splitPred([vs](const Pred& q) { return isFreeUnder(vs, q); }, f.focus);
    });
}

Pred iSplitPred(const List<std::int32_t>& indices, const Pred& p) {
    return onFocus(p, [&](const Pred::Pfocus& f) -> std::optional<Pred> { return indicesSplitPred(indices, f.focus); });
}

Pred subFocus(const MatchContext& mctx, const SideCond& sc, const Pred& p) {
    (void)mctx;
    // The held flag is dropped here; a caller that needs it calls subFocusHeld.
    return subFocusHeld(sc, p).pred;
}

namespace {

// The expression of an observation, a definedness assertion or a typing.
const Expr* observed(const Pred& p) {
    // The pointer leads into p, so it must not be used once p is gone.
    if (const auto* o = p.get<Pred::Obs>()) return &o->e;
    if (const auto* d = p.get<Pred::Defd>()) return &d->e;
    if (const auto* t = p.get<Pred::TypeOf>()) return &t->e;
    return nullptr;
}

// p (one of the three above) with the expression e.
Pred withObserved(const Pred& p, Expr e) {
    if (const auto* o = p.get<Pred::Obs>()) return Pred::Obs{o->ty, std::move(e)};
    if (const auto* d = p.get<Pred::Defd>()) return Pred::Defd{d->ty, std::move(e)};
    // Whatever is left must be a typing. A kind added to observed needs its own case here too, or
    // it would be taken for one.
    const auto& t = p.as<Pred::TypeOf>();
    return Pred::TypeOf{t.ty, std::move(e), t.asserted};
}

// An explicit expression substitution at the focused expression, or making
// up the whole expression of the focused observation (the text
// "(z = 1)[3//z]" reads so), carried out there.
std::optional<OSubResult> exprSubAtFocus(const SideCond& sc, const Pred& focus) {
    const Expr* e = observed(focus);
    if (e == nullptr) return std::nullopt;
    const auto* ef = e->get<Expr::Efocus>();
    // With an expression focus only the focused expression is looked at; without one the whole
    // expression has to be the substitution. A substitution elsewhere in the expression is not
    // picked up.
    const auto* es = (ef ? ef->focus : *e).get<Expr::Esub>();
    if (es == nullptr) return std::nullopt;
    EOSubResult r = exprOSubHeld(sc, es->sub, es->e);
    // With an expression focus the result is only a part, and the old expression supplies the
    // rest. Without one the result already is the whole expression.
    Expr whole = ef ? repEFocus(r.expr, *e) : std::move(r.expr);
    return OSubResult{liftE(withObserved(focus, std::move(whole))), r.held};
}

}  // namespace

OSubResult subFocusHeld(const SideCond& sc, const Pred& p) {
    // Stays false when nothing is rewritten, so a false flag alone does not say that a
    // substitution was carried out.
    bool held = false;
    Pred q = onFocus(p, [&](const Pred::Pfocus& f) -> std::optional<Pred> {
        if (std::optional<OSubResult> r = exprSubAtFocus(sc, f.focus)) {
            held = r->held;
            return std::move(r->pred);
        }
        // Tested before the focus is cleared, so any other kind of predicate comes back with its
        // inner focus in place.
        if (f.focus.get<Pred::Sub>() == nullptr) return std::nullopt;
        // A focus inside a replacement holds the rest of it as context,
        // where the free-name walks do not look: the replacement is made
        // whole first.
        const Pred whole = clearPFocus(f.focus);
        // s points into whole, which is why the cleared predicate is kept in a local for as long
        // as s is used.
        const auto* s = whole.get<Pred::Sub>();
        if (s == nullptr) return std::nullopt;
        OSubResult r = predOSubHeld(sc, s->sub, s->p);
        held = r.held;
        return std::move(r.pred);
    });
    return OSubResult{std::move(q), held};
}

Pred redFocus(const MatchContext& mctx, const SideCond& sc, const List<Trie<Pred>>& defs, const Pred& p) {
    // Only a predicate substitution is sent to subFocus. An observation with a substitution in its
    // expression goes on to redFocusHeld, which leaves it unchanged because it is no application.
    if (const auto* pf = p.get<Pred::Pfocus>(); pf != nullptr && pf->focus.get<Pred::Sub>() != nullptr)
        return subFocus(mctx, sc, p);
    return redFocusHeld(sc, defs, p).pred;
}

OSubResult redFocusHeld(const SideCond& sc, const List<Trie<Pred>>& defs, const Pred& p) {
    bool held = false;
    Pred q = onFocus(p, [&](const Pred::Pfocus& f) -> std::optional<Pred> {
        const auto* app = f.focus.get<Pred::Papp>();
        if (app == nullptr) return std::nullopt;
        Pred fn = app->fn;
        // A function given by name is replaced by its definition before the reduction. A name that
        // defs does not hold leaves the predicate unchanged. The lookup is made once: if the
        // definition is itself a name, that name goes to the reduction as it is.
        if (const auto* v = fn.get<Pred::Pvar>()) {
            std::optional<Pred> d = tslookup(defs, v->name);
            if (!d) return std::nullopt;
            fn = *d;
        }
        OSubResult r = predBetaReduceHeld(sc, Pred(Pred::Papp{fn, app->arg}));
        held = r.held;
        return std::move(r.pred);
    });
    return OSubResult{std::move(q), held};
}

// ---- Match-list helpers ----------------------------------------------------------------------

bool noTREqv(const RankedMatch& m) { return m.match.mtype != MatchType::TREqv; }
// The exact opposite of noTREqv, so the two divide a match list with no match left out or taken
// twice.
bool onlyTREqv(const RankedMatch& m) { return m.match.mtype == MatchType::TREqv; }

std::optional<RankedMatch> getMatch(std::int32_t n, const List<RankedMatch>& ms) {
    // Match numbers count from 1: with three matches, 1 to 3 give the indices 0 to 2, while 0 and
    // 4 give none. The test for n < 1 comes first, because a negative n would turn into a huge
    // number in the unsigned cast.
    if (n < 1 || static_cast<std::uint64_t>(n) > ms.size()) return std::nullopt;
    return ms[static_cast<std::size_t>(n - 1)];
}

ESubst mkESubs(const TheoryStack& stack, std::string_view text) {
    // The text alone is no expression, so it is attached to a dummy 0 for the expression parser:
    // "3//z" becomes "0[ 3//z ]". Only the substitution is taken from the result and the 0 is
    // thrown away.
    const std::string wrapped = "0[ " + std::string(text) + " ]";
    Conv<Expr> r = exprTextParser(stack, "<user>", wrapped);
    if (const Expr* e = std::get_if<Expr>(&r))
        if (const auto* s = e->get<Expr::Esub>()) return s->sub;
    // Text that does not parse, or that parses to something other than a substitution, gives the
    // empty substitution and no message.
    return ESubst{};
}

std::string proofFileName() { return std::string(acalai) + std::string(cruthu); }

// ---- The proof's own theories ------------------------------------------------------------------

bool isProofTheory(const Theory& t) { return isPLT(t) || isHYP(t); }

namespace {

std::size_t proofRunLength(const TheoryStack& s) {
    // Counts from the top and stops at the first ordinary theory: a stack of hypothesis theory,
    // proof-local theory, A, B gives 2. A proof theory below an ordinary one is not counted.
    std::size_t i = 0;
    while (i < s.size() && isProofTheory(s[i])) ++i;
    return i;
}

TheoryStack slice(const TheoryStack& s, std::size_t from, std::size_t to) {
    // The range is half open, from included and to excluded; from == to gives an empty stack. Both
    // must lie within the size of s.
    return TheoryStack(s.begin() + static_cast<std::ptrdiff_t>(from), s.begin() + static_cast<std::ptrdiff_t>(to));
}

}  // namespace

TheoryStack proofTheoriesOnTop(const TheoryStack& s) { return slice(s, 0, proofRunLength(s)); }

TheoryStack dropProofTheories(const TheoryStack& s) { return slice(s, proofRunLength(s), s.size()); }

TheoryStack keepProofTheories(const TheoryStack& saved) {
    // Filters the whole list and keeps its order, whereas proofTheoriesOnTop stops at the first
    // ordinary theory.
    std::vector<Theory> out;
    for (const Theory& t : saved)
        if (isProofTheory(t)) out.push_back(t);
    return TheoryStack(std::move(out));
}

std::optional<Theory> firstOrdinaryTheory(const TheoryStack& s) {
    const std::size_t i = proofRunLength(s);
    // An empty stack, or one made up of proof theories alone, has no ordinary theory.
    if (i < s.size()) return s[i];
    return std::nullopt;
}

void makePLT(StateCell& c, const std::string& conjecture) { pushMstk(newPLT(conjecture), c); }

TheoryStack fixSpecialTheories(const TheoryStack& m, const Proof& p, const TheoryStack& ts) {
    std::vector<Theory> out(ts.begin(), ts.end());
    // Both flags describe ts as it came in, before anything is added, so a theory already there is
    // not added a second time.
    const bool hasPLT = std::any_of(ts.begin(), ts.end(), [](const Theory& t) { return isPLT(t); });
    const bool hasHYP = std::any_of(ts.begin(), ts.end(), [](const Theory& t) { return isHYP(t); });
    // Hypotheses belong only to an Assume proof. They are appended before the proof-local theory
    // and so lie above it, the list being top first.
    if (std::holds_alternative<Strategy::Assume>(p.plan.alt) && !hasHYP)
        for (const Theory& h : addAssumeHyps(m, p)) out.push_back(h);
    if (!hasPLT) out.push_back(newPLT(p.pname));
    return TheoryStack(std::move(out));
}

// ---- Lifecycle -----------------------------------------------------------------------------------

ProofTheories setProofTheories(const Proof& p, const TheorySpace& ts, const List<std::string>& alsoNeeded) {
    // The proof's own theory heads the list, then come the theories its steps cite and the
    // caller's extras, each name once.
    std::vector<std::string> needed{p.thname};
    const auto need = [&needed](const std::string& n) {
        if (std::find(needed.begin(), needed.end(), n) == needed.end()) needed.push_back(n);
    };
    for (const Citation& ct : proofCites(p.thname, p)) need(ct.first.first);
    for (const std::string& n : alsoNeeded) need(n);

    std::vector<Theory> main(ts.mainStack.begin(), ts.mainStack.end());
    std::vector<Theory> reserve(ts.reserveStack.begin(), ts.reserveStack.end());  // top first
    const auto onMain = [&](const std::string& n) {
        return std::any_of(main.begin(), main.end(), [&](const Theory& t) { return t.thryName == n; });
    };
    std::vector<std::string> missing;
    for (const std::string& n : needed)
        if (!onMain(n)) missing.push_back(n);

    bool moved = false;
    std::size_t next = 0;  // the top of what is left of the Reserve stack
    // Theories leave the Reserve stack strictly from its top, so those above a needed one move
    // with it. With A on the main stack, B, C, D in reserve and C needed, B and then C move: the
    // main stack becomes C, B, A and D stays in reserve.
    while (!missing.empty() && next < reserve.size()) {
        const Theory t = reserve[next++];
        main.insert(main.begin(), t);
        missing.erase(std::remove(missing.begin(), missing.end(), t.thryName), missing.end());
        moved = true;
    }

    ProofTheories r;
    // If a name is still missing here, the whole Reserve stack has been moved in the search. The
    // result holds that state, while the caller's ts is unchanged, so allPresent has to be looked
    // at before the space is adopted.
    r.allPresent = missing.empty();
    r.missing = List<std::string>(std::move(missing));
    r.space.mainStack = TheoryStack(std::move(main));
    r.space.reserveStack = slice(ts.reserveStack, next, ts.reserveStack.size());
    r.space.stkModified = moved;
    // Checked against the new main stack, since the laws the proof cites may have come from the
    // theories just moved.
    r.proof = checkProof(mkMatchContext(r.space.mainStack), p);
    return r;
}

void startProof(StateCell& c, const std::string& thname, const std::string& pname, const Pred& goal,
                const SideCond& side) {
    // The proof is stored before the window is shown and refreshed. It starts with no strategy and
    // not done; its proof-local theory is not made here but by makePLT.
    setCurrprf(c, Proof{thname, pname, goal, side, Strategy{Strategy::NoStrategy{}}, false, getUser(c)});
    activateProofWindow(c, thname + qualSep + pname);
}

void activateProofWindow(StateCell& c, const std::string& name) {
    const WindowHandle frame = getPrfFrm(c);
    frame.setTitle("Proof of " + name);
    frame.show();
    note(getPrfSts(c), "Proof of '" + name + "' started");
    followProofNote(c);
    frame.refresh();
    getTop(c).refresh();
}

void abandonProof(StateCell& c) {
    if (!getCurrprf(c)) return;
    YesNoRequest q;
    q.parent = getPrfFrm(c);
    q.caption = "Abandon Proof";
    q.message = "Are you sure you want to abandon ?";
    q.defaultYes = false;
    // Nothing has changed up to this point, so any answer but yes leaves the proof running.
    if (!c.dialogs().askYesNo(q)) return;
    // A copy is taken first, because the closing note needs the names after unsetCurrprf has
    // cleared the proof.
    const Proof p = getCurrprfOrDummy(c);
    getPrfFrm(c).hide();
    unsetCurrprf(c);
    removeSPC(c);
    noteProofEnd(c, "Proof of '" + p.thname + qualSep + p.pname + "' abandoned");
    followTheoryWindows(c);
    getTop(c).refresh();
}

// With no proof theories on top the same stack is written back, so calling this twice does no
// harm.
void removeSPC(StateCell& c) { setMstk(c, dropProofTheories(getMstk(c))); }

// ---- Completion --------------------------------------------------------------------------------

void setAndCheckProofState(StateCell& c, const Proof& p, const List<RankedMatch>& ms) {
    // Whether the proof is finished is read from the checked copy, not from p. That copy is stored
    // before completeProof runs, so if setTheorem refuses the theorem, the step just made is still
    // the current proof.
    const Proof checked = checkProof(getMCtxt(c), p, proofPredMemo(c));
    setCurrprfAndMatches(c, checked, ms);
    if (checked.done) completeProof(c, checked);
}

PredMemo* proofPredMemo(const StateCell& c) {
    // The pointer is borrowed from the window's memo and does not own it. Without a memo it is
    // null, and checkProof is handed that null.
    ProofWindowMemo* memo = c.peek().guistate.proofGUI.memo.get();
    return memo ? &memo->preds : nullptr;
}

void assessTheorem(StateCell& c) {
    const Proof p = getCurrprfOrDummy(c);
    // Goes by the stored done flag; the steps are not checked again.
    if (p.done) completeProof(c, p);
}

void completeProof(StateCell& c, const Proof& p) {
    cheer(c, getPrfSts(c), "Conjecture '" + p.pname + "' has been proven!");
    setTheorem(c, p.pname, p);
}

void setTheorem(StateCell& c, const std::string& n, const Proof& p) {
    // A theorem outlives its proof's own theories: it may not name what only
    // they define, which is open once they are dropped.
    if (const std::optional<std::string> local = proofNameIn(getMstk(c), p.goal, p.side)) {
        // Both refusals return before the state is written, so the proof and its own theories are
        // still there to work on.
        alert(c, getPrfSts(c), "Theorem '" + n + "' not recorded: it names " + *local + ", which only the proof defines");
        return;
    }
    // Nor may it stand on the law of its own name: that law would then stand
    // on the theorem, and no longer on what it was proved (or copied) from.
    // (Through the laws of every theory of both stacks, copies among them.)
    const TheoryStack own = dropProofTheories(getMstk(c));
    std::vector<Theory> others(own.begin(), own.end());
    for (const Theory& t : getRstk(c)) others.push_back(t);
    // The test for an empty stack has to come first, as front() of an empty vector is undefined.
    if (!own.empty() && standsOnOwnName(own.front(), n, p, TheoryStack(std::move(others)))) {
        alert(c, getPrfSts(c),
              "Theorem '" + n + "' not recorded: its proof stands on " + n + " of theory '" + own.front().thryName +
                  "', the law of its own name");
        return;
    }
    // The completed proof stays in the goal panel while the user reads the
    // news: the proof ends once the dialog is dismissed.
    repaintGoal(c);
    MessageRequest m;
    m.parent = getPrfFrm(c);
    m.caption = "Success !";
    m.message = "Proof Complete !\nConjecture now a Theorem";
    c.dialogs().inform(m);
    // The finished state, built and written once: no proof in progress, the
    // proof's own theories dropped, the theorem in the top theory (its
    // conjecture gone, the theory marked at level Log) and, when theorems are
    // promoted, among its laws (recordLaw on the stack without proof theories).
    // A theorem of the name the top theory held before gives way: the law
    // made from it is replaced by this one's (or goes, when this one is not
    // promoted and states otherwise), and what cited it is demoted.
    LumvaleState s = c.read();
    // s is a copy taken after the dialog was dismissed, so it starts from the state of that
    // moment. The cell shows none of the changes below until c.write.
    s.workspace.currProof.reset();
    std::vector<Theory> stack;
    for (const Theory& t : dropProofTheories(s.workspace.theories.mainStack)) stack.push_back(t);
    // False on an empty stack even when promotion is switched on, so addLaw below is not given a
    // stack with no theory for the law.
    const bool promoted = getAPT(s) && !stack.empty();
    std::optional<Theory> before;
    std::optional<Proof> earlier;
    if (!stack.empty()) {
        Theory& top = stack.front();
        // Both old values are taken before the top theory changes: the update two lines on
        // replaces the earlier theorem, and demotedAbove needs the theory as it was.
        before = top;
        earlier = tlookup(top.theorems, n);
        top.theorems = tupdate(n, p, top.theorems);
        top.conjectures = tblank(n, top.conjectures);
        top = markTheoryDeps(top);
        top.modified = ModLevel::Log;
        // The earlier law stays in just one case, a new proof that is not promoted and has the
        // same goal and side condition. What others cite then still reads the same.
        if (earlier && (promoted || !sameLaw(Law{earlier->goal, earlier->side}, Law{p.goal, p.side})))
            top = withoutLawOf(top, n, *earlier);
    } else {
        toConsole("MAIN STACK IS EMPTY");
    }
    TheoryStack finished(std::move(stack));
    if (promoted) finished = addLaw(n, Law{p.goal, p.side}, finished);
    s.workspace.theories.mainStack = finished;
    // An earlier theorem is found only when the stack had a top theory, so front() and *before
    // both hold a value here.
    if (earlier) {
        const DemotedAbove d = demotedAbove(finished.front(), *before, s.workspace.theories);
        s.workspace.theories = withDemoted(d, s.workspace.theories);
        printDemoted(d);
    }
    c.write(std::move(s));
    noteProofEnd(c, "Proof of '" + p.thname + qualSep + n + "' complete");
    followTheoryWindows(c);
    getTop(c).refresh();
    getPrfFrm(c).hide();
    if (promoted) note(getPrfSts(c), "Theorem '" + n + "' added to laws");
    // Saving comes after the write, because saveTopTheory reads the top theory back from the cell
    // and would otherwise archive it without the theorem.
    if (getAST(c)) saveTopTheory(c);
    repaintTopTheory(c);
}

void recordLaw(StateCell& c, const std::string& n, const Pred& g, const SideCond& s) {
    const TheoryStack m = getMstk(c);
    const std::size_t i = proofRunLength(m);
    // A stack with no ordinary theory has no place for the law; nothing is written and no note
    // appears.
    if (i >= m.size()) return;
    // Only the part below the proof theories is given to addLaw, and the run is put back on top
    // afterwards. From proof-local theory, A, B the law goes to the stack A, B, so it does not
    // vanish when the proof ends.
    const TheoryStack below = addLaw(n, Law{g, s}, slice(m, i, m.size()));
    std::vector<Theory> out(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(i));
    out.insert(out.end(), below.begin(), below.end());
    setMstk(c, TheoryStack(std::move(out)));
    note(getPrfSts(c), "Theorem '" + n + "' added to laws");
}

void saveTopTheory(StateCell& c) {
    if (getMstk(c).empty()) return;
    const Theory top = getTopTheory(c);
    const std::string dir = getCurrFS(c).dir;
    if (dir.empty()) {
        // No file space folder: nothing is written (never into the process's
        // current directory); the theory stays marked for the next save.
        alert(c, getPrfSts(c), "Theory '" + top.thryName + "' not archived: no file space folder");
        return;
    }
    // On success the theory that the archive returns takes the place of the top one in memory. On
    // failure the theory in memory is left as it is and the reason is shown.
    const ArchiveResult r = archiveProofContext(dir, top);
    if (r.saved)
        setTopTheory(c, *r.saved);
    else
        alert(c, getPrfSts(c), r.failure);
    followTheoryWindows(c);
    getTop(c).refresh();
}

void repaintNamedTheory(StateCell& c, const std::string& name) {
    // A theory with no window entry has nothing to repaint.
    if (std::optional<TW> tw = tlookup(getThryFrames(c), name)) tw->twFrame.refresh();
}

void repaintTopTheory(StateCell& c) {
    if (getMstk(c).empty()) return;
    repaintNamedTheory(c, getMstk(c)[0].thryName);
}

Pred withoutProofNames(const TheoryStack& stack, const Pred& p) {
    // The environment is built from the proof's own theories alone, so names that ordinary
    // theories define stay folded. The function passed in changes nothing.
    return expandPred([](const Pred& x) { return x; }, envPreds(proofTheoriesOnTop(stack)), p);
}

std::optional<std::string> proofNameIn(const TheoryStack& stack, const Pred& p, const SideCond& sc) {
    const Names free = predFreePVars(p);
    // The side condition can mention a predicate variable that the goal does not, so its names are
    // looked up too.
    const Trie<SideCond> pvars = partitionSC(sc).second;
    for (const Theory& t : proofTheoriesOnTop(stack))
        for (const std::string& n : trieDom(t.preds))
            if (std::binary_search(free.begin(), free.end(), n) || tlookup(pvars, n)) return n;
    return std::nullopt;
}

std::pair<bool, Proof> playEnding(const TheoryStack& stack, const Proof& p) {
    // A play is an equivalence whose right side is the open name "_", worked from left to right.
    // If one of these tests fails, p comes back as it was, with false.
    const auto* eq = p.goal.get<Pred::Eqv>();
    if (eq == nullptr) return {false, p};
    const auto* rv = eq->right.get<Pred::Pvar>();
    if (rv == nullptr || rv->name != "_") return {false, p};
    const auto* l2r = std::get_if<Strategy::Lhs2Rhs>(&p.plan.alt);
    if (l2r == nullptr) return {false, p};
    // The names the play defined ("d") go with its proof-local theory: the
    // theorem says what they stand for.
    const Pred left = withoutProofNames(stack, eq->left);
    // The predicate the play has reached, with its focus marks removed so that they do not get
    // into the theorem.
    const Pred q = withoutProofNames(stack, clearPFocus(l2r->sect.pred));
    Proof t;
    t.thname = p.thname;
    t.pname = "";
    t.goal = q.kind() == Pred::kTRUE ? left : Pred(Pred::Eqv{left, q});
    // The steps took the left side to q under the proof's side condition.
    t.side = p.side;
    t.plan = p.plan;
    // Set here and not by checkProof: the goal has just been stated as what the steps arrived at,
    // so no step remains.
    t.done = true;
    t.prover = p.prover;
    return {true, t};
}

void endPlay(StateCell& c) {
    const std::optional<Proof> cur = getCurrprf(c);
    if (!cur) return;
    const StatusHandle f = getPrfSts(c);
    // Tried before the dialog, so the user is not asked for a name when the proof cannot be ended
    // this way.
    const auto [possible, thm] = playEnding(getMstk(c), *cur);
    if (!possible) {
        alert(c, f, "Play-ending not possible for this proof.");
        return;
    }
    TextRequest q;
    q.parent = getGWinParent(c);
    q.caption = "Theorem Name : ";
    q.message = "End Play";
    const std::optional<std::string> name = c.dialogs().enterText(q);
    // Cancelling and an empty name are treated alike: the play goes on as before.
    if (!name || name->empty()) {
        alert(c, f, "Play-ending requires a theorem name");
        return;
    }
    cheer(c, f, "Play ended as theorem : " + *name);
    // thm is const and its name is still empty, so the chosen name goes into a copy.
    Proof named = thm;
    named.pname = *name;
    setTheorem(c, *name, named);
}

// ---- Re-checking a completed match -----------------------------------------------------------------

std::optional<SideCond> instantiatedSideCond(const MatchContext& mctx, const SideCond& goalSC, const SideCond& lawSC,
                                             const Binding& b) {
    // The goal's side condition, in normal form, is what may be assumed. The law's is carried over
    // to the goal's names through the binding and then has to hold under it. There is no result if
    // the translation fails or if the check does; otherwise the translated condition is returned.
    const SCNF nsc = mergeSCintoNF(SCNF{}, goalSC);
    std::optional<SideCond> v = translateSideCondIC(mctx, nsc, b, lawSC);
    if (!v) return std::nullopt;
    if (!sideCondCheck(mctx, b, Names{}, Names{}, nsc, *v)) return std::nullopt;
    return v;
}

}  // namespace pel
