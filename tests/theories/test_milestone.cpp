// A whole proof without any window: a conjecture of a stand-in "Logic"
// theory proved by matching laws at the focus, applying them, checking the
// proof and recording the theorem.
//
// Stand-ins, to be replaced once the full matching pipeline and the real
// Logic theory are in this tree: the "Logic" theory below is built with the
// law-building vocabulary; `standInFind` takes the place of findLaws: it
// keeps matches that need no completion of deferred quantifier pairings,
// and decides a law's side condition only where the match binds its
// meta-variables to variables (the goal's own condition then has to imply
// the renamed law condition); any other conditional match is dropped.
#include <gtest/gtest.h>

#include "engine/Apply.h"
#include "engine/Candidates.h"
#include "engine/DSL.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "engine/SCNF.h"
#include "theories/Citations.h"
#include "theories/MatchEnv.h"
#include "theories/ProofScripts.h"
#include "theories/Proofs.h"
#include "theories/TheoryStacks.h"

namespace pel {
namespace {

using namespace dsl;

Theory standInLogic() {
    Theory t = nmdNullPrfCtxt("Logic");
    t.syntaxDeps = Names{"_ROOT"};
    t.laws = lawMerge(
        freelaw("\\/-unit.1", peqv(por(pA, Pred::FALSE{}), pA)),
        lawMerge(freelaw("/\\-\\/-absorb-R.1", peqv(pand(pA, por(pA, pB)), pA)),
                 lawMerge(freelaw("/\\-comm", peqv(pand(pA, pB), pand(pB, pA))),
                          lawMerge(mklaw("forall-vac", peqv(mkForall(qx, pA), pA), xNFinA),
                                   freelaw("==-refl", peqv(pA, pA))))));
    return t;
}

// The law condition with its meta-variables and names renamed through the
// binding; absent where a bound value is no plain variable.
std::optional<SideCond> renameCondition(const Binding& b, const SideCond& sc) {
    auto names = [&](const Names& vs) -> std::optional<Names> {
        std::vector<Name> out;
        for (const Name& v : vs) {
            const auto q = tlookup(b.qbinds, v);
            if (!q) return std::nullopt;
            if (q->vars.size() != 1 || !q->lvars.empty()) return std::nullopt;
            out.push_back(q->vars[0]);
        }
        return lnorm(Names(std::move(out)));
    };
    auto meta = [&](const Name& m) -> std::optional<Name> {
        if (const auto p = tlookup(b.pbinds, m); p && p->get<Pred::Pvar>()) return p->as<Pred::Pvar>().name;
        return std::nullopt;
    };
    switch (sc.kind()) {
        case SideCond::kSCtrue: return sc;
        case SideCond::kSCnotFreeIn: {
            const auto& n = sc.as<SideCond::SCnotFreeIn>();
            const auto vs = names(n.vars);
            const auto m = meta(n.mvar);
            if (!vs || !m || n.kind != MType::PredM) return std::nullopt;
            return SideCond{SideCond::SCnotFreeIn{MType::PredM, *vs, *m}};
        }
        case SideCond::kSCisCond: case SideCond::kSCareTheFreeOf: case SideCond::kSCcoverTheFreeOf:
        case SideCond::kSCAnd:
            return std::nullopt;
    }
    return std::nullopt;
}

List<RankedMatch> standInFind(const MatchContext& m, const SideCond& goalSC, const Pred& target,
                              const LawTable& laws) {
    auto match = [&](const MatchContext& mc, int, int, const Pred& t, const Law& l) -> std::optional<Binding> {
        auto r = pMatch(mc, t, l.first);
        if (!r || !r->deferred.empty()) return std::nullopt;
        const auto cond = renameCondition(r->binds, l.second);
        if (!cond || !nscImplies(normaliseSC(goalSC), *cond)) return std::nullopt;
        return r->binds;
    };
    std::vector<RankedMatch> out;
    for (const NamedLaw& nl : laws)
        for (const auto& [mt, b, repl] : subMatch(match, m, 0, 0, target, nl.second))
            out.push_back(rankAndLabel(nl.first, LawMatch{mt, b, repl}));
    return List<RankedMatch>(std::move(out));
}

// ---- The pure steps of the proof window --------------------------------------------------------

Proof startProof(const std::string& th, const std::string& c, const Pred& goal, const SideCond& sc) {
    return Proof{th, c, goal, sc, Strategy{}, false, "tester"};
}

// Names of the replacement that the match leaves unbound are bound to
// their definitions in the stack, or else to themselves (as accepting every
// default answer of the completion dialogs does).
RankedMatch completeMatch(const TheoryStack& s, RankedMatch m) {
    const Pred r = m.match.repl.front();
    Binding& b = m.match.binds;
    for (const Name& n : predFreePVars(r))
        if (!tfind(b.pbinds, n)) b.pbinds = tupdate(n, tslookup(envPreds(s), n).value_or(Pred::Pvar{n}), b.pbinds);
    for (const Name& n : predFreeEVars(r))
        if (!tfind(b.ebinds, n)) b.ebinds = tupdate(n, tslookup(envExprs(s), n).value_or(Expr::Var{n}), b.ebinds);
    return m;
}

Proof applyMatch(const TheoryStack& s, const Proof& p, const RankedMatch& chosen) {
    const RankedMatch m = completeMatch(s, chosen);
    const Pred c = currProofPred(p);
    const Pred next = repPFocus(matchReplace(c.as<Pred::Pfocus>().focus, m), c);
    const Justification j{ProofRel::EQV, getPFocusPath(next), Inference{Inference::NamedLaw{m.match.mtype, m.law}},
                          m.match.binds};
    return checkProof(mkMatchContext(s), addProofStep(next, j, p));
}

List<RankedMatch> matchesAtFocus(const TheoryStack& s, const Proof& p) {
    return matchInProofEnv(standInFind, p.side, currProofPred(p).as<Pred::Pfocus>().focus, s);
}

const RankedMatch* findMatch(const List<RankedMatch>& ms, const std::string& law, MatchType mt) {
    for (const RankedMatch& m : ms)
        if (m.law == law && m.match.mtype == mt) return &m;
    return nullptr;
}

// Steps 2 to 5 of recording a theorem.
TheoryStack setTheorem(const std::string& n, const Proof& p, const TheoryStack& stack) {
    TheoryStack s = popSPCTheories(stack, 0).first;
    if (s.empty()) return s;
    Theory top = s[0];
    top.theorems = tupdate(n, p, top.theorems);
    top.conjectures = tblank(n, top.conjectures);
    top = markTheoryDeps(top);
    top.modified = ModLevel::Log;
    std::vector<Theory> rest(s.begin(), s.end());
    rest[0] = top;
    return TheoryStack(std::move(rest));
}

TEST(Milestone, HeadlessProofOfAConjecture) {
    const Pred goal = peqv(por(pand(pA, por(pA, pB)), Pred::FALSE{}), pA);
    Theory logic = standInLogic();
    logic.conjectures = addConjecture("c1", Law{goal, SideCond::SCtrue{}}, logic);
    const TheoryStack stack{newPLT("c1"), logic, rootTheory()};

    Proof p = startProof("Logic", "c1", goal, SideCond::SCtrue{});
    p = setStrategy(stack, StrategyChoice{StrategyChoice::SSL2R{}}, p).first;

    const List<RankedMatch> first = matchesAtFocus(stack, p);
    const RankedMatch* unit = findMatch(first, "Logic$0$\\/-unit.1", MatchType::LEqv);
    ASSERT_NE(unit, nullptr) << showMatches(first);
    p = applyMatch(stack, p, *unit);
    EXPECT_EQ(clearPFocus(currProofPred(p)), pand(pA, por(pA, pB)));
    EXPECT_FALSE(p.done);

    const List<RankedMatch> second = matchesAtFocus(stack, p);
    const RankedMatch* absorb = findMatch(second, "Logic$0$/\\-\\/-absorb-R.1", MatchType::LEqv);
    ASSERT_NE(absorb, nullptr) << showMatches(second);
    p = applyMatch(stack, p, *absorb);
    EXPECT_EQ(clearPFocus(currProofPred(p)), Pred(pA));
    EXPECT_TRUE(p.done);
    EXPECT_EQ(planLength(p.plan), 2);

    const TheoryStack after = setTheorem(p.pname, p, stack);
    ASSERT_EQ(after.size(), 2u);
    const Theory& top = after[0];
    EXPECT_EQ(top.thryName, "Logic");
    EXPECT_TRUE(theoremsLkp("c1", top).has_value());
    EXPECT_FALSE(conjecturesLkp("c1", top).has_value());
    EXPECT_EQ(top.modified, ModLevel::Log);
    EXPECT_TRUE(top.proofDeps.empty());  // a theory does not cite itself

    const Lines script = proofStateScript(succinct(), p);
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(script[0], "Complete Proof for 'Logic$c1'");
}

TEST(Milestone, LawWithSideConditionAtTheTop) {
    const Pred goal = peqv(mkForall(qx, pA), pA);
    const TheoryStack stack{newPLT("c2"), standInLogic(), rootTheory()};

    Proof p = startProof("Logic", "c2", goal, xNFinA);
    p = setStrategy(stack, StrategyChoice{StrategyChoice::SSRed{}}, p).first;
    const List<RankedMatch> ms = matchesAtFocus(stack, p);
    const RankedMatch* vac = findMatch(ms, "Logic$0$forall-vac", MatchType::All);
    ASSERT_NE(vac, nullptr) << showMatches(ms);
    EXPECT_EQ(vac->rank, 0);
    for (const RankedMatch& m : ms) {
        if (&m == vac) break;
        EXPECT_GE(m.rank, 0) << m.law;  // every match listed before it ranks no lower
    }
    p = applyMatch(stack, p, *vac);
    EXPECT_EQ(clearPFocus(currProofPred(p)), Pred(Pred::TRUE{}));
    EXPECT_TRUE(p.done);

    // Without the goal's side condition forall-vac gives no All match.
    Proof bare = startProof("Logic", "c2", goal, SideCond::SCtrue{});
    bare = setStrategy(stack, StrategyChoice{StrategyChoice::SSRed{}}, bare).first;
    EXPECT_EQ(findMatch(matchesAtFocus(stack, bare), "Logic$0$forall-vac", MatchType::All), nullptr);
}

}  // namespace
}  // namespace pel
