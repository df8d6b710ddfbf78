#include "gui/proof/ProofStrategy.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Debug.h"
#include "core/Utilities.h"
#include "engine/Apply.h"
#include "engine/Completion.h"
#include "engine/Definedness.h"
#include "engine/FreeVars.h"
#include "engine/LawMatch.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofCommandStart.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"
#include "syntax/Print.h"
#include "theories/Assumptions.h"
#include "theories/MatchEnv.h"
#include "theories/Printing.h"
#include "theories/ProofCompare.h"
#include "theories/Proofs.h"
#include "theories/QualNames.h"
#include "theories/TextParsers.h"
#include "theories/TheoryStacks.h"

namespace pel {

namespace {

StrategySetUp notSetUp(const Proof& p) { return StrategySetUp{false, p, TheoryStack{}}; }

std::string answerOf(const std::optional<std::string>& a) { return a ? *a : std::string(); }

std::string matchText(const RankedMatch& m) {
    std::string repl;
    for (const Pred& r : m.match.repl) repl += (repl.empty() ? "" : ",") + dshow(r);
    return "(" + std::to_string(m.rank) + ",(" + matchTypeName(m.match.mtype) + "," + textOf(m.match.binds) + ",[" +
           repl + "])," + m.law + ")";
}

// The qualified name theory$version$law of a law found on the stack.
std::string qualifiedLawName(const FoundLaw& f, const std::string& law) {
    return qlawprint3(QualName{f.thryName, f.thrySeqNo, law});
}

// The law-reduce start from a completed match of law (lp, lsc) found as f:
// the re-check of the completed binding, then the law instantiated with
// fixed types and its side condition as the binding instantiates it.
// none (after the alert) when the re-check refuses.
// The re-check is the matching commands' one (recheckCompletedMatch) with
// the law's side condition lsc as the set-up prepared it; a law whose
// observations are not those of the theories in force is refused too, and
// so is an instance binding a term that may be undefined where the law
// used whole needs a defined one (keepsDefinedness); one pairing a law's
// variable with a variable of another type (lawTypeClash) alerts
// kTypesDiffer.
std::optional<NamedLaw> completedLaw(StateCell& c, const StatusHandle& f, const TheoryStack& s, const Proof& p,
                                     const Pred& lp, const SideCond& lsc, const RankedMatch& done,
                                     const std::string& qname, bool trace) {
    const MatchContext mctx = labelMatchContext(mkMatchContext(s), done.law, s);
    const bool accepted = lawOfMatchLabel(done.law, s) && lawObservationsInForce(mctx, lp) &&
                          checkCompletedMatch(mctx, p.side, lsc, done.match.binds) &&
                          keepsDefinedness(lp, MatchType::All, done.match.binds, mctx.partial) &&
                          appliedFunctionsHideNothing(mctx, appliedPredicateNames(lp), done.match.binds);
    const std::optional<SideCond> sc =
        accepted ? instantiatedSideCond(mctx, p.side, lsc, done.match.binds) : std::nullopt;
    if (!sc) {
        alert(c, f, kRecheckRefused);
        return std::nullopt;
    }
    if (lawTypeClash(mctx, lp, done.match.binds)) {
        alert(c, f, kTypesDiffer);
        return std::nullopt;
    }
    const Pred inst = matchReplace(lp, done);
    const Pred typed = fixType(s, inst);
    if (trace) {
        traceLine("fmatch=" + matchText(done));
        traceLine("ilaw''=" + dshow(inst));
        traceLine("ilaw'''=" + dshow(typed));
    }
    return NamedLaw{qname, Law{typed, *sc}};
}

// A law asked for by name: the name given and the law found on the stack.
struct AskedLaw {
    std::string name;
    FoundLaw found;
};

// Asks for the name of a law (the dialog's caption, message and default
// answer) and looks it up on the stack; when the name is empty or names no
// law, alerts notFound followed by the name and gives none.
std::optional<AskedLaw> askForLaw(StateCell& c, const StatusHandle& f, const WindowHandle& w, const TheoryStack& s,
                                  const std::string& caption, const std::string& message,
                                  const std::string& defaultName, const std::string& notFound) {
    TextRequest q;
    q.parent = w;
    q.caption = caption;
    q.message = message;
    q.defaultText = defaultName;
    const std::string name = answerOf(c.dialogs().enterText(q));
    const std::optional<FoundLaw> found = name.empty() ? std::nullopt : fullLawLookup(name, s);
    if (!found) {
        alert(c, f, notFound + name);
        return std::nullopt;
    }
    return AskedLaw{name, *found};
}

StrategySetUp lawReduce(StateCell& c, const StatusHandle& f, const Proof& p, const WindowHandle& w,
                        const TheoryStack& s) {
    const std::string goal = predText(p.goal);
    const std::optional<AskedLaw> asked =
        askForLaw(c, f, w, s, "LawReduce", "Goal:-\n" + goal + "\n\nEnter name of law from which to reduce:\n", "",
                  "Cannot LawReduce - no such law :");
    if (!asked) return notSetUp(p);
    const std::string& name = asked->name;
    const std::optional<FoundLaw> found = asked->found;
    const Pred& lp = found->law.first;
    const std::string header = "Goal:-\n" + goal + "\nLaw:-\n" + predText(lp) + "\n";
    const RankedMatch m{0, LawMatch{MatchType::All, Binding{}, List<Pred>{lp}}, name};
    const auto [completed, done] = finaliseMatch(c, header, knownDefs(s), w, m, Binders::AsWrittenApart);
    if (!completed) {
        alert(c, f, "aborted by user");
        return notSetUp(p);
    }
    const std::optional<NamedLaw> law =
        completedLaw(c, f, s, p, lp, found->law.second, done, qualifiedLawName(*found, name), false);
    if (!law) return notSetUp(p);
    return StrategySetUp{true, setLawReduce(*law, p), TheoryStack{}};
}

// A (Forall over one ordinary variable v, no list variables, of a predicate
// variable P) as consequent: (v, P).
std::optional<std::pair<Name, Name>> inductionShape(const Pred& lp) {
    const auto* imp = lp.get<Pred::Imp>();
    if (imp == nullptr) return std::nullopt;
    const auto* all = imp->right.get<Pred::Forall>();
    if (all == nullptr || all->qs.vars.size() != 1 || all->qs.lvars.size() != 0) return std::nullopt;
    const auto* pv = all->body.get<Pred::Pvar>();
    if (pv == nullptr) return std::nullopt;
    return std::make_pair(all->qs.vars[0], pv->name);
}

StrategySetUp induction(StateCell& c, const StatusHandle& f, const Proof& p, const WindowHandle& w,
                        const TheoryStack& s) {
    const std::string goal = predText(p.goal);
    const std::optional<AskedLaw> asked =
        askForLaw(c, f, w, s, "Induction", "Goal :- \n  " + goal + "\n\nEnter name of induction law:\n",
                  "induction-", "Induction law not found :");
    if (!asked) return notSetUp(p);
    const std::string& name = asked->name;
    const std::optional<FoundLaw> found = asked->found;
    const Pred& lp = found->law.first;
    const std::optional<std::pair<Name, Name>> shape = inductionShape(lp);
    if (!shape) {
        alert(c, f, "Law '" + name + "' is not an induction law");
        return notSetUp(p);
    }
    TextRequest qv;
    qv.parent = w;
    qv.caption = "Induction Variable";
    qv.message = "I-Law :-\n  " + predText(lp) + "\nGoal :=\n  " + goal + "\n\n\nEnter induction variable name:";
    qv.defaultText = shape->first;
    const std::string x = answerOf(c.dialogs().enterText(qv));
    if (x.empty()) {
        alert(c, f, "no ivar given");
        return notSetUp(p);
    }
    // The law's own bound variables kept apart from x and the goal's free
    // names, its side condition renamed with them.
    const Law ready = renameInductionBinders(x, predFreeOVars(p.goal), found->law);
    const Pred l1 = replaceQVar(shape->first, x, ready.first);
    traceLine("ilaw'=" + dshow(l1));
    const std::string header = "I-Law :-\n  " + predText(l1) + "\nGoal :=\n  " + goal + "\n";
    Binding b;
    b.pbinds = tupdate(shape->second, forcePredInductionVar(x, p.goal), Trie<Pred>{});
    const RankedMatch m{0, LawMatch{MatchType::All, b, List<Pred>{l1}}, name};
    const auto [completed, done] = finaliseMatch(c, header, knownDefs(s), w, m, Binders::AsWritten);
    if (!completed) {
        alert(c, f, "aborted by user");
        return notSetUp(p);
    }
    const std::optional<NamedLaw> law =
        completedLaw(c, f, s, p, l1, ready.second, done, qualifiedLawName(*found, name), true);
    if (!law) return notSetUp(p);
    return StrategySetUp{true, setLawReduce(*law, p), TheoryStack{}};
}

}  // namespace

void setProofStrategy(StateCell& c, const StrategyChoice& k) {
    const std::optional<ProofCommandStart> at = startProofCommand(c);
    if (!at) return;
    if (!std::holds_alternative<Strategy::NoStrategy>(at->proof.plan.alt)) {
        YesNoRequest q;
        q.parent = at->goalFrame;
        q.caption = "Restart Proof ?";
        q.message = "This will scrap the current proof ! Are you sure?";
        q.defaultYes = false;
        if (!c.dialogs().askYesNo(q)) return;
    }
    checkProofStrategy(c, k, at->proof, at->status, at->goalFrame);
}

void checkProofStrategy(StateCell& c, const StrategyChoice& k, const Proof& p, const StatusHandle& f,
                        const WindowHandle& w) {
    if (!isSCompatible(k, p.goal)) {
        alert(c, f, "Cannot use " + textOf(k) + " with " + predText(p.goal));
        return;
    }
    if (std::holds_alternative<StrategyChoice::SSAss>(k.alt)) {
        if (const std::optional<NameInUse> n = assumedNameInUse(p.goal, p.side, getMstk(c))) {
            alert(c, f, "Cannot use " + textOf(k) + ": " + n->user + " already uses the name '" + n->name + "'");
            return;
        }
    }
    const StrategySetUp r = setUpStrategy(c, f, k, p, w, getMstk(c));
    if (!r.setUp) return;
    removeSPC(c);
    const TheoryStack m = getMstk(c);
    std::vector<Theory> stack(r.theories.begin(), r.theories.end());
    stack.insert(stack.end(), m.begin(), m.end());
    setMstk(c, TheoryStack(std::move(stack)));
    setAndCheckProofState(c, r.proof, List<RankedMatch>{});
    note(f, "Proof Strategy now " + textOf(k));
    repaintProofPanels(c);
    getTop(c).refresh();
}

StrategySetUp setUpStrategy(StateCell& c, const StatusHandle& f, const StrategyChoice& k, const Proof& p,
                            const WindowHandle& w, const TheoryStack& s) {
    if (std::holds_alternative<StrategyChoice::SSLwR>(k.alt)) return lawReduce(c, f, p, w, s);
    if (std::holds_alternative<StrategyChoice::SSInd>(k.alt)) return induction(c, f, p, w, s);
    auto [proof, hyps] = setStrategy(s, k, p);
    return StrategySetUp{true, std::move(proof), std::move(hyps)};
}

void predPlay(StateCell& c) {
    const WindowHandle frame = getGWinParent(c);
    const StatusHandle f = getPrfSts(c);
    if (getCurrprf(c)) {
        YesNoRequest r;
        r.parent = frame;
        r.caption = "Restart Proof ?";
        r.message = "This will scrap the current proof ! Are you sure?";
        r.defaultYes = false;
        if (!c.dialogs().askYesNo(r)) return;
    }
    TextRequest q;
    q.parent = frame;
    q.caption = "Predicate Play";
    q.message = "Enter Predicate";
    q.defaultText = "";
    const std::string text = answerOf(c.dialogs().enterText(q));
    if (text.empty()) {
        alert(c, f, "No predicate supplied");
        return;
    }
    const TheoryStack s = getMstk(c);
    Conv<Pred> parsed = predTextParser(s, "Pred-Play", text);
    if (const std::string* err = std::get_if<std::string>(&parsed)) {
        alert(c, f, "Parse failed: " + *err);
        return;
    }
    const Pred q0 = std::get<Pred>(parsed);
    const std::optional<Theory> home = firstOrdinaryTheory(s);
    const std::string thname = home ? home->thryName : std::string();
    makePLT(c, "Playtime");
    startProof(c, thname, "Playtime", Pred(Pred::Eqv{q0, Pred(Pred::Pvar{"_"})}), SideCond(SideCond::SCtrue{}));
    setProofStrategy(c, StrategyChoice{StrategyChoice::SSL2R{}});
    note(f, "Play predicate loaded, strategy set to LHS->RHS");
}

}  // namespace pel
