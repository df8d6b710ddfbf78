// Candidate uses of a law, match ranks, and applying a match.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Focus.h"
#include "engine/Manipulation.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

// A matching function that accepts exactly the patterns equal to one of
// the given predicates and records the targets it was shown.
struct Accept {
    // Compared by equality with the first part of the law handed in. subMatch passes the part
    // being tried as that law, so listing only B for the law A => B yields just the consequent
    // match.
    std::vector<Pred> ok;
    // Borrowed from the caller, which must keep the vector alive. The pointer lets the const call
    // operator record targets, and lets the caller read them after the function object has been
    // passed on.
    std::vector<Pred>* seen;
    std::optional<int> operator()(int, int, int, const Pred& t, const Law& law) const {
        seen->push_back(t);
        for (const Pred& p : ok)
            if (p == law.first) return 1;
        return std::nullopt;
    }
};

// Reduces the result of subMatch to its match kinds, in the order produced. The target defaults to
// TRUE because Accept decides by the law part alone and merely records the target.
std::vector<MatchType> kinds(const Law& law, std::vector<Pred> ok, const Pred& target = tru()) {
    std::vector<Pred> seen;
    std::vector<MatchType> out;
    for (const auto& [mt, r, repl] : subMatch(Accept{std::move(ok), &seen}, 0, 0, 0, target, law))
        out.push_back(mt);
    return out;
}

