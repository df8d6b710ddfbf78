// Law matching end to end: side-condition evaluation, completion with the
// law's side condition, the completed-match check, findLaws and the traced
// pattern test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LawMatch.h"
#include "engine/Manipulation.h"
#include "engine/SideCondEval.h"
#include "test_manip_util.h"
#include "test_normal_util.h"

namespace pel {
namespace {

using namespace mtest;
using ntest::asg;
using ntest::seqc;

const MatchContext noCtx = Ctx{}.build();
const SideCond& T = scTrue;

Binding binds(std::vector<std::pair<std::string, Pred>> ps, std::vector<std::pair<std::string, Expr>> es,
              std::vector<std::pair<std::string, QVars>> qs) {
    return Binding{lbuild(TrieEntries<Pred>(std::move(ps))), lbuild(TrieEntries<Expr>(std::move(es))), Trie<Type>{},
                   lbuild(TrieEntries<QVars>(std::move(qs)))};
}

// Residues compared by their normal forms (the decisions join parts with
// scand, which keeps a one-part SCAnd).
std::optional<SCNF> nf(const std::optional<SideCond>& sc) {
    if (!sc) return std::nullopt;
    return normaliseSC(*sc);
}
const std::optional<SCNF> holds{SCNF{}};

std::optional<SCNF> residue(const Binding& b, const SideCond& lawSC, const SideCond& goalSC = scTrue) {
    return nf(translateSideCondIC(noCtx, normaliseSC(goalSC), b, lawSC));
}

// The law condition "x not free in P", x paired with the target variable z.
TEST(SideCondEval, LawConditionUnderABinding) {
    const SideCond law = notinP("P", Names{"x"});
    struct C {
        std::string what;
        Pred p;
        std::optional<SCNF> want;
    };
    for (const C& c : std::vector<C>{
             {"z not in y", obs(V("y")), holds},
             {"z free", obs(V("z")), std::nullopt},
             {"goal variable", PV("Q"), normaliseSC(notinP("Q", Names{"z"}))},
         }) {
        const Binding b = binds({{"P", c.p}}, {}, {{"x", qv({"z"})}});
        EXPECT_EQ(residue(b, law), c.want) << c.what;
    }
    // The residue about Q needs the goal's word that z is not free in Q.
    const Binding bq = binds({{"P", PV("Q")}}, {}, {{"x", qv({"z"})}});
    const SideCond res = *translateSideCondIC(noCtx, normaliseSC(T), bq, law);
    EXPECT_FALSE(sideCondCheck(noCtx, bq, Names{}, Names{}, normaliseSC(T), res));
    EXPECT_FALSE(sideCondCheck(noCtx, bq, Names{}, Names{}, normaliseSC(notinP("Q", Names{"w"})), res));
    EXPECT_EQ(sideCondCheck(noCtx, bq, Names{}, Names{}, normaliseSC(notinP("Q", Names{"z"})), res), bq);
    // Unchecked while the law leaves a meta-variable unbound.
    EXPECT_EQ(sideCondCheck(noCtx, bq, Names{"R"}, Names{}, normaliseSC(T), res), bq);
    // A law variable nothing translates is "?x", which nothing holds free.
    EXPECT_EQ(residue(binds({{"P", obs(V("x"))}}, {}, {}), law), holds);
    // A contradictory goal condition lets everything pass.
    const SideCond contra = scAnd({notinE("e", Names{"x"}), freeE("e", Names{"x"})});
    EXPECT_EQ(residue(binds({{"P", obs(V("z"))}}, {}, {{"x", qv({"z"})}}), law, contra), holds);
    // Conditions on type meta-variables are not checked.
    EXPECT_EQ(residue(Binding{}, SideCond::SCnotFreeIn{MType::TypeM, Names{"x"}, "T"}), holds);
}

TEST(SideCondEval, ReductionByTheGoalCondition) {
    const FVAtom e_x = FVAtom::NameE{"m", Names{"x"}};
    EXPECT_EQ(reduceAtomSet(normaliseSC(freeE("m", Names{"y", "x"})), e_x), FVAtom(FVAtom::Enum{Names{"y"}}));
    EXPECT_EQ(reduceAtomSet(normaliseSC(coverE("m", Names{"x"})), e_x), FVAtom(FVAtom::Enum{}));
    // The SCdisj reduction keeps the removed names not in the disjoint list.
    EXPECT_EQ(reduceAtomSet(normaliseSC(notinE("m", Names{"x"})), e_x), FVAtom(FVAtom::NameE{"m", Names{}}));
    EXPECT_EQ(reduceAtomSet(normaliseSC(T), e_x), e_x);
    // A condition has no dashed variable free: x' cannot lie in it.
    const SCNF isCond = normaliseSC(condP("m"));
    const CondSet dashed{List<SetCond>{SetCond{"x'", FVAtom::NameP{"m", {}}}}, FVAtom::Enum{Names{"a"}}};
    EXPECT_EQ(reduceCondSet(isCond, dashed), condSetNull);
    EXPECT_EQ(reduceFVSetExpr(isCond, FVSet(List<CondSet>{dashed})), fvClosed);
    const CondSet plain{List<SetCond>{SetCond{"x", FVAtom::NameP{"m", {}}}}, FVAtom::Enum{Names{"a"}}};
    EXPECT_EQ(reduceCondSet(isCond, plain), plain);
    // Bad sets stay bad; evaluating against one fails.
    EXPECT_EQ(reduceFVSetExpr(isCond, BadFVSet{"b"}), FVSet(BadFVSet{"b"}));
}

TEST(SideCondEval, Decisions) {
    const FVSet xy{List<CondSet>{CondSet{{}, FVAtom::Enum{Names{"x"}}}, CondSet{{}, FVAtom::Enum{Names{"y"}}}}};
    EXPECT_FALSE(areVariablesTheFVSet(Names{"x", "y"}, xy));
    EXPECT_TRUE(areVariablesTheFVSet(Names{"x"}, FVSet(List<CondSet>{CondSet{{}, FVAtom::Enum{Names{"x"}}}})));
    EXPECT_FALSE(areVariablesTheFVSet(Names{"x"}, fvClosed));
    EXPECT_TRUE(areVariablesTheFVSet(Names{}, fvClosed));
    const FVAtom pm = FVAtom::NameP{"P", Names{"a"}};
    EXPECT_EQ(areVariablesTheAtom(Names{"x"}, pm),
              (List<SideCond>{freeP("P", Names{"x"}), notinP("P", Names{"a"})}));
    EXPECT_FALSE(areVariablesTheAtom(Names{"a"}, pm));
    EXPECT_EQ(doVariablesCoverAtom(Names{"x"}, pm), (SideCond{SideCond::SCcoverTheFreeOf{MType::PredM, Names{"a", "x"}, "P"}}));
    EXPECT_EQ(areVariablesNotInAtom(Names{"a"}, pm), SideCond{SideCond::SCtrue{}});
    EXPECT_FALSE(isAtomACondition(FVAtom::Enum{Names{"x'"}}));
    EXPECT_EQ(isAtomACondition(FVAtom::NameE{"e", Names{"x"}}), (SideCond{SideCond::SCisCond{MType::ExprM, "e"}}));
    // SCAnd residues come back in reverse order.
    const Pred pq = andP({PV("P"), PV("Q")});
    const auto both = evalPredSideCondition(noCtx, normaliseSC(T), scAnd({notinP("_", Names{"x"}), condP("_")}), PV("Q"));
    ASSERT_TRUE(both && both->kind() == SideCond::kSCAnd);
    EXPECT_EQ(nf(both->as<SideCond::SCAnd>().scs[0]), normaliseSC(condP("Q")));
    EXPECT_EQ(nf(both->as<SideCond::SCAnd>().scs[1]), normaliseSC(notinP("Q", Names{"x"})));
    EXPECT_FALSE(evalPredSideCondition(noCtx, normaliseSC(T), notinP("_", Names{"x"}), obs(V("x"))));
    EXPECT_TRUE(evalExprSideCondition(noCtx, normaliseSC(T), coverE("_", Names{"x", "y"}), plus(V("x"), V("y"))));
    EXPECT_FALSE(evalExprSideCondition(noCtx, normaliseSC(T), coverE("_", Names{"x"}), plus(V("x"), V("y"))));
    EXPECT_TRUE(evalPredSideCondition(noCtx, normaliseSC(T), notinP("_", Names{"z"}), pq));
}

// Completion narrowed by the law's condition: x not free in P.
TEST(SideCondEval, ResolutionNarrowsCandidates) {
    const Binding b = binds({{"P", obs(eq(V("a"), N(1)))}}, {}, {});
    const SingleTab s{{"x", Names{"a", "b"}}, {"y", Names{"a", "b"}}};
    const MultiTab m{{"xs", qv({"a", "b"}, {"l"})}};
    const auto r = sideCondResolve(noCtx, normaliseSC(T), notinP("P", Names{"x", "xs"}), s, m, b);
    EXPECT_EQ(r.singles, (SingleTab{{"x", Names{"b"}}, {"y", Names{"a", "b"}}}));
    EXPECT_EQ(r.multis, (MultiTab{{"xs", qv({"b"}, {"l"})}}));
    EXPECT_TRUE(r.unboundP.empty());
    // Are-the-free-variables keeps only those.
    const auto r2 = sideCondResolve(noCtx, normaliseSC(T), freeP("P", Names{"y"}), s, m, b);
    EXPECT_EQ(r2.singles, (SingleTab{{"x", Names{"a", "b"}}, {"y", Names{"a"}}}));
    // Unbound meta-variables are reported, latest first.
    const auto t = translateLawCondMetaVars(noCtx, normaliseSC(T), b,
                                            scAnd({notinP("Q", Names{"x"}), notinP("R", Names{"x"}), notinE("e", Names{"x"}),
                                                   notinP("P", Names{"x"})}));
    EXPECT_EQ(t.unboundP, (Names{"R", "Q"}));
    EXPECT_EQ(t.unboundE, (Names{"e"}));
    EXPECT_EQ(t.pairs.size(), 1u);
    EXPECT_EQ(simplifyCondFVSetPair({T, FVSet(BadFVSet{"b"})}).second, Names{});
}

// ---- Law matching -----------------------------------------------------------------------------

// forall-alpha: (forall x;xs @ A) == (forall y;xs @ A[y//x]), y not free in A.
const Law forallAlpha{eqv(forall(qv({"x"}, {"xs"}), PV("A")), forall(qv({"y"}, {"xs"}), sub(PV("A"), sb1("x", V("y"))))),
                      notinP("A", Names{"y"})};

TEST(LawMatch, CompletedNamesAreChecked) {
    const Pred target = forall(qv({"x"}), eqP(V("x"), V("y")));
    const auto ms = subLawMatch(noCtx, T, target, forallAlpha);
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].mtype, MatchType::LEqv);
    const Binding& b = ms[0].binds;
    EXPECT_FALSE(tlookup(b.qbinds, "y"));
    auto complete = [&](const Name& y) {
        return Binding{b.pbinds, b.ebinds, b.tbinds, tupdate("y", qv({y}), b.qbinds)};
    };
    // y completed as y would be captured: refused; as z: accepted.
    EXPECT_FALSE(checkCompletedMatch(noCtx, T, forallAlpha.second, complete("y")));
    EXPECT_EQ(checkCompletedMatch(noCtx, T, forallAlpha.second, complete("z")), complete("z"));
    // A name still unbound counts as a fresh "?" name.
    EXPECT_EQ(checkCompletedMatch(noCtx, T, forallAlpha.second, b), b);
    // A predicate meta-variable left unbound is a name no goal condition speaks of.
    EXPECT_FALSE(checkCompletedMatch(noCtx, T, notinP("B", Names{"x"}), b));
}

