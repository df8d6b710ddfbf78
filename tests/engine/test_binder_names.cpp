// The names of the binders a law writes or drops: fresh names, what a new
// binder keeps apart from, dropped binders, and a construct's definition
// expanded with its own binders kept apart, and binders whose names the law
// writes as they are (abstractions, predicate binders).
#include "engine/BinderNames.h"

#include <gtest/gtest.h>

#include "engine/ConstructExpansion.h"
#include "engine/DSL.h"
#include "engine/FVSet.h"
#include "engine/FreeVars.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

const SCNF noCond = normaliseSC(scTrue);

Holdings listed(Names ns) { return Holdings{std::move(ns), {}}; }

TEST(BinderNames, FreshNames) {
    EXPECT_EQ(freshBinderName("x", listed({})), "x");
    EXPECT_EQ(freshBinderName("x", listed({"x"})), "x0");
    EXPECT_EQ(freshBinderName("x", listed({"x", "x0", "y"})), "x1");
    EXPECT_EQ(freshBinderName("okm", listed({"okm"})), "okm0");
    // A meta-variable that may hold any name but m and x0.
    const Holdings open{Names{"x"}, {Names{"m", "x0"}}};
    EXPECT_EQ(freshBinderName("x", open), "m");
    EXPECT_EQ(freshBinderName("m", open), "m");
    EXPECT_EQ(freshBinderName("x", Holdings{Names{}, {Names{}}}), std::nullopt);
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
    // m free in the operand: the expansion's own binder is renamed, so m
    // stays free in the construct.
    const Pred comp = dsl::pseqc(eqP(V("x'"), V("m")), eqP(V("x"), N(1)));
    const std::optional<Pred> e = ldefsMatch(c, comp, *tslookup(c.langDefns, ";"));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->as<Pred::Exists>().qs, qv({"m0"}));
    EXPECT_NE(showFVSet(predFVSet(c, comp)).find('m'), std::string::npos) << showFVSet(predFVSet(c, comp));
    EXPECT_TRUE(valueVariables(c, noCond, comp).mayHold("m"));
    // A meta-variable operand is not relieved of the definition's binder:
    // Q may hold whatever name that binder took.
    const Holdings withQ = valueVariables(c, noCond, dsl::pseqc(eqP(V("x'"), V("m")), PV("Q")));
    EXPECT_TRUE(withQ.mayHold("m0"));
    EXPECT_TRUE(withQ.mayHold("m"));
    // Nor does a construct hide what its meta-variables may hold; a closure
    // binds every variable of its body, its meta-variables' too.
    EXPECT_TRUE(valueVariables(c, noCond, dsl::pseqc(PV("Q"), eqP(V("x"), N(1)))).mayHold("k"));
    EXPECT_FALSE(valueVariables(c, normaliseSC(notinP("Q", Names{"k"})), dsl::pseqc(PV("Q"), eqP(V("x"), N(1))))
                     .mayHold("k"));
    EXPECT_FALSE(valueVariables(c, noCond, Pred::Univ{PV("Q")}).mayHold("k"));
}

TEST(BinderNames, WhatANewBinderAvoids) {
    const MatchContext c = seqContext();
    // s bound to {x} (free x), a binder paired with w, the declared x, and
    // the replacement's own free y.
    Binding b;
    b.ebinds = tupdate("s", Expr(Expr::Set{List<Expr>{V("z")}}), Trie<Expr>{});
    b.qbinds = tupdate("v", qv({"w"}), Trie<QVars>{});
    const Pred r = exists(qv({"n"}), andP({eqP(V("n"), V("s")), eqP(V("y"), N(0))}));
    const Holdings h = binderAvoidance(c, noCond, b, r);
    EXPECT_EQ(h.names, (Names{"w", "x", "y", "z"}));
    EXPECT_TRUE(h.anyBut.empty());
    // A meta-variable of the goal may hold any name its condition does not
    // rule out.
    b.pbinds = tupdate("A", PV("G"), Trie<Pred>{});
    EXPECT_TRUE(binderAvoidance(c, noCond, b, andP({PV("A"), r})).mayHold("n"));
    const Holdings notN = binderAvoidance(c, normaliseSC(notinP("G", Names{"n"})), b, andP({PV("A"), r}));
    EXPECT_FALSE(notN.mayHold("n"));
    EXPECT_TRUE(notN.mayHold("k"));
    const Holdings onlyK = binderAvoidance(c, normaliseSC(freeP("G", Names{"k"})), b, andP({PV("A"), r}));
    EXPECT_EQ(onlyK.names, (Names{"k", "w", "x", "y", "z"}));
    EXPECT_FALSE(onlyK.mayHold("n"));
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
    // A meta-variable of the goal may hold w, unless its condition says not.
    b.pbinds = tupdate("A", PV("G"), Trie<Pred>{});
    EXPECT_FALSE(keepsBoundVariables(c, noCond, pattern, PV("A"), b));
    EXPECT_TRUE(keepsBoundVariables(c, normaliseSC(notinP("G", Names{"w"})), pattern, PV("A"), b));
}

