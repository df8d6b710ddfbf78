// Predicate-variable substitution, renaming of bound variables and beta
// reduction.
#include "engine/SecondOrder.h"

#include <gtest/gtest.h>

#include "engine/DSL.h"
#include "engine/FreeVars.h"
#include "engine/Split.h"
#include "syntax/Print.h"
#include "test_manip_util.h"

namespace pel {
namespace {

using namespace mtest;

PSubst psb1(const Name& v, const Pred& q) { return PSubst{0, List<std::pair<Name, Pred>>{{v, q}}, {}}; }
Pred comp(const Pred& a, const Pred& b) { return dsl::pseqc(a, b); }
// A construct "V := E" over a variable and an expression.
Pred assign(const Name& v, const Expr& e) {
    return Pred::Lang{"asg", 1, List<LElem>{LElem::LVar{v}, LElem::LExpr{e}},
                      List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{":="}, SynSpec::SSNull{}}};
}

RenSubst ren(std::initializer_list<std::pair<Name, Name>> vs, std::initializer_list<std::pair<Name, Name>> ls = {}) {
    return RenSubst{0, List<std::pair<Name, Name>>(vs), List<std::pair<Name, Name>>(ls)};
}

TEST(PredPSub, Replacement) {
    const Pred r = andP({PV("R1"), PV("R2")}), P = PV("P"), Q = PV("Q");
    struct Row {
        const char* what;
        Pred in, out;
    } rows[] = {
        {"the variable", P, r},
        {"another variable", Q, Q},
        {"connectives", imp(P, notP(Q)), imp(r, notP(Q))},
        {"and via mkAnd", Pred::And{{P}}, r},
        {"inside an observation's condition", obs(Expr::Cond{P, N(1), N(2)}), obs(Expr::Cond{r, N(1), N(2)})},
        {"quantifier without clash", forall(qv({"x"}), P), forall(qv({"x"}), r)},
        {"Univ", Pred::Univ{P}, Pred::Univ{r}},
        {"Sub: its expressions too", sub(P, sb1("x", Expr::Cond{P, N(1), N(2)})),
         sub(r, sb1("x", Expr::Cond{r, N(1), N(2)}))},
        {"Pforall binding P", Pred::Pforall{Names{"P"}, P}, Pred::Pforall{Names{"P"}, P}},
        {"Pforall binding Q", Pred::Pforall{Names{"Q"}, P}, Pred::Pforall{Names{"Q"}, r}},
        {"Psetc binding P", Pred::Psetc{Names{"P"}, P, P}, Pred::Psetc{Names{"P"}, P, P}},
        {"Ppabs binding P", Pred::Ppabs{"P", P}, Pred::Ppabs{"P", P}},
        {"Peabs", Pred::Peabs{"v", P}, Pred::Peabs{"v", r}},
        {"Pset", Pred::Pset{{P, Q}}, Pred::Pset{{r, Q}}},
        {"NDC", Pred::NDC{P, Q}, Pred::NDC{r, Q}},
        {"RfdBy", Pred::RfdBy{Q, P}, Pred::RfdBy{Q, r}},
        {"Psub over other names, body and replacements", Pred::Psub{P, psb1("Q", P)}, Pred::Psub{r, psb1("Q", r)}},
        {"Psub substituting P: only its replacements", Pred::Psub{P, psb1("P", andP({P, Q}))},
         Pred::Psub{P, psb1("P", andP({r, Q}))}},
        {"construct", comp(P, Q), comp(r, Q)},
        {"Perror", Pred::Perror{"P"}, Pred::Perror{"P"}},
    };
    for (const auto& row : rows) EXPECT_EQ(predPSub(r, "P", row.in), row.out) << row.what;
    // Ppabs over a free variable of r: renamed to the first free "n" name.
    const Pred rq = andP({Q, PV("n0")});
    EXPECT_EQ(predPSub(rq, "P", Pred::Ppabs{"Q", andP({Q, P})}), Pred(Pred::Ppabs{"n1", andP({PV("n1"), rq})}));
    // Focus nodes meet their markers.
    const Pred pf = Pred::Pfocus{FocusCtxt{}, P, {}};
    EXPECT_EQ(predPSub(r, "P", pf), errPMrk("exprPSub-of-Pfocus", pf));
    const Expr ef = Expr::Efocus{V("x"), {}};
    EXPECT_EQ(exprPSub(r, "P", ef), errEMrk("exprPSub-of-Efocus", ef));
    EXPECT_EQ(exprPSub(r, "P", Expr::Setc{qv({"x"}, {"ls"}), P, V("x")}), Expr(Expr::Setc{qv({"x"}, {"ls"}), r, V("x")}));
}

// Fault mended: a binder of observation variables over P reaches what is put
// for P, as it reaches P (P stands for a predicate over every variable, as
// substitution and the laws read it). Renaming the binder apart left r
// outside it: (!! P @ (!\ x @ P)(1))(x = 1) gave x = 1 where the inner
// application first, P[ 1//x ], gives 1 = 1.
TEST(PredPSub, ObservationBindersReachTheReplacement) {
    const Pred r = eqP(V("x"), N(1)), P = PV("P"), Q = PV("Q");
    const Pred in = exists(qv({"x"}), P);
    EXPECT_EQ(predPSub(r, "P", in), exists(qv({"x"}), r));
    EXPECT_EQ(predBetaReduce(scTrue, Pred::Papp{Pred::Ppabs{"P", in}, r}), exists(qv({"x"}), r));
    struct Row {
        const char* what;
        Pred in, out;
    } rows[] = {
        {"other meta-variables untouched", forall(qv({"x"}), andP({P, Q})), forall(qv({"x"}), andP({r, Q}))},
        {"list variables", exists(qv({"x"}, {"ls"}), P), exists(qv({"x"}, {"ls"}), r)},
        {"Peabs", Pred::Peabs{"x", P}, Pred::Peabs{"x", r}},
        {"comprehension", obs(Expr::Setc{qv({"x"}), P, V("x")}), obs(Expr::Setc{qv({"x"}), r, V("x")})},
        {"Eabs", obs(Expr::Eabs{qv({"x"}), Expr::Cond{P, V("x"), N(0)}}),
         obs(Expr::Eabs{qv({"x"}), Expr::Cond{r, V("x"), N(0)}})},
        {"definite description", obs(Expr::The{qv({"x"}), tru(), P}), obs(Expr::The{qv({"x"}), tru(), r})},
        {"an application under the binder", exists(qv({"x"}), Pred::Papp{PV("F"), P}),
         exists(qv({"x"}), Pred::Papp{PV("F"), r})},
        {"a predicate set under an expression binder", obs(Expr::Eabs{qv({"x"}), Expr::Cond{Pred::Pset{{P}}, V("x"), N(0)}}),
         obs(Expr::Eabs{qv({"x"}), Expr::Cond{Pred::Pset{{r}}, V("x"), N(0)}})},
    };
    for (const Row& row : rows) {
        const OSubResult res = predPSubHeld(r, "P", row.in);
        EXPECT_EQ(res.pred, row.out) << row.what << ": " << predText(res.pred);
        EXPECT_FALSE(res.held) << row.what;
    }
    // The two orders of (!! P @ (!\ x @ P)(1))(x = 1) agree: 1 = 1 both ways.
    const Pred inner = Pred::Papp{Pred::Peabs{"x", P}, obs(N(1))};
    const Pred outerFirst = predBetaReduce(scTrue, predBetaReduce(scTrue, Pred::Papp{Pred::Ppabs{"P", inner}, r}));
    const Pred innerFirst = predBetaReduce(scTrue, Pred::Papp{Pred::Ppabs{"P", predBetaReduce(scTrue, inner)}, r});
    EXPECT_EQ(outerFirst, eqP(N(1), N(1))) << predText(outerFirst);
    EXPECT_EQ(innerFirst, sub(r, sb1("x", N(1)))) << predText(innerFirst);
}

TEST(PredPSub, NoCaptureByPredicateBinders) {
    // Pforall over Q with Q free in the replacement.
    const Pred r = PV("Q");
    EXPECT_EQ(predPSub(r, "P", Pred::Pforall{Names{"Q"}, andP({PV("P"), PV("Q")})}),
              Pred(Pred::Pforall{Names{"n0"}, andP({r, PV("n0")})}));
    EXPECT_EQ(predPSub(r, "P", Pred::Pexists{Names{"Q", "n0"}, PV("P")}),
              Pred(Pred::Pexists{Names{"n1", "n0"}, r}));
    EXPECT_EQ(predPSub(r, "P", Pred::Psetc{Names{"Q"}, PV("P"), PV("Q")}),
              Pred(Pred::Psetc{Names{"n0"}, r, PV("n0")}));
}

// Fault mended: constructs, refinement, choice and predicate substitutions
// were passed by, leaving an abstraction's bound P free. Where r could be
// captured there, the form stays an explicit application and the result
// says so.
TEST(PredPSub, EntersEveryFormOrHoldsIt) {
    const Pred r = eqP(V("x"), N(1)), P = PV("P");
    struct Row {
        const char* what;
        Pred in;
        bool held;
    } rows[] = {
        {"a construct naming x among its variables", assign("x", V("y")), false},
        {"a construct naming x, with P in it", andP({assign("x", V("y")), comp(P, P)}), false},
        {"a construct with P and x as a variable", Pred::Lang{"asg", 1, List<LElem>{LElem::LVar{"x"}, LElem::LPred{P}}, {}}, true},
        {"a construct with P and x in an expression", Pred::Lang{"f", 1, List<LElem>{LElem::LExpr{V("x")}, LElem::LPred{P}}, {}}, true},
        {"a Psub substituting for a free predicate variable of r", Pred::Psub{P, psb1("Q", PV("R"))}, false},
        {"a construct under a binder of x", exists(qv({"x"}), comp(P, PV("Q"))), false},
        {"a Psub under a binder of x", exists(qv({"x"}), Pred::Psub{P, PSubst{}}), false},
        {"a definite description under a binder of x", exists(qv({"x"}), obs(Expr::The{qv({"y"}), tru(), P})),
         false},
        {"refinement under a binder: closed", exists(qv({"x"}), Pred::RfdBy{P, PV("Q")}), false},
    };
    for (const Row& row : rows) {
        const OSubResult res = predPSubHeld(r, "P", row.in);
        EXPECT_EQ(res.held, row.held) << row.what << ": " << predText(res.pred);
        // Held: the form is kept as an application of the abstraction over P.
        EXPECT_EQ(predText(res.pred).find("!! P @") != std::string::npos, row.held) << row.what;
    }
    // A Psub substituting for a free predicate variable of the replacement.
    const Pred q = PV("Q");
    EXPECT_TRUE(predPSubHeld(q, "P", Pred::Psub{P, psb1("Q", PV("R"))}).held);
    EXPECT_EQ(predPSub(q, "P", Pred::Psub{PV("R"), psb1("Q", P)}), Pred(Pred::Psub{PV("R"), psb1("Q", q)}));
    // Beta reduction of an abstraction over a construct.
    EXPECT_EQ(predBetaReduce(scTrue, Pred::Papp{Pred::Ppabs{"P", comp(P, PV("JAY"))}, q}), comp(q, PV("JAY")));
    EXPECT_FALSE(predBetaReduceHeld(scTrue, Pred::Papp{Pred::Ppabs{"P", comp(P, PV("JAY"))}, q}).held);
    // P written in a construct's expression element is replaced there too
    // (the walk once found no P free in y := (1 <| P |> 0) and left it, the
    // abstraction's P freed).
    const Pred asgP = assign("y", Expr::Cond{P, N(1), N(0)});
    EXPECT_EQ(predBetaReduce(scTrue, Pred::Papp{Pred::Ppabs{"P", asgP}, q}), assign("y", Expr::Cond{q, N(1), N(0)}));
}

TEST(PredASub, Renaming) {
    const Pred body = eqP(V("x"), N(1));
    struct Row {
        const char* what;
        RenSubst n;
        Pred in, out;
    } rows[] = {
        {"x to z", ren({{"x", "z"}}), forall(qv({"x"}), body), forall(qv({"z"}), eqP(V("z"), N(1)))},
        {"x not bound", ren({{"x", "z"}}), forall(qv({"y"}), body), forall(qv({"y"}), body)},
        {"two old names to one new", ren({{"x", "z"}, {"y", "z"}}), forall(qv({"x", "y"}), body),
         forall(qv({"x", "y"}), body)},
        {"old name twice", ren({{"x", "z"}, {"x", "w"}}), forall(qv({"x"}), body), forall(qv({"x"}), body)},
        {"not a quantifier at the top", ren({{"x", "z"}}), andP({forall(qv({"x"}), body)}), andP({forall(qv({"x"}), body)})},
        {"order kept, no sorting", ren({{"a", "z"}}), exists(qv({"a", "b"}), body), exists(qv({"z", "b"}), body)},
        {"list variable", ren({}, {{"ls", "ms"}}), exists(qv({}, {"ls"}), body), exists(qv({}, {"ms"}), body)},
        {"a pair of the wrong kind", ren({}, {{"x", "z"}}), forall(qv({"x"}), body), forall(qv({"x"}), body)},
        {"a swap", ren({{"x", "y"}, {"y", "x"}}), forall(qv({"x", "y"}), eqP(V("x"), plus(V("y"), V("z")))),
         forall(qv({"y", "x"}), eqP(V("y"), plus(V("x"), V("z"))))},
        {"Peabs", ren({{"v", "w"}}), Pred::Peabs{"v", eqP(V("v"), N(1))}, Pred::Peabs{"w", eqP(V("w"), N(1))}},
        {"Exists1", ren({{"x", "z"}}), Pred::Exists1{qv({"x"}), body, body},
         Pred::Exists1{qv({"z"}), eqP(V("z"), N(1)), eqP(V("z"), N(1))}},
    };
    for (const auto& r : rows) EXPECT_EQ(predASub(scTrue, r.n, r.in), r.out) << r.what;
    EXPECT_EQ(varOSub(ren({{"x", "z"}, {"x", "w"}}), "x"), "z");
    EXPECT_EQ(varOSub(ren({{"x", "z"}}), "y"), "y");
    EXPECT_EQ(qvarOSub(ren({{"x", "z"}}, {{"ls", "ms"}}), qv({"x", "y"}, {"ls", "x"})), qv({"z", "y"}, {"ms", "x"}));
}

// Fault mended: a renaming that would capture a free variable is refused.
TEST(PredASub, NewNamesMustNotBeCaptured) {
    const Pred in = forall(qv({"x"}), eqP(V("x"), V("y")));
    const Pred faulty = forall(qv({"y"}), eqP(V("y"), V("y")));
    EXPECT_EQ(predASub(scTrue, ren({{"x", "y"}}), in), in);
    EXPECT_NE(predASub(scTrue, ren({{"x", "y"}}), in), faulty);
    // A new name that is another bound variable.
    const Pred two = forall(qv({"x", "y"}), tru());
    EXPECT_EQ(predASub(scTrue, ren({{"x", "y"}}), two), two);
    // Meta-variables: only a side condition that excludes the new name lets it in.
    const Pred A = forall(qv({"x"}), PV("A"));
    EXPECT_EQ(predASub(scTrue, ren({{"x", "y"}}), A), A);
    EXPECT_EQ(predASub(notinP("A", {"y"}), ren({{"x", "y"}}), A), forall(qv({"y"}), sub(PV("A"), sb1("x", V("y")))));
    EXPECT_EQ(predASub(freeP("A", {"x"}), ren({{"x", "y"}}), A), forall(qv({"y"}), sub(PV("A"), sb1("x", V("y")))));
    EXPECT_EQ(predASub(freeP("A", {"x", "y"}), ren({{"x", "y"}}), A), A);
    EXPECT_EQ(predASub(notinP("A", {"z"}), ren({{"x", "y"}}), A), A);
    const Pred E = forall(qv({"x"}), obs(EV("e")));
    EXPECT_EQ(predASub(scTrue, ren({{"x", "y"}}), E), E);
    EXPECT_EQ(predASub(notinE("e", {"y"}), ren({{"x", "y"}}), E),
              forall(qv({"y"}), obs(Expr::Esub{EV("e"), sb1("x", V("y"))})));
    // The same test guards Peabs.
    const Pred abs = Pred::Peabs{"v", eqP(V("v"), V("w"))};
    EXPECT_EQ(predASub(scTrue, ren({{"v", "w"}}), abs), abs);
}

TEST(PredBetaReduce, Cases) {
    const Pred body = obsB(eq(V("x"), N(1)));
    EXPECT_EQ(predBetaReduce(scTrue, Pred::Papp{Pred::Peabs{"x", body}, obsB(V("y"))}), obsB(eq(V("y"), N(1))));
    const Pred notObs = Pred::Papp{Pred::Peabs{"x", body}, tru()};
    EXPECT_EQ(predBetaReduce(scTrue, notObs), notObs);
    EXPECT_EQ(predBetaReduce(scTrue, Pred::Papp{Pred::Ppabs{"P", notP(PV("P"))}, PV("q")}), notP(PV("q")));
    EXPECT_EQ(predBetaReduce(scTrue, Pred::Papp{PV("F"), PV("q")}), Pred(Pred::Papp{PV("F"), PV("q")}));
    EXPECT_EQ(predBetaReduce(scTrue, notP(PV("q"))), notP(PV("q")));
    // The side condition reaches the substitution.
    const Pred withA = Pred::Papp{Pred::Peabs{"x", PV("A")}, obsB(V("y"))};
    EXPECT_EQ(predBetaReduce(notinP("A", {"x"}), withA), PV("A"));
}

}  // namespace
}  // namespace pel
