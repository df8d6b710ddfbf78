// Simplification, expansion of definitions and the scope test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Tables.h"
#include "engine/PredExpansion.h"
#include "engine/Simplify.h"
#include "engine/Tidy.h"
#include "syntax/Print.h"
#include "test_normal_util.h"

namespace pel {
namespace {

using namespace ntest;

struct SimpCase {
    std::string what;
    Pred in;
    Pred out;
};

void checkAll(const std::vector<SimpCase>& cases) {
    for (const SimpCase& c : cases) EXPECT_TRUE(samePred(predSimp(c.in), c.out)) << c.what;
}

// q simplifies to q1 in one pass.
const Pred q = andP({obsEqN("z", 2), tru()});
const Pred q1 = obsEqN("z", 2);
const Pred x1 = obsEqN("x", 1);
const Pred y1 = obsEqN("y", 1);

TEST(Simplify, Connectives) {
    checkAll({
        {"true observation dropped", andP({obsT(), q}), q1},
        {"false absorbs", andP({q, R(), fls()}), fls()},
        {"false observation absorbs", andP({q, R(), obsF()}), fls()},
        {"lone false", orP({fls()}), fls()},
        {"true absorbs a disjunction", orP({Q(), obsT(), R()}), tru()},
        {"no components left", andP({tru(), obsT()}), tru()},
        {"false antecedent stays", imp(fls(), q), imp(fls(), q1)},
        {"true consequent stays", imp(q, tru()), imp(q1, tru())},
        {"true antecedent", imp(obsT(), q), q1},
        {"false consequent", imp(q, obsF()), notP(q1)},
        {"one pass only", notP(notP(tru())), notP(fls())},
        {"equivalence with true", eqv(q, tru()), q1},
        {"equivalence with false", eqv(obsF(), q), notP(q1)},
        {"conditional", Pred::If{obsT(), q, R()}, q1},
        {"universal closure", Pred::Univ{andP({tru()})}, tru()},
        {"variable is defined", defd(V("x")), tru()},
        {"other definedness stays", defd(N(1)), defd(N(1))},
        {"substitution body only", sub(q, {{"x", N(1)}}), sub(q1, {{"x", N(1)}})},
        {"opaque forms untouched", Pred::NDC{q, q}, Pred::NDC{q, q}},
    });
}

TEST(Simplify, Quantifiers) {
    checkAll({
        {"unused variable goes", forall(qv({"x"}), y1), y1},
        {"used variables stay", forall(qv({"x", "y"}), andP({x1, q})), forall(qv({"x"}), andP({x1, q1}))},
        {"no variables at all", forall(qv({}), y1, R()), imp(R(), y1)},
        {"true body", forall(qv({"x"}), tru(), R()), tru()},
        {"false body", forall(qv({"x"}), obsF(), x1), forall(qv({"x"}), notP(x1))},
        {"false range", forall(qv({"x"}), x1, fls()), tru()},
        {"exists true body", exists(qv({"x"}), tru(), x1), exists(qv({"x"}), x1)},
        {"exists false range", exists(qv({"x"}), x1, fls()), fls()},
        {"exists unused", exists(qv({"x"}), y1), y1},
        {"exists1 unused variable", exists1(qv({"x"}), y1), fls()},
        {"exists1 true body", exists1(qv({"x"}), tru(), andP({x1, tru()})), exists1(qv({"x"}), x1)},
        {"exists1 of true", exists1(qv({"x"}), tru()), fls()},
        {"exists1 kept", exists1(qv({"x"}), x1), exists1(qv({"x"}), x1)},
    });
}

// A quantifier goes only where its body cannot mention the variable: a
// predicate variable, meta-variable or construct might; list variables stay.
TEST(Simplify, QuantifiersOverOpaqueBodiesStay) {
    const Pred forallA = forall(qv({"x"}), PV("A"));
    checkAll({
        {"forall over a predicate variable", eqv(forallA, PV("A")), eqv(forallA, PV("A"))},
        {"exists1 over a predicate variable", exists1(qv({"x"}), PV("A")), exists1(qv({"x"}), PV("A"))},
        {"expression meta-variable", exists(qv({"x", "y"}), obs(EV("e"))), exists(qv({"x", "y"}), obs(EV("e")))},
        {"construct", forall(qv({"x"}), asg("y", N(1))), forall(qv({"x"}), asg("y", N(1)))},
        {"list variables stay", forall(qv({"x"}, {"xs"}), y1), forall(qv({}, {"xs"}), y1)},
        {"only list variables", exists(qv({}, {"xs"}), y1), exists(qv({}, {"xs"}), y1)},
        {"predicate variable bound inside", forall(qv({"x"}), Pred::Ppabs{"A", PV("A")}),
         Pred::Ppabs{"A", PV("A")}},
    });
    EXPECT_EQ(simpDrop(PV("A"), qv({"y", "x", "y"})), (Names{"x", "y"}));
    EXPECT_EQ(simpDrop(andP({x1, obsEq("z", "w")}), qv({"w", "x", "y"})), (Names{"w", "x"}));
}

TEST(Simplify, ExpandDefinitions) {
    const Trie<Pred> defs = lbuild(TrieEntries<Pred>{{"P", andP({Q(), P()})}, {"Q", orP({R(), x1})}});
    const List<Trie<Pred>> tables{defs};
    const std::function<Pred(const Pred&)> same = [](const Pred& p) { return p; };
    // The inner P is not expanded again.
    EXPECT_TRUE(samePred(expandPred(same, tables, P()), andP({orP({R(), x1}), P()})));
    // The first table holding a name wins.
    const List<Trie<Pred>> two{lbuild(TrieEntries<Pred>{{"Q", y1}}), defs};
    EXPECT_TRUE(samePred(expandPred(same, two, notP(Q())), notP(y1)));
    // Names bound by predicate binders are left alone.
    const Pred bound = Pred::Pforall{Names{"P"}, andP({P(), Q()})};
    EXPECT_TRUE(samePred(expandPred(same, tables, bound), Pred::Pforall{Names{"P"}, andP({P(), orP({R(), x1})})}));
    EXPECT_TRUE(samePred(expandPred(same, tables, Pred::Ppabs{"Q", Q()}), Pred::Ppabs{"Q", Q()}));
    // A definition's names are the theory's: a binder of one is renamed
    // apart where the definition beneath uses it (R, which nothing defines),
    // and keeps its name where the expansion leaves none of it free.
    EXPECT_TRUE(samePred(expandPred(same, tables, Pred::Pforall{Names{"R"}, andP({Q(), R()})}),
                         Pred::Pforall{Names{"R0"}, andP({orP({R(), x1}), PV("R0")})}));
    EXPECT_TRUE(samePred(expandPred(same, tables, Pred::Pforall{Names{"Q"}, P()}),
                         Pred::Pforall{Names{"Q"}, andP({orP({R(), x1}), P()})}));
    // Bound around, a name is not expanded where p writes it; a definition
    // that uses it is, and reports it captured when it stays free.
    const PredExpansion around = expandPredAt(same, tables, andP({Q(), R()}), Names{"R"}, Names{});
    EXPECT_TRUE(samePred(around.pred, andP({orP({R(), x1}), R()})));
    EXPECT_EQ(around.captured, Names{"R"});
    const PredExpansion inside = expandPredAt(same, tables, andP({P(), Q()}), Names{"Q"}, Names{});
    EXPECT_TRUE(samePred(inside.pred, andP({andP({orP({R(), x1}), P()}), Q()}))) << predText(inside.pred);
    EXPECT_EQ(inside.captured, Names{});
    // A construct's elements are walked alike: the name written there is
    // expanded, and one a definition writes there is captured or renamed
    // apart.
    const Trie<Pred> jay = lbuild(TrieEntries<Pred>{{"C", seqc(tru(), R())}, {"D", seqc(Q(), tru())}});
    const List<Trie<Pred>> both{jay, defs};
    EXPECT_TRUE(samePred(expandPred(same, both, PV("D")), seqc(orP({R(), x1}), tru())));
    const PredExpansion inConstruct = expandPredAt(same, both, PV("C"), Names{"R"}, Names{});
    EXPECT_TRUE(samePred(inConstruct.pred, seqc(tru(), R())));
    EXPECT_EQ(inConstruct.captured, Names{"R"});
    EXPECT_TRUE(samePred(expandPred(same, both, Pred::Ppabs{"R", andP({PV("C"), R()})}),
                         Pred::Ppabs{"R0", andP({seqc(tru(), R()), PV("R0")})}));
    // A focus cannot be expanded.
    EXPECT_TRUE(samePred(expandPred(same, tables, andP({focused(P()), R()})),
                         andP({Pred::Papp{PV("Cannot-expand-pfocus"), focused(P())}, R()})));
    // Every definition is tidied before it is expanded, and so is the result.
    const std::function<Pred(const Pred&)> tidy = [](const Pred& p) { return predTidy(true, p); };
    EXPECT_TRUE(samePred(expandPred(tidy, tables, andP({R(), P()})), andP({orP({x1, R()}), P(), R()})));
}

TEST(Simplify, ScopeTestAndSkips) {
    EXPECT_TRUE(isFreeUnder(Names{"x"}, forall(qv({"x"}), x1)));
    EXPECT_FALSE(isFreeUnder(Names{"a", "y"}, y1));
    EXPECT_TRUE(isFreeUnder(Names{"x"}, P()));
    EXPECT_TRUE(oelem(V("x"), List<Pred>{P(), obs(V("x"))}));
    EXPECT_FALSE(oelem(V("y"), List<Pred>{P(), obs(V("x"))}));

    const Pred ox = obs(V("x")), oy = obs(V("y"));
    EXPECT_EQ(skipOvar("x", List<Pred>{ox, ox, oy, oy, ox, P(), P(), Q(), P()}), (List<Pred>{oy, ox, P(), Q(), P()}));
    EXPECT_EQ(skipPvar("P", List<Pred>{P(), Q(), Q(), ox, ox}), (List<Pred>{Q(), ox}));
    EXPECT_EQ(skipPvar("P", List<Pred>{}), List<Pred>{});
}

TEST(Simplify, DeepTermsDoNotExhaustTheStack) {
    Pred p = x1;
    for (int i = 0; i < kMaxTermDepth; ++i) {
        switch (i % 5) {
            case 0: p = andP({p, tru()}); break;
            case 1: p = forall(qv({"x", "v" + std::to_string(i)}), p); break;
            case 2: p = notP(p); break;
            case 3: p = imp(obsT(), p); break;
            case 4: p = orP({fls(), p, R()}); break;
        }
    }
    const Pred s = predSimp(p);
    EXPECT_FALSE(samePred(s, p));
    // Deep definition chains expand too.
    std::vector<std::pair<std::string, Pred>> chain;
    for (int i = 0; i < kMaxTermDepth; ++i) chain.emplace_back("D" + std::to_string(i), notP(PV("D" + std::to_string(i + 1))));
    const std::function<Pred(const Pred&)> same = [](const Pred& x) { return x; };
    const Pred e = expandPred(same, List<Trie<Pred>>{lbuild(TrieEntries<Pred>(chain))}, PV("D0"));
    EXPECT_TRUE(e.is<Pred::Not>());
}

}  // namespace
}  // namespace pel