// A bound pattern variable whose binder's pairing was deferred takes the
// target variable its occurrence met.
TEST(LawMatch, DeferredPairingAgreesWithOccurrences) {
    const Law law{forall(qv({"x"}, {"xs"}), eqP(V("x"), EV("E"))), T};
    const auto b = lawMatch(noCtx, T, forall(qv({"a", "b"}), eqP(V("b"), N(1))), law);
    ASSERT_TRUE(b);
    EXPECT_EQ(tlookup(b->qbinds, "x"), qv({"b"}));
    EXPECT_EQ(tlookup(b->qbinds, "xs"), qv({"a"}));
    // Side conditions take part in completion: x not free in P.
    const Law vac{forall(qv({"x"}, {"xs"}), andP({PV("P"), PV("Q")})), notinP("P", Names{"x"})};
    const auto c = lawMatch(noCtx, T, forall(qv({"a", "b"}), andP({eqP(V("a"), N(1)), eqP(V("b"), N(1))})), vac);
    ASSERT_TRUE(c);
    EXPECT_EQ(tlookup(c->qbinds, "x"), qv({"b"}));
    EXPECT_FALSE(lawMatch(noCtx, T, forall(qv({"a"}), andP({eqP(V("a"), N(1)), tru()})), vac));
}

struct Want {
    std::string law;
    MatchType mt;
    Rank rank;
};

