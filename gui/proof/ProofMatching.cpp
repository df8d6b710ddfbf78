/*
 * Carries a law from match to proof step: finds its matches at the focus, completes the bindings
 * of a chosen match, re-checks it and stores the step. Matching replaces the match list in the
 * state cell; applying takes one entry from such a list and lets finaliseMatch bind what the match
 * left open, from known definitions, fresh names or the user's answers. The result goes to
 * applyCompletedMatch, which stores nothing until recheckCompletedMatch has accepted the binding.
 * A cancelled dialog travels along this path as a false flag and leaves the proof as it was.
 */
#include "gui/proof/ProofMatching.h"

#include <algorithm>
#include <iostream>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Traversal.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/Apply.h"
#include "engine/BinderNames.h"
#include "engine/Candidates.h"
#include "engine/Definedness.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/Instantiate.h"
#include "engine/LawMatch.h"
#include "engine/Laws.h"
#include "engine/SCNF.h"
#include "engine/WrittenNames.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofCommandStart.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofLifecycle.h"
#include "syntax/Print.h"
#include "theories/Assumptions.h"
#include "theories/MatchEnv.h"
#include "theories/ProofCompare.h"
#include "theories/Proofs.h"
#include "theories/QualNames.h"
#include "theories/TheoryStacks.h"

