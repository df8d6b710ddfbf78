#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "engine/Focus.h"
#include "theories/ProofCompare.h"

#include "support/TermShorthands.h"

namespace pel {
namespace {

using namespace dsl;

using shorthand::var;
Pred obsB(const Expr& e) { return Pred::Obs{Type::B{}, e}; }
Pred sub1(const Pred& p, const Expr& e, const std::string& x) {
    return Pred::Sub{p, ESubst{0, {{x, e}}, {}}};
}
Expr plus1(const Expr& e) { return Expr::Bin{"+", 160, e, Expr::Num{1}}; }

// induction-Nat: P[0/x] /\ (forall n @ P[n/x] => P[n+1/x]) => (forall x | 0 <= x @ P)
Pred inductionNat(const std::string& x) {
    return pimp(pand(sub1(pP, Expr::Num{0}, x),
                     mkForall(QVars{{"n"}, {}}, pimp(sub1(pP, var("n"), x), sub1(pP, plus1(var("n")), x)))),
                Pred::Forall{QVars{{x}, {}}, obsB(Expr::Bin{"<=", 200, Expr::Num{0}, var(x)}), pP});
}

TEST(ReplaceQVar, InductionLawBecomesAnInstance) {
    EXPECT_EQ(replaceQVar("x", "k", inductionNat("x")), inductionNat("k"));
    // Nothing to rename: an equal predicate.
    EXPECT_EQ(replaceQVar("z", "k", inductionNat("x")), inductionNat("x"));
}

TEST(ReplaceQVar, RenamesFreeOccurrencesUnderTheQuantifier) {
    // forall n @ P(n) => P(n + 1)
    auto law = [](const std::string& n) {
        return mkForall(QVars{{n}, {}}, pimp(obsB(Expr::App{"P", var(n)}), obsB(Expr::App{"P", plus1(var(n))})));
    };
    EXPECT_EQ(replaceQVar("n", "k", law("n")), law("k"));
    // An inner binder of n keeps its own n.
    const Pred inner = mkForall(QVars{{"n"}, {}}, pand(obsB(var("n")), mkExists(QVars{{"n"}, {}}, obsB(var("n")))));
    EXPECT_EQ(replaceQVar("n", "k", inner),
              mkForall(QVars{{"k"}, {}}, pand(obsB(var("k")), mkExists(QVars{{"n"}, {}}, obsB(var("n"))))));
    // The new name already free, or bound by the same quantifier: unchanged.
    const Pred freeK = mkForall(QVars{{"n"}, {}}, pand(obsB(var("n")), obsB(var("k"))));
    EXPECT_EQ(replaceQVar("n", "k", freeK), freeK);
    const Pred bothBound = mkForall(QVars{{"k", "n"}, {}}, obsB(var("n")));
    EXPECT_EQ(replaceQVar("n", "k", bothBound), bothBound);
    // A capture under an inner binder of the new name: unchanged.
    const Pred capture = mkForall(QVars{{"n"}, {}}, mkExists(QVars{{"k"}, {}}, obsB(var("n"))));
    EXPECT_EQ(replaceQVar("n", "k", capture), capture);
    // Outside a quantifier of old only the listed places change.
    const Pred outside = pand(Pred::TypeOf{Type::Tarb{}, var("n"), Type::Z{}}, Pred{Pred::Not{obsB(var("n"))}});
    EXPECT_EQ(replaceQVar("n", "k", outside),
              pand(Pred::TypeOf{Type::Tarb{}, var("k"), Type::Z{}}, Pred{Pred::Not{obsB(var("n"))}}));
}

TEST(TestPredicate, FocusedExpressionOrReplacement) {
    const Pred whole = pand(pA, pB);
    EXPECT_EQ(getTestPredicate(whole), whole);
    const Pred o = Pred::Obs{Type::Z{}, Expr::Efocus{var("e"), {}}};
    EXPECT_EQ(getTestPredicate(o), (Pred::Obs{Type::Z{}, var("e")}));
    const Pred s = Pred::Sub{pA, setESFocus(1, ESubst{0, {{"x", var("y")}}, {}})};
    EXPECT_EQ(getTestPredicate(s), (Pred::Obs{Type::Tarb{}, var("y")}));
    // A marker without a focused replacement, as a saved predicate may hold:
    // the whole substitution, the marker taken out.
    const Pred s0 = Pred::Sub{pA, ESubst{0, {{"x", var("y")}}, {}}};
    for (std::int32_t m : {1, 7, -3}) {
        const Pred saved = Pred::Sub{pA, ESubst{m, {{"x", var("y")}}, {}}};
        EXPECT_EQ(getTestPredicate(saved), s0);
    }
    EXPECT_EQ(getTestPredicate(s0), s0);
    // Any other focus in the part is taken out: a Defd whose expression is
    // focused, a copy of an expression focus that a step left.
    const Expr ab = Expr::Bin{"+", 160, var("a"), var("b")};
    const Expr focusedB = Expr::Efocus{var("b"), EAncestors{EAncestor{ab, 2}}};
    EXPECT_EQ(getTestPredicate(Pred::Defd{Type::Z{}, focusedB}), (Pred::Defd{Type::Z{}, ab}));
    EXPECT_EQ(getTestPredicate(pand(pA, Pred::Obs{Type::Z{}, focusedB})), pand(pA, Pred::Obs{Type::Z{}, ab}));
}

TEST(AlphaCompare, BothWaysByMatching) {
    auto lawMatch = [](int, const MatchContext& m, const SideCond&, const Pred& t, const Law& l) {
        std::optional<Binding> r;
        if (auto o = pMatch(m, t, l.first)) r = o->binds;
        return r;
    };
    const MatchContext m{};
    const SideCond sc = SideCond::SCtrue{};
    EXPECT_TRUE(alphaEquiv(lawMatch, 0, m, sc, pand(pA, pB), pand(pC, pD)));
    EXPECT_FALSE(alphaEquiv(lawMatch, 0, m, sc, pand(pA, pB), pA));  // only one way
    EXPECT_TRUE(proofEquiv(lawMatch, 0, m, sc, setPFocus(pA), pA));
}

TEST(AlphaCompare, WithTheLawMatcher) {
    const MatchContext m{};
    const QVars xy{{"x", "y"}, {}}, yx{{"y", "x"}, {}};
    struct Case {
        const char* what;
        SideCond sc;
        Pred p1, p2;
        bool equiv;
    };
    const Case cases[] = {
        {"shape", SideCond::SCtrue{}, pand(pA, pB), pand(pC, pD), true},
        {"one way only", SideCond::SCtrue{}, pand(pA, pB), pA, false},
        {"bound name", SideCond::SCtrue{}, mkForall(qx, pA), mkForall(QVars{{"y"}, {}}, pA), true},
        {"bound list order", SideCond::SCtrue{}, mkForall(xy, pA), mkForall(yx, pA), true},
        {"quantifier kind", SideCond::SCtrue{}, mkForall(qx, pA), mkExists(qx, pA), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alphaEquiv(m, c.sc, c.p1, c.p2), c.equiv) << c.what;
        EXPECT_EQ(alphaEquiv(m, c.sc, c.p2, c.p1), c.equiv) << c.what;
        EXPECT_EQ(alphaCompare(m, c.sc, c.p1, c.p2).has_value(), c.equiv) << c.what;
    }
    const auto both = alphaCompare(m, SideCond::SCtrue{}, pand(pA, pB), pand(pC, pD));
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(tlookup(both->first.pbinds, "C"), std::optional<Pred>(pA));
    EXPECT_EQ(tlookup(both->second.pbinds, "A"), std::optional<Pred>(pC));
    EXPECT_TRUE(proofEquiv(m, SideCond::SCtrue{}, setPFocus(pand(pA, pB)), pand(pA, pB)));
    EXPECT_FALSE(proofEquiv(m, SideCond::SCtrue{}, setPFocus(pA), pand(pA, pB)));
}

}  // namespace
}  // namespace pel