void expectMatches(const List<RankedMatch>& got, const std::vector<Want>& want) {
    ASSERT_EQ(got.size(), want.size()) << showMatches(got);
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].law, want[i].law) << i;
        EXPECT_EQ(got[i].match.mtype, want[i].mt) << i;
        EXPECT_EQ(got[i].rank, want[i].rank) << i;
    }
}

TEST(LawMatch, FindLawsInTableThenCandidateOrder) {
    const Pred A = PV("A"), B = PV("B");
    const LawTable laws{
        {"eqv-comm", {eqv(eqv(A, B), eqv(B, A)), T}},
        {"and-comm", {eqv(andP({A, B}), andP({B, A})), T}},
        {"or-unit", {eqv(orP({A, fls()}), A), T}},
        {"DEF-x", {eqv(PV("X"), andP({A, B})), T}},
        {"weaken", {imp(andP({A, B}), A), T}},
        {"and-comm", {eqv(andP({A, B}), andP({B, A})), T}},
    };
    const Pred Q = PV("Q"), R = PV("R");
    // Ranks weigh the law's replacement pattern.
    const Rank ba = -2 * predRank(eqv(B, A)), andBA = -2 * predRank(andP({B, A}));
    const Rank unit = -50 * predRank(orP({A, fls()}));
    const Rank ante = -2 * predRank(andP({andP({A, B}), A})), cnsq = -2 * predRank(orP({A, andP({A, B})}));
    expectMatches(findLaws(noCtx, T, eqv(eqv(Q, R), eqv(R, Q)), laws),
                  {{"eqv-comm", MatchType::All, 0},
                   {"eqv-comm", MatchType::LEqv, ba},
                   {"eqv-comm", MatchType::REqv, ba},
                   {"or-unit", MatchType::TREqv, unit},
                   {"DEF-x", MatchType::LEqv, -1},
                   {"weaken", MatchType::Cnsq, cnsq}});
    expectMatches(findLaws(noCtx, T, andP({Q, R}), laws),
                  {{"and-comm", MatchType::LEqv, andBA},
                   {"and-comm", MatchType::REqv, andBA},
                   {"or-unit", MatchType::TREqv, unit},
                   {"DEF-x", MatchType::LEqv, -1},
                   {"DEF-x", MatchType::REqv, -1},
                   {"weaken", MatchType::Ante, ante},
                   {"weaken", MatchType::Cnsq, cnsq},
                   {"and-comm", MatchType::LEqv, andBA},
                   {"and-comm", MatchType::REqv, andBA}});
    const auto none = findLaws(noCtx, T, obs(V("x")), LawTable{{"and-comm", laws[1].second}});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(showMatches(none), "No matches\n");
}