// A whole law matched at once (replacement TRUE): a meta-variable written
// both inside and outside the binder must not hold what the binder stands
// for; one written inside alone may.
TEST(BinderNames, WholeLawBinders) {
    const MatchContext c = seqContext();
    const Pred whole = Pred::Eqv{PV("A"), forall(qv({"v"}), PV("A"))};
    Binding b;
    b.qbinds = tupdate("v", qv({"w"}), Trie<QVars>{});
    b.pbinds = tupdate("A", eqP(V("w"), N(1)), Trie<Pred>{});
    EXPECT_FALSE(keepsBoundVariables(c, noCond, whole, Pred::TRUE{}, b));
    EXPECT_TRUE(keepsBoundVariables(c, noCond, forall(qv({"v"}), PV("A")), Pred::TRUE{}, b));
    b.pbinds = tupdate("A", eqP(V("u"), N(1)), Trie<Pred>{});
    EXPECT_TRUE(keepsBoundVariables(c, noCond, whole, Pred::TRUE{}, b));
    // Pairing no binder, nothing is looked at.
    b.qbinds = Trie<QVars>{};
    b.pbinds = tupdate("A", eqP(V("w"), N(1)), Trie<Pred>{});
    EXPECT_TRUE(keepsBoundVariables(c, noCond, whole, Pred::TRUE{}, b));
}

// Binders whose names the law writes as they are. An abstraction's
// variable is the focus's own name: checked as a quantifier's. A predicate
// variable's binder reaches into no meta-variable, so none under it may
// hold the variable, inside alone or not, and its own variable holds
// exactly itself (a second-order quantifier: the variable it met).
TEST(BinderNames, NamedBinders) {
    const MatchContext c = seqContext();
    auto pb = [](std::initializer_list<std::pair<Name, Pred>> es) {
        Trie<Pred> t;
        for (const auto& [k, v] : es) t = tupdate(k, v, t);
        return t;
    };
    auto holds = [&](const Pred& pattern, const Pred& repl, const Binding& b) {
        return keepsBoundVariables(c, noCond, pattern, repl, b);
    };
    const Pred q = PV("Q");
    const Pred app = Pred::Papp{Pred::Ppabs{"Q", PV("X")}, Pred::FALSE{}};
    Binding b;
    for (const Pred& x : {q, Pred(Pred::And{List<Pred>{PV("R"), q}}), Pred(Pred::Not{q})}) {
        b.pbinds = pb({{"X", x}});
        EXPECT_FALSE(holds(app, PV("X"), b));                       // inside and outside
        EXPECT_FALSE(holds(PV("X"), app, b));                       // the binder the replacement writes
        EXPECT_FALSE(holds(Pred::Eqv{app, app}, Pred::TRUE{}, b));  // inside alone
    }
    for (const Pred& x : {PV("R"), Pred(Pred::Ppabs{"Q", q}), Pred(Pred::Pforall{Names{"Q"}, q})}) {
        b.pbinds = pb({{"X", x}});
        EXPECT_TRUE(holds(app, PV("X"), b));
    }
    // The abstraction's own variable: itself only.
    const Pred own = Pred::Papp{Pred::Ppabs{"Q", q}, PV("A")};
    b.pbinds = pb({{"Q", q}, {"A", PV("R")}});
    EXPECT_TRUE(holds(own, PV("A"), b));
    b.pbinds = pb({{"Q", PV("R")}, {"A", PV("R")}});
    EXPECT_FALSE(holds(own, PV("A"), b));

    // Pforall Q @ X met Pforall P @ ...: X may not hold P; Q holds P.
    const Pred all = Pred::Pforall{Names{"Q"}, Pred::And{List<Pred>{q, PV("X")}}};
    b.pbinds = pb({{"Q", PV("P")}, {"X", PV("P")}});
    EXPECT_FALSE(holds(all, PV("X"), b));
    b.pbinds = pb({{"Q", PV("P")}, {"X", PV("Q")}});
    EXPECT_TRUE(holds(all, PV("X"), b));
    const Pred setc = Pred::Psetc{Names{"Q"}, PV("X"), q};
    b.pbinds = pb({{"Q", PV("P")}, {"X", PV("P")}});
    EXPECT_FALSE(holds(setc, Pred::TRUE{}, b));

    // A predicate substitution binds its names in the substituted term, not
    // in the replacements; an expression value may hold Q in a predicate.
    const Pred psub = Pred::Psub{PV("X"), PSubst{0, List<std::pair<Name, Pred>>{{"Q", PV("Y")}}, {}}};
    b.pbinds = pb({{"X", q}, {"Y", q}});
    EXPECT_FALSE(holds(PV("X"), psub, b));
    b.pbinds = pb({{"X", PV("R")}, {"Y", q}});
    EXPECT_TRUE(holds(PV("X"), psub, b));
    Binding e;
    e.ebinds = tupdate("E", Expr(Expr::Setc{qv({"v"}), q, V("v")}), Trie<Expr>{});
    EXPECT_FALSE(holds(Pred::Papp{Pred::Ppabs{"Q", Pred::Obs{Type::B{}, Expr::Evar{"E"}}}, Pred::TRUE{}},
                       Pred::Obs{Type::B{}, Expr::Evar{"E"}}, e));

    // !\ v @ A: A written outside too may not hold v.
    const Pred abs = Pred::Papp{Pred::Peabs{"v", PV("A")}, Pred::Obs{Type::Z{}, N(1)}};
    b = Binding{};
    b.pbinds = pb({{"A", eqP(V("v"), N(1))}});
    EXPECT_FALSE(holds(abs, PV("A"), b));
    EXPECT_TRUE(holds(abs, Pred::TRUE{}, b));
    b.pbinds = pb({{"A", eqP(V("u"), N(1))}});
    EXPECT_TRUE(holds(abs, PV("A"), b));

    EXPECT_TRUE(hasNamedBinders(app));
    EXPECT_TRUE(hasNamedBinders(abs));
    EXPECT_FALSE(hasNamedBinders(forall(qv({"v"}), PV("A"))));
}

}  // namespace
}  // namespace pel