namespace pel {

namespace {

// Ranked by the law's own name (so "DEF" and "DOD" laws rank -1), labelled
// with the qualified name.
List<RankedMatch> labelled(const std::string& name, const std::string& label, const List<LawMatch>& ms) {
    std::vector<RankedMatch> out;
    out.reserve(ms.size());
    for (const LawMatch& m : ms) {
        RankedMatch r = rankAndLabel(name, m);
        r.law = label;
        out.push_back(std::move(r));
    }
    return List<RankedMatch>(std::move(out));
}

// A binding table as the completion dialogs show it: "{}" when empty, else
// one "key  |->  value" line per entry.
template <class V, class F>
std::string tableText(const Trie<V>& t, F&& show) {
    std::string out;
    // The widest key, in code points; shorter keys are padded to it so that the arrows line up.
    // Keys "P" and "Inv" give w = 3, and "P" gets two blanks.
    std::int32_t w = 0;
    const auto entries = flattenTrie(t);
    if (entries.empty()) return "{}";
    for (const auto& e : entries) w = std::max(w, static_cast<std::int32_t>(utf8Length(e.first)));
    for (const auto& [k, v] : entries) {
        out += k;
        const auto len = static_cast<std::int32_t>(utf8Length(k));
        if (w > len) out.append(static_cast<std::size_t>(w - len), ' ');
        out += "  |->  ";
        out += show(v);
        out += '\n';
    }
    return out;
}

template <class V, class F>
std::string listing(const List<Trie<V>>& tables, F&& show) {
    // An entry begins with its line break, so the result can follow a heading directly, as "
    // none." does. A name held by two tables is listed twice.
    std::string out;
    for (const Trie<V>& t : tables)
        for (const auto& [k, v] : flattenTrie(t)) out += "\n" + k + " |-> " + show(v);
    return out.empty() ? std::string(" none.") : out;
}

// The ordinary variables bound by quantifiers anywhere in a term, in the
// order the walk meets them, each once.
struct QuantifiedNames {
    std::vector<Name> found;
    void add(const Names& ns) {
        for (const Name& n : ns)
            if (std::find(found.begin(), found.end(), n) == found.end()) found.push_back(n);
    }
    void operator()(const Pred& p) {
        byForm(
            p,
            [&]<BindsQVars N>(const N& x) {
                // A node's own variables go in before its children are walked, so outer binders
                // come first. Completion asks for the names in this order.
                add(x.qs.vars);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e,
            [&]<BindsQVars N>(const N& x) {
                add(x.qs.vars);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

// The marks testPattern puts around a law's name in a label. lawLabel takes them off again, so
// both places must use the same pair.
constexpr std::string_view kPatternOpen = "??\?-";  // escaped: no trigraph
constexpr std::string_view kPatternClose = "-??\?";

}  // namespace

// ---- Matching one law ---------------------------------------------------------------------

List<LawMatch> sortLawMatches(const List<LawMatch>& ms) {
    std::vector<LawMatch> v = ms.toVector();
    // Stable, so matches that compare equal keep the order in which they were found.
    std::stable_sort(v.begin(), v.end(), [](const LawMatch& a, const LawMatch& b) { return a < b; });
    return List<LawMatch>(std::move(v));
}

void matchLawAgainstGoal(StateCell& cell, const std::string& thry, std::int32_t ver, const std::string& n,
                         const Law& law, const StatusHandle& status, const TheoryStack& stack) {
    const std::optional<Proof> proof = getCurrprf(cell);
    if (proof) {
        const Pred g = currProofGoal(*proof).first;
        // Stored below even when it stays empty: a goal without a focus, or a law that is passed
        // over, clears the matches of an earlier command.
        List<RankedMatch> ms;
        // A hypothesis is matched as one, and only where it holds.
        const LawUse use = isHYPName(thry) ? LawUse::Hypothesis : LawUse::Law;
        const FocusBinders around = g.get<Pred::Pfocus>() ? bindersAtFocus(g) : FocusBinders{};
        // A law is passed over when it names a predicate variable that the stack defines but a
        // binder around the focus binds, since the name means something else there. With Q defined
        // and the focus under a binder of Q, a law that names Q gives no matches.
        if (g.get<Pred::Pfocus>() && !namesAnyOf(law.first, definedAmong(stack, pvarsBoundAtFocus(g))) &&
            (use == LawUse::Law || hypothesisHoldsAt(law.first, around))) {
            const List<LawMatch> found =
                subLawMatch(lawTheoryContext(mkMatchContextAt(stack, pvarsBoundAtFocus(g), around), stack, thry),
                            focusSideCond(*proof),
                            getTestPredicate(getPFocus(g)), law, use);
            ms = labelled(n, qlawprint3(QualName{thry, ver, n}), sortLawMatches(found));
        }
        setAndCheckProofState(cell, *proof, ms);
    }
    // Given with or without a proof or a match, so it tells which law was tried and not that it
    // fitted.
    note(status, "Matched against law: " + n);
}

void matchLaw(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const std::string answer = askText(cell, at->goalFrame, "Match Law", "Enter Law Name");
    if (const std::optional<FoundLaw> f = fullLawLookup(answer, at->stack))
        matchLawAgainstGoal(cell, f->thryName, f->thrySeqNo, answer, f->law, at->status, at->stack);
    else
        alert(cell, at->status, "No such law: " + answer);
    repaintProofPanels(cell);
}

void testPattern(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const std::string answer = askText(cell, at->goalFrame, "Choose Law", "Law Name");
    toConsole("\n\n **** Test match against law '" + answer + "'\n");
    const std::optional<FoundLaw> f = fullLawLookup(answer, at->stack);
    if (!f) {
        alert(cell, at->status, "No such law: " + answer);
    } else {
        const auto [g, fvs] = currProofGoal(at->proof);
        List<RankedMatch> ms;
        if (g.get<Pred::Pfocus>()) {
            // The plain context of the stack, without the binders around the focus. The tests of
            // matchLawAgainstGoal on bound names and hypotheses are left out too, as the pattern
            // alone is tried here.
            const MatchContext mctx = lawTheoryContext(mkMatchContext(at->stack), at->stack, f->thryName);
            const List<LawMatch> found =
                subPatternTest(fvs, mctx, focusSideCond(at->proof), getTestPredicate(getPFocus(g)), f->law);
            // These matches enter the ordinary match list and can be chosen like others. The marks
            // show their origin, and applying one still goes through the full re-check, which
            // finds the law by the name between the marks.
            const std::string label = qlawprint3(
                QualName{f->thryName, f->thrySeqNo, std::string(kPatternOpen) + answer + std::string(kPatternClose)});
            ms = labelled(answer, label, found);
        }
        setAndCheckProofState(cell, at->proof, ms);
        alert(cell, at->status, "WARNING: Matched against Pattern only: " + answer);
    }
    repaintProofPanels(cell);
}

// ---- Completion --------------------------------------------------------------------------

KnownDefs knownDefs(const TheoryStack& s) { return KnownDefs{envExprs(s), envPreds(s)}; }

std::string knownListing(const List<Trie<Pred>>& tables) { return listing(tables, predText); }
std::string knownListing(const List<Trie<Expr>>& tables) { return listing(tables, exprText); }

// Asks for one name and adds its value to b. The dialog starts with n itself, so accepting it
// binds n to a variable of the same name. Cancelling and an empty answer are treated alike: false,
// with b unchanged.
template <class V>
std::pair<bool, Trie<V>> getBindingFromUser(const StateCell& cell, const WindowHandle& parent,
                                            const std::string& text, const std::string& kind,
                                            const std::function<V(const std::string&)>& wrap, const std::string& n,
                                            const std::string& rtext, const Trie<V>& b) {
    const std::string question = "Name to bind " + kind + " '" + n + "'";
    const std::string message = text + "rdisp = " + rtext + "\n" + "\n" + question + "\n";
    const std::optional<std::string> a =
        cell.dialogs().enterText(TextRequest{parent, "User Binding", question, n, message});
    if (!a || a->empty()) return {false, b};
    return {true, tupdate(n, wrap(*a), b)};
}

// Extends b until each of the names has a value, trying in turn the binding already there, the
// known definitions and the user. With P bound, Q known and names P, Q, R, only R is asked for.
// The table grows as the loop runs, so a name that occurs twice is asked for once. The first
// refusal ends the pass with false and the bindings made so far.
template <class V>
std::pair<bool, Trie<V>> getUserBindings(const StateCell& cell, const std::string& text, const std::string& kind,
                                         const std::function<V(const std::string&)>& wrap,
                                         const List<Trie<V>>& known, const std::string& rtext,
                                         const WindowHandle& parent, const Names& names, const Trie<V>& b) {
    Trie<V> cur = b;
    for (const Name& n : names) {
        if (tfind(cur, n)) continue;
        if (std::optional<V> v = tslookup(known, n)) {
            cur = tupdate(n, *v, cur);
            continue;
        }
        auto [answered, next] = getBindingFromUser(cell, parent, text, kind, wrap, n, rtext, cur);
        if (!answered) return {false, cur};
        cur = std::move(next);
    }
    return {true, cur};
}

// The template bodies stand in this source file, so code elsewhere links against the
// instantiations listed here. A further value type needs its own pair.
template std::pair<bool, Trie<Pred>> getBindingFromUser(const StateCell&, const WindowHandle&, const std::string&,
                                                        const std::string&,
                                                        const std::function<Pred(const std::string&)>&,
                                                        const std::string&, const std::string&, const Trie<Pred>&);
template std::pair<bool, Trie<Expr>> getBindingFromUser(const StateCell&, const WindowHandle&, const std::string&,
                                                        const std::string&,
                                                        const std::function<Expr(const std::string&)>&,
                                                        const std::string&, const std::string&, const Trie<Expr>&);
template std::pair<bool, Trie<QVars>> getBindingFromUser(const StateCell&, const WindowHandle&, const std::string&,
                                                         const std::string&,
                                                         const std::function<QVars(const std::string&)>&,
                                                         const std::string&, const std::string&,
                                                         const Trie<QVars>&);
template std::pair<bool, Trie<Pred>> getUserBindings(const StateCell&, const std::string&, const std::string&,
                                                     const std::function<Pred(const std::string&)>&,
                                                     const List<Trie<Pred>>&, const std::string&,
                                                     const WindowHandle&, const Names&, const Trie<Pred>&);
template std::pair<bool, Trie<Expr>> getUserBindings(const StateCell&, const std::string&, const std::string&,
                                                     const std::function<Expr(const std::string&)>&,
                                                     const List<Trie<Expr>>&, const std::string&,
                                                     const WindowHandle&, const Names&, const Trie<Expr>&);
template std::pair<bool, Trie<QVars>> getUserBindings(const StateCell&, const std::string&, const std::string&,
                                                      const std::function<QVars(const std::string&)>&,
                                                      const List<Trie<QVars>>&, const std::string&,
                                                      const WindowHandle&, const Names&, const Trie<QVars>&);

std::string binderCaptureNote(const Name& answer, const Name& n) {
    return "Name '" + answer + "' for '" + n + "' would capture a variable of the focus, or is taken: give another";
}

std::string noBinderNameNote(const Name& n) {
    return "No name for '" + n +
           "' is sure to keep clear of the focus: a meta-variable there may hold any name (say in the side "
           "condition which names it does not hold)";
}

// The counterpart of getUserBindings for quantified variables when capture has to be prevented: it
// offers a fresh name and refuses an answer that taken may hold. Accepted answers join taken, so
// two binders asked for in one pass cannot end up with the same name. Names that b already binds
// are skipped and are not added to taken.
std::pair<bool, Trie<QVars>> getBinderNames(const StateCell& cell, const std::string& text, const std::string& rtext,
                                            const WindowHandle& parent, const Names& names, const Trie<QVars>& b,
                                            const Holdings& avoid) {
    Trie<QVars> cur = b;
    Holdings taken = avoid;
    for (const Name& n : names) {
        if (tfind(cur, n)) continue;
        const std::optional<Name> fresh = freshBinderName(n, taken);
        // With no name sure to be clear, the pass ends before a dialog for n is shown, and the
        // alert points to the side condition as the way out.
        if (!fresh) {
            alert(cell, getPrfSts(cell), noBinderNameNote(n));
            return {false, cur};
        }
        const std::string question = "Name to bind QVar '" + n + "'";
        const std::string message = text + "rdisp = " + rtext + "\n" + "\n" + question + "\n";
        // Built once for each name, so a repeated question offers the same fresh name again and
        // not the refused answer.
        const TextRequest ask{parent, "User Binding", question, *fresh, message};
        for (int attempt = 0;; ++attempt) {
            // A dialog that keeps giving a refused name ends the pass as a cancel would.
            if (attempt == kBinderAsks) return {false, cur};
            const std::optional<std::string> a = cell.dialogs().enterText(ask);
            if (!a || a->empty()) return {false, cur};
            if (!taken.mayHold(*a)) {
                cur = tupdate(n, qvar(*a), cur);
                taken.add(Holdings{Names{*a}, {}});
                break;
            }
            alert(cell, getPrfSts(cell), binderCaptureNote(*a, n));
        }
    }
    return {true, cur};
}

Names completionQVars(const Pred& r) {
    QuantifiedNames walk;
    walk(r);
    return Names(std::move(walk.found));
}

// A list variable still unbound at the end of completion stands for no variables at all. It gets
// the empty list without a question, and bindings already in qb stay as they are.
Trie<QVars> emptyListVars(const Pred& r, const Trie<QVars>& qb) {
    Trie<QVars> out = qb;
    for (const Name& l : predQVars(r))
        if (!tfind(out, l)) out = tupdate(l, QVars{}, out);
    return out;
}

namespace {

// The predicate names the second-order binders of a term bind, wherever
// they stand: in construct elements, a substitution's replacements and
// expressions too.
struct PredBinderNames {
    // The caller's vector. Names are appended as they are met, duplicates included, and captorsOf
    // normalises them afterwards.
    std::vector<Name>& out;
    void operator()(const Pred& p) {
        byForm(
            p,
            [&](const Pred::Ppabs& x) {
                out.push_back(x.var);
                eachChild(x, *this);
            },
            [&]<BindsPVars N>(const N& x) {
                out.insert(out.end(), x.pvs.begin(), x.pvs.end());
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    // An expression adds no name of its own here, but the walk goes on through it to reach
    // predicates further down.
    void operator()(const Expr& e) { eachChild(e, *this); }
};

// The names bound around the focus of the current proof and those the
// second-order binders of r bind.
Names captorsOf(const StateCell& cell, const Pred& r) {
    std::vector<Name> out;
    if (const std::optional<Proof> proof = getCurrprf(cell)) {
        const Names around = pvarsBoundAtFocus(currProofPred(*proof));
        out.insert(out.end(), around.begin(), around.end());
    }
    PredBinderNames{out}(r);
    // definedNamesKept looks names up in this list by binary search, so it has to come out sorted.
    return lnorm(Names(std::move(out)));
}

// A defined name the replacement writes stands for itself, not for its
// definition written out, where a binder around the focus or in the
// replacement binds a name the definition uses: the definition's names are
// the theory's.
Trie<Pred> definedNamesKept(const StateCell& cell, const Pred& r, const List<Trie<Pred>>& known, Trie<Pred> pb) {
    const Names captors = captorsOf(cell, r);
    // Where nothing binds a predicate name, no definition can be captured, and known names may be
    // written out as usual.
    if (captors.empty()) return pb;
    for (const Name& n : predFreePVars(r)) {
        if (tfind(pb, n)) continue;
        const std::optional<Pred> d = tslookup(known, n);
        if (!d) continue;
        const Names used = predFreePVars(*d);
        if (std::any_of(used.begin(), used.end(),
                        [&](const Name& u) { return std::binary_search(captors.begin(), captors.end(), u); }))
            pb = tupdate(n, Pred(Pred::Pvar{n}), pb);
    }
    return pb;
}

// The same for an expression definition: its names are the theory's, so
// where a binder around the focus (any, inside a form that hides
// observations) or in the replacement binds a name it writes, the
// replacement keeps the defined name.
Trie<Expr> definedExprsKept(const StateCell& cell, const Pred& r, const List<Trie<Expr>>& known, Trie<Expr> eb) {
    std::vector<std::pair<Name, Expr>> defined;
    for (const Name& n : predFreeEVars(r))
        if (!tfind(eb, n))
            if (std::optional<Expr> d = tslookup(known, n)) defined.emplace_back(n, *d);
    // Only names with a definition and no binding yet matter; without them the binders need not be
    // gathered.
    if (defined.empty()) return eb;
    FocusBinders around;
    if (const std::optional<Proof> proof = getCurrprf(cell)) {
        const Pred c = currProofPred(*proof);
        if (c.get<Pred::Pfocus>()) around = bindersAtFocus(c);
    }
    // Gathers what could capture a name written by a definition: the variables quantified or
    // substituted in r, the names it abstracts over and those bound around the focus. The list is
    // sorted below for the binary search.
    std::vector<Name> binders = append(quantifiedNames(r), substitutedNames(r)).toVector();
    const Names abstracted = namedBinders(r, Pred::TRUE{}).abstracted;
    binders.insert(binders.end(), abstracted.begin(), abstracted.end());
    binders.insert(binders.end(), around.os.begin(), around.os.end());
    const Names captors = sortedOnce(std::move(binders));
    for (const auto& [n, d] : defined) {
        // A definition that writes no names has nothing to capture and may be written out
        // anywhere. Under a quantifier of x, an E defined as x + 1 stays E, while an E defined as
        // 3 becomes 3. Where observations are hidden around the focus, one written name of
        // whatever kind is enough to keep E.
        const Names used = writtenNames(d);
        if (!used.empty() && (around.hiddenO || std::any_of(used.begin(), used.end(), [&](const Name& u) {
                                  return std::binary_search(captors.begin(), captors.end(), u);
                              })))
            eb = tupdate(n, Expr(Expr::Evar{n}), eb);
    }
    return eb;
}

}  // namespace

// Binds the names of the replacement that the match left open: predicates first, then expressions,
// then quantified variables. The order matters, because the names the binders must avoid are
// worked out from the predicate and expression bindings. The proof is left alone; a false flag
// tells the caller that the match is not complete and must not be applied.
std::pair<bool, RankedMatch> finaliseMatch(const StateCell& cell, const std::string& header, const KnownDefs& known,
                                           const WindowHandle& parent, const RankedMatch& m, Binders binders) {
    const List<Pred>& repl = m.match.repl;
    // A match with no replacement or with several is not completed: it comes back unchanged with
    // false, before a dialog is shown.
    if (repl.size() != 1) return {false, m};
    const Pred& r = repl[0];
    const std::string rtext = predText(r);
    const Binding& b = m.match.binds;

    const std::string ptext =
        header + "\n\nKnown Predicates:" + knownListing(known.preds) + "\npbnds:\n" + tableText(b.pbinds, predText);
    // An answer is taken as the name of a predicate variable and is not parsed as a predicate.
    // definedNamesKept has to fill the table first, since getUserBindings would otherwise replace
    // those names by their definitions.
    auto [pok, pb] = getUserBindings<Pred>(
        cell, ptext, "Predicate", [](const std::string& a) { return Pred(Pred::Pvar{a}); }, known.preds, rtext,
        parent, predFreePVars(r), definedNamesKept(cell, r, known.preds, b.pbinds));
    if (!pok) return {false, m};

    const std::string etext =
        header + "\n\nKnown Expressions:" + knownListing(known.exprs) + "\nebnds:\n" + tableText(b.ebinds, exprText);
    // The same steps for expressions. An answer becomes an ordinary variable (Var), whereas a
    // defined name that is kept is bound to an Evar.
    auto [eok, eb] = getUserBindings<Expr>(
        cell, etext, "Expression", [](const std::string& a) { return Expr(Expr::Var{a}); }, known.exprs, rtext,
        parent, predFreeEVars(r), definedExprsKept(cell, r, known.exprs, b.ebinds));
    if (!eok) return {false, m};

    const std::string qtext = header + "\n\nKnown QVars:\n" + tableText(b.qbinds, showQVars);
    const Trie<QVars> qb0 = withObservationBinders(r, b.qbinds);
    bool qok = false;
    Trie<QVars> qb;
    // KeptApart avoids names that could clash at the focus, judged by its side condition and the
    // bindings so far. AsWrittenApart looks at the instantiated law alone. In the remaining case a
    // non-empty answer is accepted as it stands.
    if (binders == Binders::KeptApart) {
        const std::optional<Proof> proof = getCurrprf(cell);
        // Without a current proof the condition is SCtrue, which says nothing about the names a
        // meta-variable may hold.
        const Holdings avoid = binderAvoidance(mkMatchContext(getMstk(cell)),
                                               normaliseSC(proof ? focusSideCond(*proof) : SideCond{SideCond::SCtrue{}}),
                                               Binding{pb, eb, b.tbinds, qb0}, r);
        std::tie(qok, qb) = getBinderNames(cell, qtext, rtext, parent, completionQVars(r), qb0, avoid);
    } else if (binders == Binders::AsWrittenApart) {
        // Kept apart from what the law as instantiated leaves free (the
        // values outside the binders among it, and any name a construct of
        // it writes, which may be free there) and from each other.
        const Pred instance = buildPred(Binding{pb, eb, b.tbinds, qb0}, r);
        const Holdings avoid{sortedOnce(append(predFreeOVars(instance), constructNames(instance)).toVector()), {}};
        std::tie(qok, qb) = getBinderNames(cell, qtext, rtext, parent, completionQVars(r), qb0, avoid);
    } else {
        std::tie(qok, qb) = getUserBindings<QVars>(
            cell, qtext, "QVar", [](const std::string& a) { return qvar(a); }, List<Trie<QVars>>{}, rtext, parent,
            completionQVars(r), qb0);
    }
    // Has to follow the questions: a name given the empty list earlier would count as bound and be
    // skipped when the names are asked for.
    if (qok) qb = emptyListVars(r, qb);
    // A quantified name stands for the same variable where it occurs as an
    // expression (a substitution's replacement): the two bindings agree.
    for (const Name& n : completionQVars(r)) {
        // Carried over only for a binding to exactly one ordinary variable. If x is bound to y,
        // the expression x becomes y; if x is bound to two variables or to a list variable, no
        // single expression fits and none is added. An expression binding that exists already
        // stays.
        const QVars* q = tfind(qb, n);
        if (q && q->vars.size() == 1 && q->lvars.empty() && !tfind(eb, n))
            eb = tupdate(n, Expr(Expr::Var{q->vars[0]}), eb);
    }

    // Starts as a copy, so the law's label and the match type survive for the re-check and the
    // justification. The type bindings are passed on unchanged. If the last pass was cancelled,
    // the partial bindings go out too, under a false flag.
    RankedMatch done = m;
    done.match.binds = Binding{pb, eb, b.tbinds, qb};
    done.match.repl = List<Pred>{r};
    return {qok, done};
}

// ---- The re-check of a completed match ---------------------------------------------------------

namespace {

QualName lawLabel(const std::string& label) {
    QualName q = qparse(label);
    if (q.law.size() >= kPatternOpen.size() + kPatternClose.size() && q.law.starts_with(kPatternOpen) &&
        q.law.ends_with(kPatternClose))
        q.law = q.law.substr(kPatternOpen.size(), q.law.size() - kPatternOpen.size() - kPatternClose.size());
    return q;
}

// Whether the law a label names is a hypothesis: the theory the label names,
// or else the first from the top holding the law, is a hypothesis theory.
bool labelsHypothesis(const std::string& label, const TheoryStack& s) {
    const QualName q = lawLabel(label);
    if (!q.thry.empty()) return isHYPName(q.thry);
    // Without a theory in the label, the topmost theory holding the law decides. labelMatchContext
    // searches in the same way, and the two must agree, or a law would be checked as a hypothesis
    // in the context of another theory.
    for (const Theory& t : s)
        if (lawsLkp(q.law, t)) return isHYP(t);
    return false;
}

}  // namespace

// The context for checking the labelled law, fitted to the theory the law comes from. When the
// label names no theory and none on the stack holds the law, mctx comes back as it was.
MatchContext labelMatchContext(const MatchContext& mctx, const std::string& label, const TheoryStack& s) {
    const QualName q = lawLabel(label);
    if (!q.thry.empty()) return lawTheoryContext(mctx, s, q.thry);
    for (const Theory& t : s)
        if (lawsLkp(q.law, t)) return lawTheoryContext(mctx, s, t.thryName);
    return mctx;
}

std::optional<Law> lawOfMatchLabel(const std::string& label, const TheoryStack& s) {
    const QualName q = lawLabel(label);
    if (q.law.empty()) return std::nullopt;
    return qualLookup<Law>(q, [](const std::string& n, const Theory& t) { return lawsLkp(n, t); }, s);
}

// One theory can hold several laws of the same name, and the label does not tell which of them
// matched. All of them are returned, in the theory's order, for the re-check to choose from.
std::vector<Law> lawsOfMatchLabel(const std::string& label, const TheoryStack& s) {
    const QualName q = lawLabel(label);
    if (q.law.empty()) return {};
    auto named = [](const std::string& n, const Theory& t) -> std::optional<std::vector<Law>> {
        std::vector<Law> out;
        for (const NamedLaw& l : t.laws)
            if (l.first == n) out.push_back(l.second);
        // None, and not an empty list, marks a theory without the law; an empty list would count
        // as found.
        if (out.empty()) return std::nullopt;
        return out;
    };
    return qualLookup<std::vector<Law>>(q, named, s).value_or(std::vector<Law>{});
}

// Judges the completed binding afresh, since names filled in during completion were not part of
// the match when it was found. The result is either the binding to use or none with the text to
// alert. The law is looked up in the stack as it is now, so one that has gone since the match was
// made is refused.
Rechecked recheckCompletedMatch(const TheoryStack& mstk, const SideCond& proofSC, const Pred& c,
                                const RankedMatch& m) {
    const std::vector<Law> laws = lawsOfMatchLabel(m.law, mstk);
    if (laws.empty()) return {std::nullopt, kRecheckRefused};
    const FocusBinders around = c.get<Pred::Pfocus>() ? bindersAroundFocus(mstk, c) : FocusBinders{};
    const MatchContext mctx = labelMatchContext(mkMatchContextAt(mstk, pvarsBoundAtFocus(c), around), m.law, mstk);
    // Stands when there is no focus to test against; otherwise the search below replaces it.
    const Law* law = &laws.front();
    const LawUse use = labelsHypothesis(m.law, mstk) ? LawUse::Hypothesis : LawUse::Law;
    if (const Pred::Pfocus* pf = c.get<Pred::Pfocus>()) {
        const Pred target = getTestPredicate(pf->focus);
        const Names bound = definedAmong(mstk, pvarsBoundAtFocus(c));
        // A law fits when its instance under the completed binding agrees with the focus and the
        // conditions used for matching still hold. The first one that fits is taken, so a namesake
        // earlier in the theory cannot decide the side condition and the tests that follow.
        auto fits = [&](const Law& l) {
            return !namesAnyOf(l.first, bound) && (use == LawUse::Law || hypothesisHoldsAt(l.first, around)) &&
                   instanceAtTarget(mctx, target, l, m.match.mtype, m.match.binds, use);
        };
        const auto it = std::find_if(laws.begin(), laws.end(), fits);
        if (it == laws.end()) return {std::nullopt, kMatchUnfit};
        law = &*it;
    }
    // The tests below read the binding returned here and not the one in m, so this call has to
    // come first. Each of them has its own refusal text, and the first to fail decides what the
    // user is told.
    std::optional<Binding> b = checkCompletedMatch(mctx, proofSC, law->second, m.match.binds);
    if (!b) return {std::nullopt, kRecheckRefused};
    if (!lawBindersKeepVariables(mctx, proofSC, *law, m.match.mtype, *b, use)) return {std::nullopt, kMatchUnfit};
    if (lawTypeClash(mctx, law->first, *b)) return {std::nullopt, kTypesDiffer};
    if (!keepsDefinedness(law->first, m.match.mtype, *b)) return {std::nullopt, kMayBeUndefined};
    return {std::move(b), nullptr};
}

// ---- Applying ------------------------------------------------------------------------------

bool applyCompletedMatch(StateCell& cell, const Proof& proof, const Pred& c,
                         const std::pair<bool, RankedMatch>& done) {
    // An incomplete match ends here without an alert of its own.
    if (!done.first) return false;
    const Rechecked r = recheckCompletedMatch(getMstk(cell), focusSideCond(proof), c, done.second);
    if (!r.binds) {
        alert(cell, getPrfSts(cell), r.refusal);
        return false;
    }
    RankedMatch m = done.second;
    // The re-checked binding replaces the completed one before the rewrite, so the new predicate
    // and the stored justification rest on the same binding.
    m.match.binds = *r.binds;
    Pred next = c;
    if (const Pred::Pfocus* pf = c.get<Pred::Pfocus>()) next = repPFocus(matchReplace(pf->focus, m), c);
    const Justification j{ProofRel::EQV, getPFocusPath(next),
                          Inference{Inference::NamedLaw{m.match.mtype, m.law}}, m.match.binds};
    storeProofStep(cell, proof, next, j, true);
    return true;
}

void applyMatchMouse(std::int32_t n, StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const std::optional<RankedMatch> lm = getMatch(n, getMatches(cell));
    if (!lm) return;
    const Pred c = currProofPred(at->proof);
    const auto done =
        finaliseMatch(cell, "Current Proof Predicate:-\n" + predText(c), knownDefs(at->stack), at->goalFrame, *lm);
    applyCompletedMatch(cell, at->proof, c, done);
}

void findAndApplyLaw(StateCell& cell, Point p) {
    std::cout << "(" << p.x << "," << p.y << ")" << std::endl;
    const List<ImageDescr> images = getMatchIDs(cell).get();
    // getMatchIndex counts from 0 and getMatch from 1, so index 2 gives match 3. The sum is made
    // in 64 bits and clamped, so a very large index cannot wrap round to a valid number, and a
    // negative one becomes 0, for which getMatch finds nothing.
    const std::int64_t n = static_cast<std::int64_t>(getMatchIndex(p, 0, images)) + 1;
    applyMatchMouse(static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, INT32_MAX)), cell);
}

void applyMatches(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    // Taken before the dialog opens, so the number typed refers to the list as it stood when the
    // question was put.
    const List<RankedMatch> ms = getMatches(cell);
    const std::optional<std::string> answer =
        cell.dialogs().enterText(TextRequest{at->goalFrame, "Apply Matching Law", "Match No.", "", std::nullopt});
    if (!answer) return;  // cancelled
    const std::optional<RankedMatch> lm = getMatch(readNat(*answer), ms);
    if (!lm) {
        // The alert repeats the answer as typed, along with the length of the list.
        alert(cell, at->status, noSuchMatchText(*answer, ms.size()));
        return;
    }
    const Pred c = currProofPred(at->proof);
    const auto done =
        finaliseMatch(cell, "Curr. Proof Pred.:-\n" + predText(c), knownDefs(at->stack), at->goalFrame, *lm);
    applyCompletedMatch(cell, at->proof, c, done);
}

ESubst getExprSubst(const StateCell& cell, const TheoryStack& stack, const WindowHandle& parent,
                    const std::string& caption) {
    return mkESubs(stack, askText(cell, parent, caption, "Enter expression substitution without enclosing braces"));
}

void witnessIt(StateCell& cell) {
    const std::optional<ProofCommandStart> at = startProofCommand(cell);
    if (!at) return;
    const ESubst e = getExprSubst(cell, at->stack, at->goalFrame, "Witness Expressions");
    // mkESubs gives the empty substitution for text it cannot read, so such an answer ends the
    // command here, with no step and no alert.
    if (e.vsubs.empty()) return;
    const Pred c = currProofPred(at->proof);
    Pred next = c;
    if (const Pred::Pfocus* pf = c.get<Pred::Pfocus>()) {
        // Both tests run before the rewrite, and a refusal leaves the proof unchanged. The first
        // turns down witnesses for names the focus does not bind, the second those that may be
        // undefined. The alert lists the names concerned, x and y as "x, y".
        if (const Names unbound = witnessUnbound(e, pf->focus); !unbound.empty()) {
            std::string names;
            for (const Name& n : unbound) names += (names.empty() ? "" : ", ") + n;
            alert(cell, at->status, kWitnessUnbound + names);
            return;
        }
        if (const Names undefined = undefinedWitnesses(e); !undefined.empty()) {
            std::string names;
            for (const Name& n : undefined) names += (names.empty() ? "" : ", ") + n;
            alert(cell, at->status, kWitnessUndefined + names);
            return;
        }
        next = repPFocus(existentialWitness(focusSideCond(at->proof), e, pf->focus), c);
    }
    // The whole substitution goes into the inference, so the stored step shows which witnesses
    // were given.
    storeProofStep(cell, at->proof, next, eqvStep(getPFocusPath(next), Inference{Inference::Witness{e}}), true);
}

}  // namespace pel