TEST(Candidates, KindsAndOrder) {
    const Pred A = andP({PV("A"), PV("C")}), B = orP({PV("B"), PV("C")});
    const Type t = Type::Z{};
    const Pred eqLaw = Pred::Obs{Type::Tprod{List<Type>{t, t}}, eq(plus(EV("e"), N(0)), EV("f"))};
    const Pred eqLaw2 = Pred::Obs{Type::Tprod{List<Type>{t, t}}, eq(EV("e"), plus(EV("f"), N(0)))};
    // Three component types stand over an equality with two sides. The sides then get no types of
    // their own, so the whole law is the one candidate even though both sides would be accepted.
    const Pred eqLaw3 = Pred::Obs{Type::Tprod{List<Type>{t, t, t}}, eq(EV("e"), plus(EV("f"), N(0)))};
    struct Case {
        Pred law;
        std::vector<Pred> ok;
        std::vector<MatchType> want;
    };
    using M = MatchType;
    // A right-hand side that is a bare variable, such as P or f, is reported as TREqv instead of
    // REqv. A bare left-hand side, as in eqLaw2, is not offered at all when only the right is
    // accepted.
    const std::vector<Case> cases = {
        {eqv(A, B), {eqv(A, B), A, B}, {M::All, M::LEqv, M::REqv}},
        {eqv(A, PV("P")), {eqv(A, PV("P")), A, PV("P")}, {M::All, M::LEqv, M::TREqv}},
        {imp(A, B), {imp(A, B), A, B}, {M::All, M::Ante, M::Cnsq}},
        {imp(A, B), {B}, {M::Cnsq}},
        {eqLaw, {eqLaw, Pred::Obs{t, plus(EV("e"), N(0))}, Pred::Obs{t, EV("f")}}, {M::All, M::LEqv, M::TREqv}},
        {eqLaw2, {Pred::Obs{t, plus(EV("f"), N(0))}}, {M::REqv}},
        {eqLaw3, {eqLaw3, Pred::Obs{t, EV("e")}, Pred::Obs{t, plus(EV("f"), N(0))}}, {M::All}},
        {A, {A}, {M::All}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(kinds(Law{cases[i].law, scTrue}, cases[i].ok), cases[i].want) << "case " << i;
}

TEST(Candidates, ReplacementsAndTargets) {
    const Pred a = PV("a"), c = PV("c");
    std::vector<Pred> seen;
    const Pred target = forall(qv({"x"}), PV("Q"), PV("R"));
    auto rs = subMatch(Accept{{imp(a, c), a, c}, &seen}, 0, 0, 0, target, Law{imp(a, c), scTrue});
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(std::get<2>(rs[0]), List<Pred>{tru()});
    EXPECT_EQ(std::get<2>(rs[1]), List<Pred>{andP({a, c})});
    EXPECT_EQ(std::get<2>(rs[2]), List<Pred>{orP({c, a})});
    // All sees the target without its outer quantifier (range r: Imp(r, body)).
    EXPECT_EQ(seen[0], imp(PV("R"), PV("Q")));
    // The antecedent match gets the target with its quantifier still in place, unlike the
    // whole-law match before it.
    EXPECT_EQ(seen[1], target);
    // An expression focus directly inside an observation is removed.
    seen.clear();
    const Pred ef = Pred::Obs{Type::Z{}, Expr::Efocus{V("x"), {}}};
    (void)subMatch(Accept{{}, &seen}, 0, 0, 0, ef, Law{a, scTrue});
    EXPECT_EQ(seen[0], (Pred::Obs{Type::Z{}, V("x")}));
}

LawMatch lm(MatchType t, List<Pred> repl) { return LawMatch{t, nullBinds, std::move(repl)}; }

TEST(Ranks, WorkedValuesAndNames) {
    // a ==> b weighs 3 + 2 + 2 = 7.
    const Pred seven = imp(PV("a"), PV("b"));
    // Asserted first because the ranks below are multiples of this 7: doubled and negated for LEqv
    // (-14), fifty times and negated for TREqv (-350).
    ASSERT_EQ(predRank(seven), 7);
    EXPECT_EQ(matchRank(lm(MatchType::All, {tru()})), 0);
    EXPECT_EQ(matchRank(lm(MatchType::LEqv, {seven})), -14);
    EXPECT_EQ(matchRank(lm(MatchType::TREqv, {seven})), -350);
    EXPECT_EQ(matchRank(lm(MatchType::LEqv, {})), 0);
    struct N {
        std::string name;
        Rank want;
    };
    for (const N& n : std::vector<N>{{"DEF-x", -1}, {"DODGE", -1}, {"DOD-y", -1}, {"DE", -14}, {"DEx", -14}, {"", -14}})
        EXPECT_EQ(rankAndLabel(n.name, lm(MatchType::LEqv, {seven})).rank, n.want) << n.name;
    // No signed overflow: saturated at the bounds.
    EXPECT_EQ(typeRank(MatchType::TREqv, std::numeric_limits<Rank>::max()), std::numeric_limits<Rank>::max());
    // The extremes keep their sign here, so the negation in the ranks above does not come from
    // typeRank.
    EXPECT_EQ(typeRank(MatchType::LEqv, std::numeric_limits<Rank>::min()), std::numeric_limits<Rank>::min());
}

RankedMatch rm(Binding b, List<Pred> repl) { return RankedMatch{0, LawMatch{MatchType::LEqv, std::move(b), std::move(repl)}, "L"}; }

TEST(Apply, MatchReplace) {
    const Binding b = bindE("e", V("y"));
    const Pred r = Pred::Obs{Type::Z{}, EV("e")};
    const Pred efoc = Pred::Obs{Type::B{}, Expr::Efocus{V("x"), {}}};
    // The expression focus survives the replacement: e is bound to y, the observation takes the
    // law's type Z, and the focus then wraps y in place of x.
    EXPECT_EQ(matchReplace(efoc, rm(b, {r})), (Pred::Obs{Type::Z{}, Expr::Efocus{V("y"), {}}}));
    // An unbound replacement variable is built as "?" + its name.
    EXPECT_EQ(matchReplace(efoc, rm(b, {PV("Q")})), PV("?Q"));
    EXPECT_EQ(matchReplace(PV("A"), rm(b, {tru()})), tru());
    EXPECT_EQ(matchReplace(PV("A"), rm(b, {})), PV("A"));
    const Pred s0 = sub(PV("A"), sb1("x", V("z")));
    // With marker 0 no replacement of the substitution is focused, so the whole Sub gives way to
    // the instance.
    EXPECT_EQ(matchReplace(s0, rm(b, {r})), (Pred::Obs{Type::Z{}, V("y")}));
    ESubst marked = sb1("x", Expr::Efocus{V("z"), {}});
    marked.focus = 1;
    const Pred s1 = sub(PV("A"), marked);
    // With marker 1 the focus is an expression. A predicate variable has no expression to put
    // there, so the match leaves the target as it was.
    EXPECT_EQ(matchReplace(s1, rm(b, {PV("Q")})), s1);
    EXPECT_EQ(matchReplace(s1, rm(b, {r})), sub(PV("A"), repSFocus(V("y"), marked)));
}

TEST(Apply, ExistentialWitness) {
    const Pred P = eqP(V("x"), V("y"));
    const Pred gt = obs(Expr::Bin{">", 5, V("x"), N(0)});
    const ESubst w = sb1("x", V("e"));
    const Pred e1 = exists(qv({"x", "y"}), P);
    // The witness replaces x, y stays quantified, and the original predicate is kept as the second
    // disjunct.
    EXPECT_EQ(existentialWitness(scTrue, w, e1), orP({exists(qv({"y"}), eqP(V("e"), V("y"))), e1}));
    const Pred e2 = exists(qv({"x"}), P, gt);
    // A range is instantiated too, and stands before the body: x > 0 becomes e > 0, conjoined with
    // e = y.
    EXPECT_EQ(existentialWitness(scTrue, w, e2),
              orP({andP({obs(Expr::Bin{">", 5, V("e"), N(0)}), eqP(V("e"), V("y"))}), e2}));
    const Pred e3 = exists(qv({"x"}, {"xs"}), P);
    EXPECT_EQ(existentialWitness(scTrue, w, e3), orP({eqP(V("e"), V("y")), e3}));
    // A predicate that is not an existential comes back unchanged.
    EXPECT_EQ(existentialWitness(scTrue, w, P), P);
    EXPECT_EQ(remSubVars(Names{"x"}, Names{"x", "y", "z"}), qv({"y", "z"}));
}

}  // namespace
}  // namespace pel
