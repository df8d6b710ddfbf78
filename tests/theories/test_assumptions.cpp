#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "engine/Match.h"
#include "theories/Assumptions.h"
#include "theories/MatchEnv.h"

#include "support/TermShorthands.h"

namespace pel {
namespace {

using namespace dsl;

Pred pv(const std::string& n) { return Pred::Pvar{n}; }
using shorthand::num;
using shorthand::var;
Pred eqB(const Expr& a, const Expr& b) { return Pred::Obs{Type::B{}, Expr::Equal{a, b}}; }

TEST(Assumptions, Splitting) {
    const Pred de = pand(pD, pv("E"));
    EXPECT_EQ(assumptionSplit(pimp(pand(pA, pB), pimp(pand(pC, de), pv("F")))),
              std::make_pair(List<Pred>{pA, pB, pC, de}, pv("F")));
    EXPECT_EQ(assumptionSplit(pimp(pimp(pA, pB), pC)), std::make_pair(List<Pred>{pimp(pA, pB)}, Pred(pC)));
    EXPECT_EQ(assumptionSplit(pA), std::make_pair(List<Pred>{}, Pred(pA)));
    const LawTable named = genNamedAssumptions("c", {pA, pB});
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0].first, "c.hyp.2");
    EXPECT_EQ(named[1].first, "c.hyp.1");
}

TEST(Assumptions, HypothesisTheoryRenamesAndDefines) {
    // x = y /\ P => Q: hypotheses _x = _y and _P; Q is not free in them.
    const auto [hyps, c] = assumptionSplit(pimp(pand(eqB(var("x"), var("y")), pP), pQ));
    const auto [t, fv] = mkAssumptionTheory("c", hyps, {rootTheory()});
    EXPECT_EQ(t.thryName, "_HYP_c");
    EXPECT_TRUE(isHYP(t));
    EXPECT_EQ(t.laws[1].second.first, eqB(var("_x"), var("_y")));
    EXPECT_EQ(t.laws[0].second.first, pv("_P"));
    EXPECT_EQ(trieDom(t.consts), (Names{"_x", "_y"}));
    EXPECT_EQ(tlookup(t.preds, "_P"), std::optional<Pred>(pv("_P")));
    EXPECT_EQ(predRename(fv, NameMap(hypRename), c), pQ);

    // In forall x @ x = y the bound x keeps its name.
    const Pred h = mkForall(QVars{{"x"}, {}}, eqB(var("x"), var("y")));
    EXPECT_EQ(predRename(hypothesesFreeVars({h}), NameMap(hypRename), h),
              mkForall(QVars{{"x"}, {}}, eqB(var("x"), var("_y"))));
}

// The abstraction variable of Peabs is bound in its body: never renamed there.
TEST(Assumptions, AbstractionVariableStaysBound) {
    const FreeTriple fv{{"x", "y"}, {"x"}, {}};
    const Pred ab = Pred::Peabs{"x", eqB(var("x"), var("y"))};
    EXPECT_EQ(predRename(fv, NameMap(hypRename), pand(ab, eqB(var("x"), var("x")))),
              pand(Pred::Peabs{"x", eqB(var("x"), var("_y"))}, eqB(var("_x"), var("_x"))));
}

// The renaming takes what the free-name walks find free: no observation name
// inside a closure, a refinement or a construct (";" binds its intermediate
// state there); their predicate variables are renamed, and a construct's
// expression elements are left as they are.
TEST(Assumptions, ClosuresAndConstructsKeepTheirObservations) {
    const FreeTriple fv{{"x"}, {"e"}, {"P"}};
    const Pred inner = pand(eqB(var("x"), Expr::Evar{"e"}), pP);
    const Pred renamed = pand(eqB(var("x"), Expr::Evar{"_e"}), pv("_P"));
    EXPECT_EQ(predRename(fv, NameMap(hypRename), Pred::Univ{inner}), Pred(Pred::Univ{renamed}));
    EXPECT_EQ(predRename(fv, NameMap(hypRename), Pred::RfdBy{inner, inner}), Pred(Pred::RfdBy{renamed, renamed}));
    const Pred lang = Pred::Lang{";", 1, List<LElem>{LElem::LPred{inner}, LElem::LExpr{Expr::Evar{"e"}}}, {}};
    EXPECT_EQ(predRename(fv, NameMap(hypRename), lang),
              Pred(Pred::Lang{";", 1, List<LElem>{LElem::LPred{renamed}, LElem::LExpr{Expr::Evar{"e"}}}, {}}));
}

