#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "engine/Focus.h"
#include "engine/FVSet.h"
#include "engine/SideCondEval.h"
#include "theories/Printing.h"
#include "theories/Proofs.h"

namespace pel {
namespace {

using namespace dsl;

Pred pv(const std::string& n) { return Pred::Pvar{n}; }

Proof proofOf(const Pred& goal, const SideCond& sc = SideCond::SCtrue{}) {
    return Proof{"T", "c", goal, sc, Strategy{}, false, "me"};
}

StrategyChoice choice(StrategyChoice::Alts a) { return StrategyChoice{std::move(a)}; }
StrategyChoice assume(const StrategyChoice& c) { return StrategyChoice{StrategyChoice::SSAss{c}}; }

Justification just(const std::string& law) {
    return Justification{ProofRel::EQV, {1}, Inference{Inference::NamedLaw{MatchType::LEqv, law}}, Binding{}};
}

const MatchContext noCtx{};

TEST(Strategies, ChoicesOnEquivalenceAndEquationGoals) {
    const Proof p = proofOf(peqv(pA, pB));
    const auto red = setStrategy({}, choice(StrategyChoice::SSRed{}), p).first;
    EXPECT_EQ(red.plan, Strategy{Strategy::Reduce{newSection(peqv(pA, pB))}});
    const auto rb = setStrategy({}, choice(StrategyChoice::SSRB{}), p).first;
    EXPECT_EQ(rb.plan, (Strategy{Strategy::RedBoth{1, newSection(pA), newSection(pB)}}));
    EXPECT_EQ(setStrategy({}, choice(StrategyChoice::SSR2L{}), p).first.plan,
              Strategy{Strategy::Rhs2Lhs{newSection(pB)}});
    // Reduce-Law and Induction are set up by the window; unfit choices change nothing.
    EXPECT_EQ(setStrategy({}, choice(StrategyChoice::SSLwR{}), p).first, p);
    EXPECT_EQ(setStrategy({}, choice(StrategyChoice::SSL2R{}), proofOf(pA)).first, proofOf(pA));

    // An equation whose type is no pair gives both sides an error type.
    const Pred eq3 = Pred::Obs{Type::Tprod{{Type::Z{}, Type::Z{}, Type::Z{}}}, Expr::Equal{Expr::Num{1}, Expr::Num{2}}};
    const auto l2r = setStrategy({}, choice(StrategyChoice::SSL2R{}), proofOf(eq3)).first;
    const Type bad = Type::Terror{"Equals has bad u.t. : ", eq3.as<Pred::Obs>().ty};
    EXPECT_EQ(l2r.plan, Strategy{Strategy::Lhs2Rhs{newSection(Pred::Obs{bad, Expr::Num{1}})}});
}

TEST(Strategies, AssumeSplitsTheAntecedents) {
    const Pred goal = pimp(pA, pimp(pand(pB, pC), pD));
    const auto [p, ths] = setStrategy({rootTheory()}, assume(choice(StrategyChoice::SSRed{})), proofOf(goal));
    ASSERT_EQ(ths.size(), 1u);
    EXPECT_EQ(ths[0].thryName, "_HYP_c");
    ASSERT_EQ(ths[0].laws.size(), 3u);
    EXPECT_EQ(ths[0].laws[0].first, "c.hyp.3");
    EXPECT_EQ(ths[0].laws[0].second.first, pv("_C"));
    EXPECT_EQ(p.plan, (Strategy{Strategy::Assume{pD, Strategy{Strategy::Reduce{newSection(pD)}}}}));
    EXPECT_TRUE(isSCompatible(assume(choice(StrategyChoice::SSRed{})), goal));
    EXPECT_FALSE(isSCompatible(assume(choice(StrategyChoice::SSL2R{})), goal));

    // The first Assume takes both antecedents; the inner one meets no implication.
    const StrategyChoice twice = assume(assume(choice(StrategyChoice::SSRed{})));
    const Pred abc = pimp(pA, pimp(pB, pC));
    EXPECT_TRUE(isSCompatible(twice, abc));
    EXPECT_EQ(setStrategy({}, twice, proofOf(abc)).first.plan, (Strategy{Strategy::Assume{pC, Strategy{}}}));
}

// "Assume, then Reduce-Law" gives Assume over NoStrategy: the plan has no
// active section, yet reading its goal must not stop the program.
TEST(Strategies, AssumeOverNoStrategyIsTotal) {
    const Pred goal = pimp(pA, pB);
    const auto [p, ths] = setStrategy({}, assume(choice(StrategyChoice::SSLwR{})), proofOf(goal));
    ASSERT_EQ(p.plan, (Strategy{Strategy::Assume{pB, Strategy{}}}));
    EXPECT_EQ(currProofGoal(p), std::make_pair(Pred(pB), fvClosed));
    // Nested any number of times.
    Strategy deep{};
    for (int i = 0; i < 2000; ++i) deep = Strategy{Strategy::Assume{pv("P" + std::to_string(i % 3)), deep}};
    EXPECT_EQ(currStrategyGoal(deep)->first, pv("P0"));
    Proof pd = p;
    pd.plan = deep;
    EXPECT_EQ(addProofStep(pA, just("x"), pd), pd);
    EXPECT_EQ(setProofPred(pA, pd), pd);
    EXPECT_FALSE(undoStrategy(deep).first);
    EXPECT_FALSE(caseSwitch(pd).first);
    EXPECT_EQ(makeLive(pd), pd);
    EXPECT_EQ(planLength(deep), 2000);
    EXPECT_FALSE(checkProof(noCtx, p).done);
    EXPECT_EQ(proofDiagnosis(proofOf(pA)), "Error --- Mismatch between goal and strategy !");
    EXPECT_FALSE(strategyHeader(deep).empty());
    // A bare NoStrategy answers with the proof's goal.
    EXPECT_FALSE(currStrategyGoal(Strategy{}).has_value());
    EXPECT_EQ(currProofPred(proofOf(goal)), goal);
}

TEST(Steps, AddUndoSwitchAndLength) {
    Proof p = setStrategy({}, choice(StrategyChoice::SSRB{}), proofOf(peqv(pA, pB))).first;
    const Pred a1 = setPFocus(pC);
    p = addProofStep(a1, just("x"), p);
    EXPECT_EQ(currProofPred(p), a1);
    const auto& rb = std::get<Strategy::RedBoth>(p.plan.alt);
    ASSERT_EQ(rb.left.args.size(), 1u);
    EXPECT_EQ(std::get<Argument::Justify>(rb.left.args[0].alt).step.before, setPFocus(pA));
    // Switched to the right side, which has no steps: undo reports false.
    auto [sw, p2] = caseSwitch(p);
    ASSERT_TRUE(sw);
    EXPECT_FALSE(undoStrategy(p2.plan).first);
    EXPECT_EQ(caseSwitch(p2).second, p);
    EXPECT_EQ(planLength(p.plan), 1);
    auto [undone, back] = undoStrategy(p.plan);
    EXPECT_TRUE(undone);
    EXPECT_EQ(back, (Strategy{Strategy::RedBoth{1, newSection(pA), newSection(pB)}}));

    // Steps offered to a RedBoth of any other side are not recorded.
    for (std::int32_t side : {0, -1, 3}) {
        const Strategy s{Strategy::RedBoth{side, newSection(pA), newSection(pB)}};
        EXPECT_EQ(addStrategyStep(pC, just("x"), s), s) << side;
        EXPECT_FALSE(undoStrategy(s).first) << side;
        EXPECT_FALSE(caseSSwitch(s).first) << side;
        EXPECT_EQ(currStrategyGoal(s)->first, setPFocus(pA)) << side;
    }

    // planLength of an Assume around three Reduce steps is 4.
    Strategy red{Strategy::Reduce{newSection(pA)}};
    for (int i = 0; i < 3; ++i) red = addStrategyStep(pA, just("x"), red);
    EXPECT_EQ(planLength(Strategy{Strategy::Assume{pA, red}}), 4);
}

TEST(Steps, CaseSplitsAreNeverUndoneAndLiveSetsFocus) {
    const ProofCase c{pA, ProofSection{pA, fvClosed, {}}, {}};
    const Argument split{Argument::CaseAnalysis{true, Ring<ProofCase>{{}, {c}}}};
    const Argument step{Argument::Justify{ProofStep{just("x"), pA}}};
    const ProofSection sec{pB, fvClosed, {split, step}};
    EXPECT_FALSE(undoProofSec(sec).first);
    EXPECT_EQ(planLength(Strategy{Strategy::Reduce{sec}}), 2);
    Proof p = proofOf(pB);
    p.plan = Strategy{Strategy::Reduce{sec}};
    const Proof live = makeLive(p);
    EXPECT_EQ(std::get<Strategy::Reduce>(live.plan.alt).sect.pred, setPFocus(pB));
    EXPECT_EQ(makeLive(live), live);
}

TEST(Completion, ByStrategy) {
    Proof red = setStrategy({}, choice(StrategyChoice::SSRed{}), proofOf(pA)).first;
    EXPECT_FALSE(checkProof(noCtx, red).done);
    red = addProofStep(setPFocus(Pred::TRUE{}), just("x"), red);
    EXPECT_TRUE(checkProof(noCtx, red).done);

    const Pred lhs = mkForall(QVars{{"x"}, {}}, equal(Expr::Var{"x"}, Expr::Var{"y"}));
    const Pred rhs = mkForall(QVars{{"z"}, {}}, equal(Expr::Var{"z"}, Expr::Var{"y"}));
    const Proof l2r = setStrategy({}, choice(StrategyChoice::SSL2R{}), proofOf(peqv(lhs, rhs))).first;
    EXPECT_TRUE(checkProof(noCtx, l2r).done);  // equal up to bound names
    EXPECT_FALSE(checkProof(noCtx, setStrategy({}, choice(StrategyChoice::SSR2L{}), proofOf(peqv(lhs, pB))).first).done);

    const Proof both = setStrategy({}, choice(StrategyChoice::SSRB{}), proofOf(peqv(pA, pA))).first;
    const Proof bothDone = checkProof(noCtx, both);
    EXPECT_TRUE(bothDone.done);
    EXPECT_EQ(std::get<Strategy::RedBoth>(bothDone.plan.alt).side, 0);
    EXPECT_FALSE(caseSwitch(bothDone).first);

    // Assume is checked against the assumed predicate.
    const Proof ass =
        setStrategy({}, assume(choice(StrategyChoice::SSRB{})), proofOf(pimp(pB, peqv(pA, pA)))).first;
    EXPECT_TRUE(checkProof(noCtx, ass).done);
}

// (forall x,y @ x = y) == (forall z @ z = z) is false: Lhs-to-Rhs must not
// find it complete without a step.
TEST(Completion, NoFalseEquivalenceOfQuantifiers) {
    const Pred l = mkForall(QVars{{"x", "y"}, {}}, equal(Expr::Var{"x"}, Expr::Var{"y"}));
    const Pred r = mkForall(QVars{{"z"}, {}}, equal(Expr::Var{"z"}, Expr::Var{"z"}));
    const Proof p = setStrategy({}, choice(StrategyChoice::SSL2R{}), proofOf(peqv(l, r))).first;
    EXPECT_FALSE(checkProof(noCtx, p).done);
}

// Reduce-Law from forall-vac, (forall x @ A) == A with notinP A x, reaches
// a goal of the same predicate at once; it may count only where the goal's
// side condition guarantees the law's.
TEST(Completion, LawReduceNeedsTheLawsSideCondition) {
    const Pred fv = peqv(mkForall(QVars{{"x"}, {}}, pA), pA);
    const NamedLaw law{"Logic$0$forall-vac", Law{fv, xNFinA}};
    const Proof bare = setLawReduce(law, proofOf(fv));
    const Proof checked = checkProof(noCtx, bare);
    EXPECT_FALSE(checked.done);
    EXPECT_EQ(planLength(checked.plan), 0);
    EXPECT_TRUE(checkProof(noCtx, setLawReduce(law, proofOf(fv, xNFinA))).done);
    // Outer universal quantifiers do not count on either side.
    const NamedLaw plain{"L", Law{mkForall(QVars{{"x"}, {}}, pA), SideCond::SCtrue{}}};
    EXPECT_TRUE(checkProof(noCtx, setLawReduce(plain, proofOf(pA))).done);
}

// A refreshed section's free variables are those of its predicate, reduced
// by what the goal's normalised side condition says.
TEST(Completion, RefreshReducesByTheGoalsSideCondition) {
    const Pred p = mkExists(QVars{{"y"}, {}}, pA);
    const ProofSection s{p, FVSet{}, {}};
    EXPECT_EQ(showFVSet(setPSFreeVars(noCtx, SideCond::SCtrue{}, s).fvs), showFVSet(predFVSet(noCtx, p)));
    const ProofSection r = setPSFreeVars(noCtx, xNFinA, s);
    EXPECT_EQ(r.fvs, reduceFVSetExpr(normaliseSC(xNFinA), predFVSet(noCtx, p)));
    EXPECT_EQ(r.pred, p);
}

TEST(Completion, DiagnosisTexts) {
    const Proof red = setStrategy({}, choice(StrategyChoice::SSRed{}), proofOf(pA)).first;
    const std::string d = proofDiagnosis(red);
    EXPECT_EQ(d.rfind("Comparing curr. pred:\n\t", 0), 0u);
    EXPECT_NE(d.find("\n with TRUE\nOutcome: False\n"), std::string::npos);
    const Proof ass = setStrategy({}, assume(choice(StrategyChoice::SSRed{})), proofOf(pimp(pA, pB))).first;
    EXPECT_EQ(proofDiagnosis(ass).rfind("Given hypothesis:\n\t", 0), 0u);
}

}  // namespace
}  // namespace pel
