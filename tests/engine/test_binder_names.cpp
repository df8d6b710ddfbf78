// The names of the binders a law writes or drops: fresh names, what a new
// binder keeps apart from, dropped binders, and a construct's definition
// expanded with its own binders kept apart.
#include "engine/BinderNames.h"

#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "engine/FVSet.h"
#include "engine/FreeVars.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

const SCNF noCond = normaliseSC(scTrue);

TEST(BinderNames, FreshNames) {
    EXPECT_EQ(freshBinderName("x", Names{}), "x");
    EXPECT_EQ(freshBinderName("x", Names{"x"}), "x0");
    EXPECT_EQ(freshBinderName("x", Names{"x", "x0", "y"}), "x1");
    EXPECT_EQ(freshBinderName("okm", Names{"okm"}), "okm0");
}

// A context whose construct ";" is P ; Q == exists m @ P[m//x'] /\ Q[m//x].
MatchContext seqContext() {
    const Pred def = exists(qv({"m"}), andP({sub(PV("P"), sb1("x'", V("m"))), sub(PV("Q"), sb1("x", V("m")))}));
    MatchContext c;
    c.langDefns = List<Trie<LangDefns>>{tupdate(";", LangDefns{{dsl::pseqc(PV("P"), PV("Q")), def}}, Trie<LangDefns>{})};
    c.knownObs = List<Trie<Type>>{tupdate("x", Type(Type::Z{}), Trie<Type>{})};
    return c;
}

TEST(BinderNames, AConstructsDefinitionKeepsItsBindersApart) {
    const MatchContext c = seqContext();
    // m free in the operand stays free through the definition.
    const Pred comp = dsl::pseqc(eqP(V("x'"), V("m")), eqP(V("x"), N(1)));
    EXPECT_EQ(valueVariables(c, noCond, comp), (Names{"m"}));
}

TEST(BinderNames, WhatANewBinderAvoids) {
    const MatchContext c = seqContext();
    // s bound to {x} (free x), a binder paired with w, the declared x, and
    // the replacement's own free y.
    Binding b;
    b.ebinds = tupdate("s", Expr(Expr::Set{List<Expr>{V("z")}}), Trie<Expr>{});
    b.qbinds = tupdate("v", qv({"w"}), Trie<QVars>{});
    const Pred r = exists(qv({"n"}), andP({eqP(V("n"), V("s")), eqP(V("y"), N(0))}));
    EXPECT_EQ(binderAvoidance(c, noCond, b, r), (Names{"w", "x", "y", "z"}));
    // A meta-variable of the goal names only what the goal's condition lists.
    b.pbinds = tupdate("A", PV("G"), Trie<Pred>{});
    EXPECT_EQ(binderAvoidance(c, noCond, b, andP({PV("A"), r})), (Names{"w", "x", "y", "z"}));
    const SCNF gk = normaliseSC(freeP("G", Names{"k"}));
    EXPECT_EQ(binderAvoidance(c, gk, b, andP({PV("A"), r})),
              (Names{"k", "w", "x", "y", "z"}));
}

TEST(BinderNames, DroppedBinders) {
    const MatchContext c = seqContext();
    // (forall v @ A) == A: A must not hold the variable v stands for.
    const Pred pattern = forall(qv({"v"}), PV("A"));
    Binding b;
    b.qbinds = tupdate("v", qv({"w"}), Trie<QVars>{});
    b.pbinds = tupdate("A", eqP(V("w"), N(1)), Trie<Pred>{});
    EXPECT_FALSE(keepsBoundVariables(c, noCond, pattern, PV("A"), b));
    // Inside a binder of v, or under a substitution of v, it is kept.
    EXPECT_TRUE(keepsBoundVariables(c, noCond, pattern, exists(qv({"v"}), PV("A")), b));
    EXPECT_TRUE(keepsBoundVariables(c, noCond, pattern, sub(PV("A"), sb1("v", N(0))), b));
    EXPECT_TRUE(keepsBoundVariables(c, noCond, pattern, Pred::Univ{PV("A")}, b));
    // A value without w is free to go.
    b.pbinds = tupdate("A", eqP(V("u"), N(1)), Trie<Pred>{});
    EXPECT_TRUE(keepsBoundVariables(c, noCond, pattern, PV("A"), b));
}

}  // namespace
}  // namespace pel