// Laws of any shape give a match or none, never a stop.
TEST(LawMatch, OddLawsAndGoalsNeverStop) {
    MatchContext selfDefined = noCtx;
    selfDefined.langDefns = {lbuild(TrieEntries<LangDefns>{{";", LangDefns{{seqc(PV("P"), PV("Q")), seqc(PV("P"), PV("Q"))}}}})};
    const LawTable odd{
        {"bare", {PV("A"), T}},
        {"empty-and", {Pred::And{}, T}},
        {"empty-or", {Pred::Or{}, T}},
        {"focus", {eqv(ntest::focused(PV("A")), PV("A")), T}},
        {"type-cond", {eqv(PV("A"), PV("A")), SideCond::SCnotFreeIn{MType::TypeM, Names{"x"}, "T"}}},
        {"absent-mvar", {eqv(PV("A"), PV("A")), scAnd({notinP("Z", Names{"x"}), SideCond{SideCond::SCisCond{MType::ExprM, "e"}}})}},
        {"vac", {eqv(forall(qv({"x"}), PV("A")), PV("A")), notinP("A", Names{"x"})}},
    };
    const std::vector<Pred> targets{andP({}), orP({}), forall(qv({"y"}), seqc(PV("Q"), PV("R"))),
                                    ntest::focused(PV("Q")), obs(Expr::Efocus{V("x"), {}}), deepPred(kMaxTermDepth, PV("Q"))};
    for (const MatchContext& c : {noCtx, selfDefined})
        for (const Pred& t : targets)
            for (const SideCond& sc : {T, scAnd({notinE("e", Names{"x"}), freeE("e", Names{"x"})})}) {
                const auto ms = findLaws(c, sc, t, odd);
                EXPECT_GE(ms.size(), 1u);  // "bare" matches everything as a whole
            }
    // A construct defined through itself has no free-variable set: its
    // side condition cannot be decided, and the law does not apply.
    const Pred t = forall(qv({"y"}), seqc(PV("Q"), PV("R")));
    EXPECT_TRUE(findLaws(selfDefined, T, t, LawTable{odd[6]}).empty());
    // Left to right and as an expansion (A matches anything).
    EXPECT_EQ(findLaws(noCtx, T, forall(qv({"y"}), eqP(V("z"), N(1))), LawTable{odd[6]}).size(), 2u);
    EXPECT_EQ(findLaws(noCtx, T, forall(qv({"y"}), eqP(V("y"), N(1))), LawTable{odd[6]}).size(), 1u);
    // A contradictory goal condition lets every law condition pass.
    EXPECT_EQ(findLaws(selfDefined, scAnd({notinE("e", Names{"x"}), freeE("e", Names{"x"})}), t, LawTable{odd[6]}).size(),
              2u);
}

