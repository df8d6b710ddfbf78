// The user-facing entries are total: every form of predicate, expression and
// side condition, focus nodes included, goes through them without a stop.
#include <gtest/gtest.h>

#include "engine/Manipulation.h"
#include "test_manip_util.h"
#include "tests/core/test_terms_util.h"

namespace pel {
namespace {

using namespace mtest;

// Runs the manipulation entry points over combinations of sample predicates, side conditions,
// renamings, substitutions and positions. The two builder functions supply the predicates and side
// conditions, and the test loops over them in nested fashion. Results are counted but not
// inspected, so the test shows that the calls return, not that their answers are right.
std::vector<Pred> everyPred() {
    std::vector<Pred> ps = testterms::samplePreds();
    const Pred pf = Pred::Pfocus{FocusCtxt{}, PV("A"), {}};
    ps.push_back(pf);
    ps.push_back(andP({pf, obs(Expr::Efocus{V("x"), {}})}));
    for (const Expr& e : testterms::sampleExprs()) ps.push_back(obs(e));
    // Each form also under binders of every kind.
    const std::size_t n = ps.size();
    // The bound is the size taken before the loop, because the body appends four entries per pass;
    // testing ps.size() here would never end.
    for (std::size_t i = 0; i < n; ++i) {
        ps.push_back(forall(qv({"x"}, {"xs"}), ps[i]));
        ps.push_back(exists(qv({"x", "y"}), ps[i], ps[i]));
        ps.push_back(Pred::Peabs{"x", ps[i]});
        ps.push_back(obs(Expr::Setc{qv({"y"}), ps[i], V("y")}));
    }
    return ps;
}

std::vector<SideCond> everySideCond() {
    return {scTrue,
            scAnd({}),
            condP("A"),
            SideCond::SCisCond{MType::TypeM, "T"},
            notinP("A", {"x", "y"}),
            notinE("e", {}),
            freeP("A", {"x"}),
            coverE("e", {"x"}),
            SideCond::SCcoverTheFreeOf{MType::PredM, {}, "P"},
            scAnd({scAnd({notinP("A", {"x"}), scTrue}), freeP("A", {"x"}), condP("Q")})};
}

TEST(ManipTotal, EveryFormGoesThrough) {
    // Besides plain renamings there is a swap of x and y, and a list that names x twice with
    // different targets.
    const std::vector<RenSubst> renamings = {
        RenSubst{}, RenSubst{0, {{"x", "z"}}, {}}, RenSubst{0, {{"x", "y"}, {"y", "x"}}, {}},
        RenSubst{0, {}, {{"xs", "ys"}}}, RenSubst{0, {{"x", "x"}, {"x", "y"}}, {}}};
    const std::vector<ESubst> substs = {esub({}), esub({{"x", V("y")}}, {{"xs", V("x")}}),
                                        esub({{"", N(1)}, {"x'", EV("e")}})};
    // Includes the empty path, a zero and a negative index.
    const std::vector<Positions> positions = {{}, {1}, {3, 1}, {0, -1, 2}, {2, 2, 9}};
    std::size_t n = 0;
    auto done = [&](const Pred&) { ++n; };
    for (const SideCond& sc : everySideCond()) {
        (void)normaliseSC(sc);
        (void)partitionSC(sc);
        for (const Pred& p : everyPred()) {
            for (const ESubst& s : substs) done(predOSub(sc, s, p));
            for (const RenSubst& r : renamings) done(predASub(sc, r, p));
            // Wraps p in an abstraction applied to an argument, so there is a redex at the top
            // whatever form p has.
            done(predBetaReduce(sc, Pred::Papp{Pred::Peabs{"x", p}, obs(V("z"))}));
            done(predBetaReduce(sc, Pred::Papp{Pred::Ppabs{"A", p}, eqP(V("x"), V("y"))}));
            done(predBetaReduce(sc, p));
        }
    }
    // Splitting takes no side condition, so this loop stands outside the one over sc.
    for (const Pred& p : everyPred())
        for (const Positions& ps : positions) done(indicesSplitPred(ps, p));
    EXPECT_GT(n, 0u);
}

}  // namespace
}  // namespace pel
