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
// state there), nor in the argument of an applied predicate name (R2
// substitutes for tr there); their meta-variables are renamed, in a
// construct's expression elements too (free there as in its predicate
// elements).
TEST(Assumptions, ClosuresAndConstructsKeepTheirObservations) {
    const FreeTriple fv{{"x"}, {"e"}, {"P"}};
    const Pred inner = pand(eqB(var("x"), Expr::Evar{"e"}), pP);
    const Pred renamed = pand(eqB(var("x"), Expr::Evar{"_e"}), pv("_P"));
    EXPECT_EQ(predRename(fv, NameMap(hypRename), Pred::Univ{inner}), Pred(Pred::Univ{renamed}));
    EXPECT_EQ(predRename(fv, NameMap(hypRename), Pred::RfdBy{inner, inner}), Pred(Pred::RfdBy{renamed, renamed}));
    const Pred lang = Pred::Lang{";", 1, List<LElem>{LElem::LPred{inner}, LElem::LExpr{Expr::Evar{"e"}}}, {}};
    EXPECT_EQ(predRename(fv, NameMap(hypRename), lang),
              Pred(Pred::Lang{";", 1, List<LElem>{LElem::LPred{renamed}, LElem::LExpr{Expr::Evar{"_e"}}}, {}}));
    EXPECT_EQ(predRename(fv, NameMap(hypRename), Pred::Papp{pv("R2"), inner}), Pred(Pred::Papp{pv("R2"), renamed}));
    // An applied abstraction shows its binders: its argument is renamed.
    const Pred abs = Pred::Ppabs{"Q", pv("Q")};
    EXPECT_EQ(predRename(fv, NameMap(hypRename), Pred::Papp{abs, inner}),
              Pred(Pred::Papp{abs, pand(eqB(var("_x"), Expr::Evar{"_e"}), pv("_P"))}));
}

// A goal that writes a name the renaming would make, bound or free, of any
// kind, is not set up; nor one whose side condition names it, or whose
// stack defines it or uses it in a definition; other "_" names are no
// obstacle, nor are the proof's own theories of an earlier set-up.
TEST(Assumptions, RenamedNamesMustBeNewToTheGoal) {
    const Pred h = eqB(var("x"), var("y"));
    auto inUse = [](const Pred& goal, const SideCond& sc = SideCond{SideCond::SCtrue{}},
                    const TheoryStack& s = TheoryStack{}) -> std::optional<std::pair<Name, std::string>> {
        const auto n = assumedNameInUse(goal, sc, s);
        if (!n) return std::nullopt;
        return std::make_pair(n->name, n->user);
    };
    using Use = std::pair<Name, std::string>;
    EXPECT_EQ(inUse(pimp(h, mkForall(QVars{{"_x"}, {}}, eqB(var("_x"), var("y"))))), Use("_x", "the goal"));
    EXPECT_EQ(inUse(pimp(h, eqB(var("_y"), var("x")))), Use("_y", "the goal"));
    EXPECT_EQ(inUse(pimp(pP, pv("_P"))), Use("_P", "the goal"));
    EXPECT_EQ(inUse(pimp(pP, Pred::Ppabs{"_P", pQ})), Use("_P", "the goal"));
    EXPECT_EQ(inUse(pimp(h, eqB(var("_z"), var("x")))), std::nullopt);
    EXPECT_EQ(inUse(pimp(pP, pv("_Q"))), std::nullopt);

    const SideCond side = SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "_P"};
    EXPECT_EQ(inUse(pimp(pP, pQ), side), Use("_P", "the goal's side condition"));
    EXPECT_EQ(inUse(pimp(pQ, pQ), side), std::nullopt);

    Theory defs = nmdNullPrfCtxt("Defs");
    defs.preds = lbuild(TrieEntries<Pred>{{"_P", Pred(Pred::TRUE{})}});
    Theory uses = nmdNullPrfCtxt("Uses");
    uses.preds = lbuild(TrieEntries<Pred>{{"OPEN", pand(pv("_P"), pA)}});
    Theory obs = nmdNullPrfCtxt("Obs");
    obs.obs = lbuild(TrieEntries<Type>{{"_x", Type(Type::Z{})}});
    EXPECT_EQ(inUse(pimp(pP, pQ), side, {defs}), Use("_P", "the goal's side condition"));
    EXPECT_EQ(inUse(pimp(pP, pQ), SideCond{SideCond::SCtrue{}}, {defs, rootTheory()}), Use("_P", "theory 'Defs'"));
    EXPECT_EQ(inUse(pimp(pP, pQ), SideCond{SideCond::SCtrue{}}, {uses}), Use("_P", "theory 'Uses'"));
    EXPECT_EQ(inUse(pimp(h, pQ), SideCond{SideCond::SCtrue{}}, {obs}), Use("_x", "theory 'Obs'"));
    EXPECT_EQ(inUse(pimp(pQ, pQ), SideCond{SideCond::SCtrue{}}, {defs, uses}), std::nullopt);
    const Theory earlier = mkAssumptionTheory("c", {pP}, {}).first;
    Theory local = newPLT("c");
    local.preds = uses.preds;
    EXPECT_EQ(inUse(pimp(pP, pQ), SideCond{SideCond::SCtrue{}}, {local, earlier}), std::nullopt);
    EXPECT_EQ(tlookup(mkAssumptionTheory("c", {pP}, {earlier}).first.preds, "_P"), std::optional<Pred>(pv("_P")));
}

// Under Assume the steps work under the goal's condition and its conjuncts
// about renamed meta-variables stated of the renamed names.
TEST(Assumptions, TheSideConditionCarriesOverToTheRenamedNames) {
    const SideCond notinP = SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "P"};
    const SideCond notinQ = SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "Q"};
    const SideCond both = SideCond::SCAnd{List<SideCond>{notinP, notinQ}};
    Proof p{"T", "c", pimp(pP, pQ), both, Strategy{Strategy::Assume{pQ, Strategy{}}}, false, ""};
    EXPECT_EQ(assumedSideCond(p),
              SideCond(SideCond::SCAnd{List<SideCond>{both, SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "_P"}}}));
    p.side = notinQ;
    EXPECT_EQ(assumedSideCond(p), notinQ);
    p.side = notinP;
    p.plan = Strategy{Strategy::Reduce{}};
    EXPECT_EQ(assumedSideCond(p), notinP);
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