TEST(LawMatch, PatternTestTraces) {
    const Law law{forall(qv({"x"}, {"xs"}), andP({PV("P"), PV("Q")})), notinP("P", Names{"x"})};
    const Pred ok = forall(qv({"a", "b"}), andP({eqP(V("a"), N(1)), eqP(V("b"), N(1))}));
    const Pred bad = forall(qv({"a"}), andP({eqP(V("a"), N(1)), tru()}));
    ::testing::internal::CaptureStdout();
    const auto r1 = patternTest(fvClosed, noCtx, T, obs(V("x")), law);
    const auto r2 = patternTest(fvClosed, noCtx, T, ok, law);
    const auto r3 = patternTest(fvClosed, noCtx, T, bad, law);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(r1);
    EXPECT_EQ(r2, lawMatch(noCtx, T, ok, law));
    // Completion fails: the uncompleted binding is still reported.
    ASSERT_TRUE(r3);
    EXPECT_FALSE(lawMatch(noCtx, T, bad, law));
    EXPECT_FALSE(tlookup(r3->qbinds, "x"));
    EXPECT_EQ(out.rfind("\n\nMATCH-TEST " + std::string(50, '=') + "\n ********** GOAL PRED : ", 0), 0u);
    for (const char* s : {"\n - GOAL FVARS : Closed\n", "\n ****** NO MATCH\n", "\n ****** MATCHED, BINDINGS:\n - PRED-BINDS : \n",
                          "\n - QVMS : [(", "\n ****** COMPLETED, REVISED BINDINGS:", "\n ****** COMPLETION FAILS\n",
                          "\n - LAW SIDECOND : "})
        EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
    ::testing::internal::CaptureStdout();
    const auto sub = subPatternTest(fvClosed, noCtx, T, ok, law);
    ::testing::internal::GetCapturedStdout();
    // The whole law sees the target without its outer quantifier.
    EXPECT_EQ(sub, subLawMatch(noCtx, T, ok, law));
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

using namespace mtest;

// A law's dashed binder pairs with the same name of the target's list; the
// rest of the list is matched as usual; and the law's observations are not
// left for completion to ask.
TEST(LawMatch, FixedObservationsInQuantifierLists) {
    const MatchContext ctx{};
    const SideCond T{SideCond::SCtrue{}};
    // lawMatch matches the whole law: here just a quantifier.
    const Law lone{forall(qv({"v", "x'"}), PV("P")), T};
    auto b = lawMatch(ctx, T, forall(qv({"w", "x'"}), PV("Q")), lone);
    ASSERT_TRUE(b);
    EXPECT_EQ(tlookup(b->qbinds, "x'"), qv({"x'"}));
    EXPECT_EQ(tlookup(b->qbinds, "v"), qv({"w"}));
    EXPECT_FALSE(lawMatch(ctx, T, forall(qv({"w", "y'"}), PV("Q")), lone));
    const Law listed{forall(qv({"x'"}, {"vs"}), PV("P")), T};
    b = lawMatch(ctx, T, forall(qv({"a", "b", "x'"}), PV("Q")), listed);
    ASSERT_TRUE(b);
    EXPECT_EQ(tlookup(b->qbinds, "vs"), qv({"a", "b"}));
    // Left to right, the replacement's quantifier over x and x' is bound to
    // those very names.
    const Law closure{eqv(PV("P"), forall(qv({"x", "x'"}), PV("P"))), T};
    const List<LawMatch> ms = subLawMatch(ctx, T, PV("Q"), closure);
    ASSERT_FALSE(ms.empty());
    for (const LawMatch& m : ms)
        if (m.mtype == MatchType::LEqv) {
            EXPECT_EQ(tlookup(m.binds.qbinds, "x"), qv({"x"}));
            EXPECT_EQ(tlookup(m.binds.qbinds, "x'"), qv({"x'"}));
        }
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

using namespace mtest;

// A law's variable of a type its terms fix (an integer here) paired with a
// target variable that the binding's values make a sequence or a set
// clashes; one that no value types, or types alike (a non-empty sequence
// for a sequence), does not.
TEST(LawMatch, TypeClashesOfPairedVariables) {
    const MatchContext ctx{};
    const Expr ell = Expr::Var{"ell"}, s = Expr::Var{"s"};
    const Type seqp = Type::Tseqp{Type::Tvar{"t"}};
    const Pred nonEmpty = Pred::TypeOf{Type::Tarb{}, ell, seqp};
    const List<std::pair<Name, Type>> intX{{"x", Type::Z{}}};
    const List<std::pair<Name, Type>> seqX{{"x", Type::Tseq{Type::Tvar{"u"}}}};
    struct Case {
        const char* what;
        List<std::pair<Name, Type>> law;
        Binding b;
        const char* clash;  // the target variable that clashes, or nullptr
    };
    const Case cases[] = {
        {"an integer for a non-empty sequence", intX, binds({{"P", Pred::Not{nonEmpty}}}, {}, {{"x", qv({"ell"})}}),
         "ell"},
        {"nothing types the target", intX, binds({{"P", eqP(ell, ell)}}, {}, {{"x", qv({"ell"})}}), nullptr},
        {"an integer for an integer", intX, binds({{"P", eqP(ell, Expr::Num{0})}}, {}, {{"x", qv({"ell"})}}), nullptr},
        {"a sequence for a non-empty one", seqX, binds({{"P", nonEmpty}}, {}, {{"x", qv({"ell"})}}), nullptr},
        {"a free variable holding a set", intX, binds({{"P", eqP(s, Expr::Set{{}})}}, {{"x", s}}, {}), "s"},
        {"a law fixing no type", {}, binds({{"P", Pred::Not{nonEmpty}}}, {}, {{"x", qv({"ell"})}}), nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<TypeClash> r = bindingTypeClash(ctx, c.law, c.b);
        ASSERT_EQ(r.has_value(), c.clash != nullptr) << c.what;
        if (!r) continue;
        EXPECT_EQ(r->lawVar, "x") << c.what;
        EXPECT_EQ(r->targetVar, c.clash) << c.what;
    }
}

}  // namespace
}  // namespace pel
