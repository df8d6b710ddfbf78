// The predicate printer.
#include <gtest/gtest.h>

#include "syntax/Print.h"
#include "test_print_util.h"

namespace pel {
namespace {

using namespace ptest;

// Terms live in a fixture: term values must not outlive the program's
// thread-local state, so none is a namespace-scope constant.
struct PredTerms : ::testing::Test {
    const Pred a = ov("a"), b = ov("b"), c = ov("c");
    const Pred P = pv("P"), Q = pv("Q"), R = pv("R"), A = pv("A"), B = pv("B");
    const Pred F = pv("F"), X = pv("X"), Y = pv("Y");
    // As a quantifier's range this value means no range: the printers leave out the "|" part for
    // it.
    const Pred T = Pred::TRUE{};
    const Pred xEqY = obs(equal(var("x"), var("y")));
    const QVars qx = qv({"x"}), qy = qv({"y"});
};
struct PrintPred : PredTerms {};

struct PredCase {
    Pred p;
    std::string text;
};

// Checks two entry points against one text. They part ways for a Pfocus that carries ancestors,
// where predText prints the root and showPred the node, so such a term must not go through this
// helper; FocusWithAncestorsPrintsTheRoot handles it.
void expectTexts(const std::vector<PredCase>& cases) {
    for (const auto& k : cases) {
        EXPECT_EQ(predText(k.p), k.text) << k.text;
        // The whole text is the node printer at the top.
        EXPECT_EQ(showPred(0, k.p), k.text) << k.text;
    }
}

TEST_F(PrintPred, Connectives) {
    // The operator's context holds even when no operator is printed: a conjunction whose sole part
    // is a disjunction gives "(a \/ b)", while a disjunction of one conjunction stays bare. Empty
    // ones print as nothing. An equation is bare at the top and wrapped as soon as it is part of a
    // connective.
    expectTexts({
        {pand({a, por({b, c})}), "a /\\ (b \\/ c)"},
        {por({pand({a, b}), c}), "a /\\ b \\/ c"},
        {pand({pand({a, b}), c}), "(a /\\ b) /\\ c"},
        {por({por({a, b}), c}), "(a \\/ b) \\/ c"},
        {imp(imp(a, b), c), "(a => b) => c"},
        {imp(a, imp(b, c)), "a => (b => c)"},
        {eqv(imp(a, b), por({pnot(a), b})), "a => b == ~a \\/ b"},
        {imp(eqv(a, b), c), "(a == b) => c"},
        {eqv(eqv(a, b), c), "(a == b) == c"},
        {pnot(pand({a, b})), "~(a /\\ b)"},
        {pnot(pnot(a)), "~(~a)"},
        {pnot(xEqY), "~(x = y)"},
        {xEqY, "x = y"},
        {pand({xEqY, b}), "(x = y) /\\ b"},
        {pand({a, pnot(b)}), "a /\\ ~b"},
        {pand({a, b, c}), "a /\\ b /\\ c"},
        {pand({}), ""},
        {por({}), ""},
        {pand({por({a, b})}), "(a \\/ b)"},
        {por({pand({a, b})}), "a /\\ b"},
        {pand({T, Pred::FALSE{}}), "TRUE /\\ FALSE"},
    });
}

TEST_F(PrintPred, ObservationsAndTypes) {
    // Message and type are written with nothing between them, so "m" over Z appears as "mZ".
    const Type errZ = Type::Terror{"m", Type::Z{}};
    expectTexts({
        {Pred::Defd{Type::Z{}, var("x")}, "DEFD(x)"},
        {Pred::Defd{Type::Z{}, plus(var("x"), var("y"))}, "DEFD(x + y)"},
        {pnot(Pred::Defd{Type::Z{}, var("x")}), "~(DEFD(x))"},
        {Pred::TypeOf{Type::Tarb{}, var("x"), Type::Z{}}, "x|:Z:|"},
        {Pred::TypeOf{Type::Tarb{}, equal(var("x"), var("y")), Type::B{}}, "(x = y)|:B:|"},
        {Pred::TypeOf{Type::Tarb{}, var("f"), Type::Tfun{Type::Z{}, Type::Z{}}}, "f|:Z -> Z:|"},
        {pand({Pred::TypeOf{Type::Tarb{}, var("x"), Type::Z{}}, a}), "(x|:Z:|) /\\ a"},
        // An error annotation shows message and type after ":?".
        {Pred::Obs{errZ, var("x")}, "(x:?mZ)"},
        {pand({Pred::Obs{errZ, var("x")}, a}), "(x:?mZ) /\\ a"},
        {pand({Pred::Obs{errZ, equal(var("x"), var("y"))}, a}), "((x = y:?mZ)) /\\ a"},
        // Observations of open expressions are parenthesised when nested.
        {pand({obs(Expr::Cond{P, var("x"), var("y")}), a}), "(x <| P |> y) /\\ a"},
        {pand({obs(Expr::Set{List<Expr>(std::vector<Expr>{var("x")})}), a}), "{x} /\\ a"},
    });
    // The context reaches the expression of a closed observation unchanged.
    EXPECT_EQ(showPred(90, obs(Expr::Cond{P, var("x"), plus(var("x"), var("y"))})), "x <| P |> x + y");
    // Compares the two printers with each other and not with a literal; the text itself is fixed
    // by the first row of the table.
    EXPECT_EQ(pShow(0, Pred::Defd{Type::Z{}, var("x")}), showPred(0, Pred::Defd{Type::Z{}, var("x")}));
}

// Without a range, a forall or exists1 body is wrapped if it is a quantifier, conditional,
// equation or substitution, while an exists body is bare. Adding a range makes the forall body
// bare too: compare "forall x @ (exists y @ P)" with "forall x | A |~| B @ exists y @ P". A TRUE
// range vanishes, but a focused TRUE is a different node and is printed, so its marks are not
// lost.
TEST_F(PrintPred, QuantifiersAndConditionals) {
    // Empty variable lists keep their spaces, "forall  @ P", and list variables follow a ";" even
    // when no plain variable precedes them. In a conditional the branches show |~| and |= bare but
    // wrap an inner conditional. Between those two, |~| binds tighter: "P |~| Q |= R" needs no
    // parentheses, whereas |= under |~| does.
    expectTexts({
        {forall(qv({"x", "y"}), T, P), "forall x,y @ P"},
        {forall(qx, R, P), "forall x | R @ P"},
        {exists(qv({"x"}, {"ls"}), T, P), "exists x;ls @ P"},
        {forall(qx, T, exists(qy, T, P)), "forall x @ (exists y @ P)"},
        {exists(qx, T, forall(qy, T, P)), "exists x @ forall y @ P"},
        {exists1(qx, T, pif(c, P, Q)), "exists1 x @ (P <| c |> Q)"},
        {forall(qx, ndc(A, B), exists(qy, T, P)), "forall x | A |~| B @ exists y @ P"},
        {forall(qx, Pred::FALSE{}, P), "forall x | FALSE @ P"},
        {forall(qx, pfocus(T), P), "forall x | " + PS + "TRUE" + PE + " @ P"},
        {forall(qv({}), T, P), "forall  @ P"},
        {exists(qv({}, {"ls"}), T, P), "exists ;ls @ P"},
        {forall(qx, exists(qy, T, R), P), "forall x | exists y @ R @ P"},
        // Bodies of forall and exists1 without range stand at 1.
        {forall(qx, T, pand({P, Q})), "forall x @ P /\\ Q"},
        {forall(qx, T, xEqY), "forall x @ (x = y)"},
        {exists(qx, T, xEqY), "exists x @ x = y"},
        {forall(qx, R, xEqY), "forall x | R @ x = y"},
        {forall(qx, T, Pred::Sub{P, esub({{"x", var("e")}})}), "forall x @ (P[ e//x ])"},
        {pand({forall(qx, T, P), Q}), "(forall x @ P) /\\ Q"},
        {Pred::Univ{ndc(P, Q)}, "[[ P |~| Q ]]"},
        {pand({Pred::Univ{pand({P, Q})}, R}), "[[ P /\\ Q ]] /\\ R"},
        {P, "P"},
        {pv(""), ""},
        {pif(c, ndc(P, Q), R), "P |~| Q <| c |> R"},
        {pif(c, rfd(P, Q), R), "P |= Q <| c |> R"},
        {pif(c, pif(pv("d"), P, Q), R), "(P <| d |> Q) <| c |> R"},
        {pif(ndc(A, B), P, Q), "P <| A |~| B |> Q"},
        {pif(c, xEqY, P), "(x = y) <| c |> P"},
        {pand({pif(c, P, Q), R}), "(P <| c |> Q) /\\ R"},
        {ndc(ndc(P, Q), R), "(P |~| Q) |~| R"},
        {rfd(ndc(P, Q), R), "P |~| Q |= R"},
        {ndc(P, rfd(Q, R)), "P |~| (Q |= R)"},
        {rfd(P, rfd(Q, R)), "P |= (Q |= R)"},
        {ndc(forall(qx, T, Q), P), "(forall x @ Q) |~| P"},
        {ndc(por({P, Q}), R), "(P \\/ Q) |~| R"},
    });
}

// The text lists the replacements first and the targets after "//", so the pairs x to 1 and y to z
// print as "[ 1,z//x,y ]"; position alone links them. Predicate substitutions use "///". The body
// is wrapped unless it is closed by its own brackets or backquotes, as "[[ P ]]" and "`skip P `"
// are, or is a plain name.
TEST_F(PrintPred, Substitutions) {
    const ESubst ex = esub({{"x", var("e")}});
    expectTexts({
        {Pred::Sub{P, ex}, "P[ e//x ]"},
        {Pred::Sub{ndc(P, Q), esub({{"x", num(1)}, {"y", var("z")}})}, "(P |~| Q)[ 1,z//x,y ]"},
        {Pred::Sub{Pred::Univ{P}, ex}, "[[ P ]][ e//x ]"},
        {Pred::Sub{P, esub({})}, "P[ // ]"},
        {Pred::Sub{Pred::Sub{P, ex}, esub({{"y", var("z")}})}, "(P[ e//x ])[ z//y ]"},
        {Pred::Sub{forall(qx, T, P), ex}, "(forall x @ P)[ e//x ]"},
        {Pred::Sub{lang(150, {lp(P)}, {tok("skip"), ssNull()}), ex}, "`skip P `[ e//x ]"},
        {Pred::Sub{lang(50, {lp(P), lp(Q)}, {ssNull(), tok(";"), ssNull()}), ex}, "( P ; Q )[ e//x ]"},
        {pand({Pred::Sub{P, ex}, Q}), "(P[ e//x ]) /\\ Q"},
        {Pred::Psub{P, psub({{"Q", T}})}, "P[ TRUE///Q ]"},
        {Pred::Psub{pand({P, Q}), psub({{"P", Pred::FALSE{}}})}, "(P /\\ Q)[ FALSE///P ]"},
        {pand({Pred::Psub{P, psub({{"Q", T}})}, R}), "(P[ TRUE///Q ]) /\\ R"},
    });
    // A closed predicate under a substitution keeps the context.
    EXPECT_EQ(showPred(90, Pred::Sub{obs(Expr::Cond{P, var("x"), plus(var("x"), var("y"))}), ex}),
              "(x <| P |> x + y)[ e//x ]");
}

// Members of a set and bodies of Forall are printed as if at the top, so "{{Forall P @ P,Q}}" has
// no inner parentheses. Bodies of the two abstractions are stricter and wrap an equation or a
// quantifier.
TEST_F(PrintPred, SecondOrderForms) {
    // An application as the function is wrapped as well, "(F X) Y", so both nestings are explicit.
    // The text of a Perror is copied unescaped, brackets and commas included.
    expectTexts({
        {Pred::Pset{{P, Q}}, "{{P,Q}}"},
        {Pred::Pset{{}}, "{{}}"},
        {Pred::Pset{{Pred::Pforall{{"P"}, P}, Q}}, "{{Forall P @ P,Q}}"},
        {Pred::Psetc{{"P"}, R, P}, "{{ P | R @ P }}"},
        {Pred::Psetc{{}, R, P}, "{{  | R @ P }}"},
        {Pred::Pforall{{"P", "Q"}, imp(P, Q)}, "Forall P,Q @ P => Q"},
        {Pred::Pforall{{}, P}, "Forall  @ P"},
        {pand({Pred::Pexists{{"P"}, P}, Q}), "(Exists P @ P) /\\ Q"},
        {Pred::Peabs{"x", P}, "!\\ x @ P"},
        {Pred::Ppabs{"Q", pand({Q, R})}, "!! Q @ Q /\\ R"},
        {Pred::Ppabs{"Q", Pred::Pforall{{"R"}, R}}, "!! Q @ (Forall R @ R)"},
        {Pred::Peabs{"x", xEqY}, "!\\ x @ (x = y)"},
        {Pred::Papp{F, X}, "F X"},
        {Pred::Papp{Pred::Papp{F, X}, Y}, "(F X) Y"},
        {Pred::Papp{F, Pred::Papp{X, Y}}, "F (X Y)"},
        {Pred::Papp{F, pand({X, Y})}, "F (X /\\ Y)"},
        // An operator form as argument is parenthesised whatever its
        // precedence ("F ~X" would read as one flat juxtaposition).
        {Pred::Papp{F, pnot(X)}, "F (~X)"},
        {pand({Pred::Papp{F, X}, Y}), "F X /\\ Y"},
        {Pred::Papp{Pred::Peabs{"x", P}, Q}, "(!\\ x @ P) Q"},
        {Pred::Perror{"no law"}, "PERR(no law)"},
        {Pred::Perror{""}, "PERR()"},
        {Pred::Perror{"a, (b)"}, "PERR(a, (b))"},
        {pand({Pred::Perror{"m"}, P}), "(PERR(m)) /\\ P"},
    });
}

// Focus marks inside each kind of nesting: the parentheses that the context
// asks for stand outside the marks.
TEST_F(PrintPred, FocusMarks) {
    // Built without the last argument 1 that some rows below pass; that difference decides whether
    // a focus on the substitution shows marks.
    const PSubst tq = psub({{"Q", T}});
    // A focus on a substitution built with a last argument of 1 prints no marks at all, while the
    // default shows them. Over an observation whose expression is itself focused, the expression's
    // marks stand in place of the predicate's and an error annotation is not shown. A focused
    // conditional there gets a pair of parentheses even at the top, so as a conjunct it has two.
    // Directly nested focuses repeat their marks.
    expectTexts({
        {pfocus(P), PS + "P" + PE},
        {pand({P, pfocus(por({Q, R}))}), "P /\\ (" + PS + "Q \\/ R" + PE + ")"},
        {por({P, pfocus(pand({Q, R}))}), "P \\/ " + PS + "Q /\\ R" + PE},
        {pnot(pfocus(P)), "~" + PS + "P" + PE},
        {pnot(pfocus(pnot(P))), "~(" + PS + "~P" + PE + ")"},
        {imp(pfocus(imp(P, Q)), R), "(" + PS + "P => Q" + PE + ") => R"},
        {forall(qx, T, pfocus(exists(qy, T, P))), "forall x @ (" + PS + "exists y @ P" + PE + ")"},
        {forall(qx, T, pfocus(pand({P, Q}))), "forall x @ " + PS + "P /\\ Q" + PE},
        {forall(qx, pfocus(R), P), "forall x | " + PS + "R" + PE + " @ P"},
        {pif(pfocus(c), P, Q), "P <| " + PS + "c" + PE + " |> Q"},
        {pif(c, pfocus(pif(c, P, Q)), R), "(" + PS + "P <| c |> Q" + PE + ") <| c |> R"},
        {pfocus(pif(c, P, Q)), PS + "P <| c |> Q" + PE},
        {Pred::Sub{pfocus(P), esub({{"x", var("e")}})}, PS + "P" + PE + "[ e//x ]"},
        {Pred::Sub{pfocus(pand({P, Q})), esub({{"x", var("e")}})}, "(" + PS + "P /\\ Q" + PE + ")[ e//x ]"},
        {pfocus(Pred::Psub{P, tq}), PS + "P[ TRUE///Q ]" + PE},
        {pfocus(Pred::Psub{P, psub({{"Q", T}}, 1)}), "P[ TRUE///Q ]"},
        {pfocus(Pred::Sub{P, esub({{"x", var("e")}}, {}, 1)}), "P[ e//x ]"},
        {pfocus(Pred::Sub{P, esub({{"x", var("e")}})}), PS + "P[ e//x ]" + PE},
        {pand({pfocus(Pred::Sub{pand({P, Q}), esub({{"x", var("e")}}, {}, 1)}), R}),
         "((P /\\ Q)[ e//x ]) /\\ R"},
        {pfocus(pfocus(P)), PS + PS + "P" + PE + PE},
        {Pred::Papp{F, pfocus(Pred::Papp{X, Y})}, "F (" + PS + "X Y" + PE + ")"},
        {ndc(pfocus(ndc(P, Q)), R), "(" + PS + "P |~| Q" + PE + ") |~| R"},
        // A focused expression inside an observation shows its own marks.
        {pfocus(obs(efocus(var("x")))), ES + "x" + EE},
        {pfocus(Pred::Obs{Type::Terror{"m", Type::Z{}}, efocus(var("x"))}), ES + "x" + EE},
        {pfocus(obs(efocus(Expr::Cond{P, var("x"), var("y")}))), "(" + ES + "x <| P |> y" + EE + ")"},
        {pand({pfocus(obs(efocus(Expr::Cond{P, var("x"), var("y")}))), Q}),
         "((" + ES + "x <| P |> y" + EE + ")) /\\ Q"},
        {pfocus(obs(efocus(equal(var("x"), var("y"))))), ES + "x = y" + EE},
        {pand({pfocus(obs(efocus(equal(var("x"), var("y"))))), Q}), "(" + ES + "x = y" + EE + ") /\\ Q"},
        // An observation whose expression is not focused gets the predicate marks.
        {pfocus(xEqY), PS + "x = y" + PE},
        {pfocus(obs(plus(var("x"), efocus(var("y"))))), PS + "x + " + ES + "y" + EE + PE},
        // An observation holding a focused expression, without a Pfocus.
        {pand({obs(times(var("x"), efocus(plus(var("y"), var("z"))))), P}),
         "(x * (" + ES + "y + z" + EE + ")) /\\ P"},
        // The marks are the code points 171 and 187, UTF-8 encoded.
        {pfocus(T), "\xC2\xAB" "TRUE\xC2\xBB"},
    });
    // Step 8.1 makes no exception at context 0 but does compare with n.
    const Pred focusedEq = pfocus(obs(efocus(equal(var("x"), var("y")))));
    // The comparison is inclusive: a context equal to the precedence already asks for parentheses,
    // and 219 is the largest that does not.
    EXPECT_EQ(showPred(220, focusedEq), "(" + ES + "x = y" + EE + ")");
    EXPECT_EQ(showPred(219, focusedEq), ES + "x = y" + EE);
}

TEST_F(PrintPred, FocusWithAncestorsPrintsTheRoot) {
    const Pred root = pand({P, Q});
    // It contains the root, so a printer that took the first ancestor, or the largest one, would
    // show "\/ R" and fail.
    const Pred mid = por({root, R});  // not the root: the last ancestor is
    const Pred focused = Pred::Pfocus{FocusCtxt{Polarity::Neg, {}}, Q,
                                      List<PAncestor>{PAncestor{mid, 1, nullCtxt}, PAncestor{root, 2, nullCtxt}}};
    // No marks are expected, because the root holds a plain Q and the focus node itself is not
    // printed.
    EXPECT_EQ(predText(focused), "P /\\ Q");
    // The node printer ignores the ancestors and the context.
    EXPECT_EQ(showPred(0, focused), PS + "Q" + PE);
    // List items follow the rule of predText one by one: the first prints its root, the second has
    // no ancestors and prints with marks.
    EXPECT_EQ(listText(List<Pred>{focused, pfocus(Q)}), "[P /\\ Q," + PS + "Q" + PE + "]");
}

TEST_F(PrintPred, LanguageConstructsInPredicates) {
    // Both ends are null specifiers, so the text carries a space at each side. These stay inside
    // added parentheses, "( P ; Q )", and produce a double space where none are added, "P \/  P ;
    // Q ".
    const Pred seqComp = lang(50, {lp(P), lp(Q)}, {ssNull(), tok(";"), ssNull()});
    // The construct of precedence 50 is wrapped under the conjunction, while the one of 70 is
    // loose enough to stand bare under the disjunction. The constructs given 150 print between
    // backquotes, which close them off: they need no parentheses, even with a conjunction inside.
    // A lone null specifier leaves just the two quotes.
    expectTexts({
        {seqComp, " P ; Q "},
        {pand({P, seqComp}), "P /\\ ( P ; Q )"},
        {por({P, lang(70, {lp(P), lp(Q)}, {ssNull(), tok(";"), ssNull()})}), "P \\/  P ; Q "},
        {lang(50, {lp(P), lp(pnot(Q))}, {ssNull(), tok(";"), ssNull()}), " P ; ~Q "},
        {lang(50, {lp(P), lp(imp(P, Q))}, {ssNull(), tok(";"), ssNull()}), " P ; (P => Q) "},
        {lang(150, {lp(P), lp(Q)}, {tok("if"), tok("then"), ssNull()}), "`if P then Q `"},
        {lang(150, {}, {ssNull()}), "``"},
        {pand({lang(150, {lp(pand({P, Q}))}, {tok("do"), tok("od")}), R}), "`do P /\\ Q od` /\\ R"},
        {pfocus(seqComp), PS + " P ; Q " + PE},
        {pand({P, pfocus(seqComp)}), "P /\\ (" + PS + " P ; Q " + PE + ")"},
    });
}

// Guards the recursion: the printer must get through a chain of kMaxTermDepth negations. Checking
// the two ends is enough to see that the outer levels were opened and closed, without building the
// expected text.
TEST_F(PrintPred, DeepPredicatesPrint) {
    Pred p = P;
    for (int i = 0; i < kMaxTermDepth; ++i) p = pnot(p);
    const std::string text = predText(p);
    EXPECT_EQ(text.substr(0, 3), "~(~");
    EXPECT_EQ(text.back(), ')');
}

// Every nesting path of the printers at the depth the readers allow: each
// level wraps the term in one more form, cycling through the forms.
TEST_F(PrintPred, DeepMixedTermsPrint) {
    // The nesting grows in p or e, never in both. Case 5 moves it from p into e and resets p to P;
    // case 8 moves it back and resets e to x. Without these resets, cases 1 and 5, which use both
    // terms, would double the text on each round and make it grow exponentially.
    Pred p = P;
    Expr e = var("x");
    const ESubst ex = esub({{"x", var("e")}});
    for (int i = 0; i < kMaxTermDepth; ++i) {
        // The modulus must equal the number of cases. The depth limit may stop the loop between
        // cases 5 and 8, when p is just P, which is why the final check prints p and e together.
        switch (i % 12) {
            case 0: p = pif(P, p, Q); break;
            case 1: p = lang(50, {lp(p), le(e)}, {ssNull(), tok(";"), ssNull()}); break;
            case 2: p = forall(qv({"x"}), T, p); break;
            case 3: p = Pred::Sub{pfocus(p), ex}; break;
            case 4: p = Pred::Papp{P, lang(150, {llst({lp(p)})}, {tok("do"), sep(","), tok("od")})}; break;
            case 5: e = Expr::Cond{p, efocus(app("-", e)), var("y")}; p = P; break;
            case 6: e = Expr::Esub{Expr::Build{"mk", {e}}, ex}; break;
            case 7: e = Expr::Setc{qv({"x"}), P, plus(e, num(i))}; break;
            case 8: p = pnot(pfocus(obs(e))); e = var("x"); break;
            case 9: p = Pred::Psub{pand({p, Q}), psub({{"Q", T}})}; break;
            case 10: p = Pred::Ppabs{"Q", exists(qv({"x"}), R, p)}; break;
            case 11: p = pfocus(ndc(rfd(p, Q), Pred::Peabs{"x", P})); break;
        }
    }
    // The chain runs through p or e, whichever holds it last.
    EXPECT_GT(predText(pand({p, obs(e)})).size(), std::size_t{kMaxTermDepth});
}

}  // namespace
}  // namespace pel