// A goal that writes a name the renaming would make, bound or free, of any
// kind, is not set up; other "_" names are no obstacle.
TEST(Assumptions, RenamedNamesMustBeNewToTheGoal) {
    const Pred h = eqB(var("x"), var("y"));
    EXPECT_EQ(assumedNameInUse(pimp(h, mkForall(QVars{{"_x"}, {}}, eqB(var("_x"), var("y"))))), std::optional<Name>("_x"));
    EXPECT_EQ(assumedNameInUse(pimp(h, eqB(var("_y"), var("x")))), std::optional<Name>("_y"));
    EXPECT_EQ(assumedNameInUse(pimp(pP, pv("_P"))), std::optional<Name>("_P"));
    EXPECT_EQ(assumedNameInUse(pimp(h, eqB(var("_z"), var("x")))), std::nullopt);
    EXPECT_EQ(assumedNameInUse(pimp(pP, pv("_Q"))), std::nullopt);
}

// A hypothesis is used where none of its names is bound around the focus;
// one with a predicate variable under no observation binder at all.
TEST(Assumptions, WhereAHypothesisHolds) {
    const Pred h = eqB(var("_x"), num(1));
    FocusBinders none;
    FocusBinders y;
    y.os = Names{"y"};
    FocusBinders x = y;
    x.os = Names{"_x", "y"};
    FocusBinders closed;
    closed.hiddenO = true;
    EXPECT_TRUE(hypothesisHoldsAt(h, none));
    EXPECT_TRUE(hypothesisHoldsAt(h, y));
    EXPECT_FALSE(hypothesisHoldsAt(h, x));
    EXPECT_FALSE(hypothesisHoldsAt(h, closed));
    EXPECT_TRUE(hypothesisHoldsAt(pv("_P"), none));
    EXPECT_FALSE(hypothesisHoldsAt(pv("_P"), y));
    EXPECT_FALSE(hypothesisHoldsAt(pv("_P"), closed));
    FocusBinders p;
    p.ps = Names{"_P"};
    EXPECT_FALSE(hypothesisHoldsAt(pv("_P"), p));
    EXPECT_TRUE(hypothesisHoldsAt(eqB(num(1), num(1)), closed));
}

// A theory "R" defines the predicate GROW. The hypothesis GROW becomes
// _GROW, which must be defined, or the hypothesis law would match anything.
TEST(Assumptions, DefinedNameStillGetsItsDummyDefinition) {
    Theory r = nmdNullPrfCtxt("R");
    r.preds = lbuild(TrieEntries<Pred>{{"GROW", pand(pA, pB)}});
    const TheoryStack stack{r, rootTheory()};
    const auto [t, fv] = mkAssumptionTheory("c", {pv("GROW")}, stack);
    EXPECT_EQ(tlookup(t.preds, "_GROW"), std::optional<Pred>(pv("_GROW")));
    const Pred hyp = t.laws[0].second.first;
    EXPECT_EQ(hyp, pv("_GROW"));

    const MatchContext m = mkMatchContext(TheoryStack{t, r, rootTheory()});
    EXPECT_FALSE(pMatch(m, pand(pB, pC), hyp).has_value());
    EXPECT_FALSE(pMatch(m, pv("Q"), hyp).has_value());
    EXPECT_TRUE(pMatch(m, pv("_GROW"), hyp).has_value());

    // A theory that defines the renamed name itself keeps its definition.
    Theory s = nmdNullPrfCtxt("S");
    s.preds = lbuild(TrieEntries<Pred>{{"_GROW", pA}});
    EXPECT_TRUE(isEmptyTrie(mkAssumptionTheory("c", {pv("GROW")}, {s}).first.preds));
}

TEST(Assumptions, HypothesesOfAStack) {
    const Proof p{"T", "c", pimp(pA, pB), SideCond::SCtrue{}, Strategy{Strategy::Assume{pB, Strategy{}}}, false, ""};
    const TheoryStack hs = addAssumeHyps({}, p);
    ASSERT_EQ(hs.size(), 1u);
    EXPECT_EQ(proofHypotheses({hs[0], rootTheory()}), List<LawTable>{hs[0].laws});
    Proof none = p;
    none.plan = Strategy{};
    EXPECT_TRUE(addAssumeHyps({}, none).empty());
}

}  // namespace
}  // namespace pel
