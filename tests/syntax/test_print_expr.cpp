// Precedence classes and the expression printer.
#include <gtest/gtest.h>

#include "syntax/PrecClass.h"
#include "syntax/Print.h"
#include "test_print_util.h"

namespace pel {
namespace {

using namespace ptest;
using enum SynPrecClass;

// Terms live in a fixture: term values must not outlive the program's
// thread-local state, so none is a namespace-scope constant.
struct ExprTerms : ::testing::Test {
    const Expr a = var("a"), b = var("b"), c = var("c"), x = var("x"), y = var("y");
    const Pred P = pv("P");
};
struct PrecClass : ExprTerms {};
struct PrintExpr : ExprTerms {};

TEST_F(PrecClass, ExpressionForms) {
    struct Case {
        Expr e;
        SynPrecClass cls;
        std::int32_t prec;
    };
    const QVars q = qv({"x"});
    const Case cases[] = {
        {Expr::T{}, SPClosed, 1},
        {num(3), SPClosed, 1},
        {x, SPClosed, 1},
        {Expr::Prod{{a, b}}, SPClosed, 1},
        {app("f", x), SPDependent, 280},
        {app("-", x), SPDependent, 280},
        {bin("+", 250, a, b), SPDependent, 250},
        {equal(a, b), SPDependent, 220},
        {Expr::Set{{}}, SPClosed, 1},
        {Expr::Setc{q, P, x}, SPClosed, 1},
        {Expr::Seqc{q, P, x}, SPClosed, 1},
        {Expr::Map{{}}, SPClosed, 1},
        {Expr::Cond{P, a, b}, SPOpen, 1},
        {Expr::Build{"mk", {}}, SPOpen, 1},
        {Expr::The{q, Pred::TRUE{}, P}, SPOpen, 1},
        {evar("e"), SPClosed, 1},
        {Expr::Eabs{q, x}, SPOpen, 1},
        {Expr::Esub{x, esub({{"y", num(1)}})}, SPOpen, 1},
        {Expr::Eerror{"m"}, SPOpen, 1},
        // A focus has the class and number of what it holds.
        {efocus(plus(a, b)), SPDependent, 160},
        {efocus(efocus(Expr::Cond{P, a, b})), SPOpen, 1},
        {efocus(x), SPClosed, 1},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(exprPrecClass(k.e), k.cls) << showExpr(0, k.e);
        EXPECT_EQ(ePrec(k.e), k.prec) << showExpr(0, k.e);
        EXPECT_EQ(isEClosed(k.e), k.cls == SPClosed);
        EXPECT_EQ(isEOpen(k.e), k.cls == SPOpen);
        EXPECT_EQ(isEDep(k.e), k.cls == SPDependent);
    }
    EXPECT_STREQ(showSynPrecClass(SPClosed), "SPClosed");
    EXPECT_STREQ(showSynPrecClass(SPOpen), "SPOpen");
    EXPECT_STREQ(showSynPrecClass(SPDependent), "SPDependent");
}

TEST_F(PrecClass, PredicateForms) {
    struct Case {
        Pred p;
        SynPrecClass cls;
        std::int32_t prec;
    };
    const QVars q = qv({"x"});
    const Pred binLang = lang(50, {lp(P), lp(P)}, {ssNull(), tok(";"), ssNull()});
    const Case cases[] = {
        {Pred::TRUE{}, SPClosed, 1},
        {ov("x"), SPClosed, 1},
        {obs(equal(a, b)), SPDependent, 1},  // class of the expression, number 1
        {obs(Expr::Cond{P, a, b}), SPOpen, 1},
        {Pred::Defd{Type::Z{}, x}, SPOpen, 1},
        {Pred::TypeOf{Type::Z{}, x, Type::Z{}}, SPOpen, 1},
        {pnot(P), SPDependent, 90},
        {pand({P, P}), SPDependent, 80},
        {por({P, P}), SPDependent, 60},
        {imp(P, P), SPDependent, 30},
        {eqv(P, P), SPDependent, 20},
        {forall(q, Pred::TRUE{}, P), SPOpen, 1},
        {exists1(q, Pred::TRUE{}, P), SPOpen, 1},
        {Pred::Univ{P}, SPClosed, 1},
        {Pred::Sub{P, esub({})}, SPOpen, 1},
        {P, SPClosed, 1},
        {pif(P, P, P), SPOpen, 1},
        {ndc(P, P), SPDependent, 60},
        {rfd(P, P), SPDependent, 40},
        {binLang, SPDependent, 50},
        {lang(150, {lp(P), lp(P), lp(P)}, {ssNull(), tok(";"), ssNull()}), SPClosed, 150},
        {Pred::Pset{{}}, SPClosed, 1},
        {Pred::Psetc{{"P"}, P, P}, SPClosed, 1},
        {Pred::Pforall{{"P"}, P}, SPOpen, 1},
        {Pred::Psub{P, psub({})}, SPOpen, 1},
        {Pred::Peabs{"x", P}, SPOpen, 1},
        {Pred::Papp{P, P}, SPDependent, 85},
        {Pred::Perror{"m"}, SPOpen, 1},
        {pfocus(pand({P, P})), SPDependent, 80},
        {pfocus(binLang), SPDependent, 50},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(predPrecClass(k.p), k.cls) << showPred(0, k.p);
        EXPECT_EQ(pPrec(k.p), k.prec) << showPred(0, k.p);
        EXPECT_EQ(isPClosed(k.p), k.cls == SPClosed);
        EXPECT_EQ(isPOpen(k.p), k.cls == SPOpen);
        EXPECT_EQ(isPDep(k.p), k.cls == SPDependent);
    }
}

struct ExprCase {
    Expr e;
    std::string text;
};

void expectTexts(const std::vector<ExprCase>& cases) {
    for (const auto& k : cases) EXPECT_EQ(exprText(k.e), k.text) << k.text;
}

TEST_F(PrintExpr, NestedOperators) {
    expectTexts({
        // Equal precedence parenthesises on either side: no associativity.
        {plus(plus(a, b), c), "(a + b) + c"},
        {plus(a, plus(b, c)), "a + (b + c)"},
        // Looser inside tighter is parenthesised, tighter inside looser not.
        {times(plus(a, b), c), "(a + b) * c"},
        {plus(a, times(b, c)), "a + b * c"},
        {times(a, plus(b, c)), "a * (b + c)"},
        {plus(times(a, b), times(b, c)), "a * b + b * c"},
        // Equality (220) against operators above and below it.
        {equal(equal(a, b), c), "(a = b) = c"},
        {equal(a, plus(b, c)), "a = (b + c)"},
        {equal(a, bin("+", 250, b, c)), "a = b + c"},
        {plus(equal(a, b), c), "a = b + c"},
        {times(plus(a, b), equal(a, b)), "(a + b) * a = b"},
        // Application (280) binds tighter than its argument's operators.
        {app("f", x), "f x"},
        {app("f", app("g", x)), "f (g x)"},
        {app("f", Expr::Prod{{a, b}}), "f (a,b)"},
        // An operator form as argument is parenthesised whatever its
        // precedence: "f a ^ b" would read as (f a) ^ b.
        {app("f", bin("^", 300, a, b)), "f (a ^ b)"},
        {app("f", bin("^", 281, a, b)), "f (a ^ b)"},
        {app("f", equal(a, b)), "f (a = b)"},
        {app("f", num(-1)), "f -1"},
        {plus(app("f", x), app("g", y)), "f x + g y"},
        {bin("o", 280, app("f", x), y), "(f x) o y"},
        {app("--", x), "-- x"},
        {num(-5), "-5"},
        {Expr::T{}, "TRUE"},
        {Expr::F{}, "FALSE"},
    });
}

// Unary minus prints so that the text reads back as the same term: the
// sign standing alone, a blank, and the operand as an application's
// argument. "-x" would read as the name "neg" applied to x, "-3" as the
// number -3, and "-(" as one symbol run; a minus after a symbol character
// gets a blank in front.
TEST_F(PrintExpr, UnaryMinusReadsBack) {
    expectTexts({
        {app("-", x), "- x"},
        {app("-", Expr::T{}), "- TRUE"},
        {app("-", num(3)), "- 3"},
        {app("-", num(-3)), "- -3"},
        {app("-", plus(a, b)), "- (a + b)"},
        {app("f", app("-", plus(a, b))), "f ( - (a + b))"},
        {times(app("-", x), y), "- x * y"},
        {plus(app("-", x), y), "- x + y"},
        {app("-", times(a, b)), "- (a * b)"},
        {app("-", bin("^", 900, a, b)), "- (a ^ b)"},
        {app("-", equal(a, b)), "- (a = b)"},
        {app("-", app("f", x)), "- (f x)"},
        {app("-", Expr::Cond{P, a, b}), "- (a <| P |> b)"},
        {app("-", Expr::Prod{{a, b}}), "- (a,b)"},
        {app("-", Expr::Set{{a}}), "- {a}"},
        {app("-", var("_x")), "- _x"},
        {app("-", efocus(plus(a, b))), "- (" + ES + "a + b" + EE + ")"},
        {app("-", efocus(x)), "- " + ES + "x" + EE},
        // The name "neg" is an ordinary function.
        {app("neg", x), "neg x"},
        // Nested, after a symbol, inside brackets.
        {app("-", app("-", x)), "- ( - x)"},
        {app("-", app("-", app("-", x))), "- ( - ( - x))"},
        {app("f", app("-", x)), "f ( - x)"},
        {bin("^", 300, app("-", x), y), "( - x) ^ y"},
        {bin("-", 250, a, app("-", x)), "a - - x"},
        {Expr::Set{{app("-", x), app("-", y)}}, "{ - x, - y}"},
        {Expr::Seq{{app("-", x)}}, "[ - x]"},
        {Expr::Prod{{a, app("-", x)}}, "(a, - x)"},
        {Expr::Map{{{app("-", x), num(-1)}}}, "{ - x |-> -1}"},
    });
    // Also when printed directly at a non-zero context.
    EXPECT_EQ(showExpr(5, app("-", plus(a, b))), "- (a + b)");
    EXPECT_EQ(predText(pnot(obs(app("-", x)))), "~( - x)");
}

// A negative number, or a name beginning with an apostrophe or underscore,
// after a symbol character would run into one symbol with it; nested
// brackets of one kind would make the key symbols "[[", "]]", "{{", "}}".
TEST_F(PrintExpr, TokensKeptApart) {
    const Expr m = num(-1);
    expectTexts({
        {m, "-1"},
        {Expr::Set{{m}}, "{ -1}"},
        {Expr::Prod{{a, m}}, "(a, -1)"},
        {Expr::Seq{{m, m}}, "[ -1, -1]"},
        {plus(m, m), "-1 + -1"},
        {Expr::Set{{var("_x"), var("'y")}}, "{ _x, 'y}"},
        {Expr::Seq{{Expr::Seq{{a}}}}, "[ [a] ]"},
        {Expr::Set{{Expr::Set{{a}}}}, "{ {a} }"},
        {Expr::Seq{{a, Expr::Seq{{b}}}}, "[a,[b] ]"},
        {Expr::Seq{{Expr::Seq{{}}}}, "[ [] ]"},
        {Expr::Set{{Expr::Map{{{a, b}}}}}, "{ {a |-> b} }"},
        {Expr::Set{{Expr::Setc{qv({"x"}), Pred::TRUE{}, x}}}, "{ { x @ x } }"},
        {Expr::Seq{{Expr::Esub{x, esub({{"y", num(1)}})}}}, "[x[ 1//y ] ]"},
        {Expr::Esub{x, esub({{"y", a}, {"z", m}})}, "x[ a, -1//y,z ]"},
        // Different brackets and round ones stay together.
        {Expr::Seq{{Expr::Set{{a}}}}, "[{a}]"},
        {Expr::Prod{{Expr::Prod{{a, b}}, c}}, "((a,b),c)"},
    });
    EXPECT_EQ(predText(pnot(obs(m))), "~ -1");
    EXPECT_EQ(predText(Pred::Defd{Type::Tarb{}, m}), "DEFD( -1)");
}

TEST_F(PrintExpr, Collections) {
    const QVars q = qv({"x"});
    const Expr e = var("e");
    expectTexts({
        {Expr::Set{{}}, "{}"},
        {Expr::Map{{}}, "{}"},
        {Expr::Seq{{}}, "[]"},
        {Expr::Prod{{}}, "()"},
        {Expr::Set{{num(1), num(2)}}, "{1,2}"},
        {Expr::Seq{{num(1), plus(a, b)}}, "[1,a + b]"},
        {Expr::Prod{{plus(a, b), Expr::Cond{P, a, b}}}, "(a + b,a <| P |> b)"},
        {Expr::Map{{{a, b}, {c, var("d")}}}, "{a |-> b, c |-> d}"},
        {Expr::Map{{{plus(a, b), Expr::Cond{P, a, b}}}}, "{a + b |-> a <| P |> b}"},
        {Expr::Setc{q, Pred::TRUE{}, e}, "{ x @ e }"},
        {Expr::Setc{q, P, e}, "{ x | P @ e }"},
        {Expr::Setc{qv({"x", "y"}, {"l"}), pand({P, pv("Q")}), plus(x, y)}, "{ x,y;l | P /\\ Q @ x + y }"},
        {Expr::Seqc{q, Pred::TRUE{}, e}, "[x|TRUE@e]"},
        {Expr::Seqc{q, P, e}, "[x|P@e]"},
        // The range test looks at the form only: a focused TRUE is a range.
        {Expr::Setc{q, pfocus(Pred::TRUE{}), e}, "{ x | " + PS + "TRUE" + PE + " @ e }"},
    });
}

TEST_F(PrintExpr, OpenForms) {
    const QVars q = qv({"x"});
    expectTexts({
        {Expr::Cond{P, a, b}, "a <| P |> b"},
        {app("f", Expr::Cond{P, a, b}), "f (a <| P |> b)"},
        // Branches at 1: open branches parenthesised, operators not.
        {Expr::Cond{P, Expr::Cond{pv("Q"), a, b}, c}, "(a <| Q |> b) <| P |> c"},
        {Expr::Cond{por({P, pv("Q")}), plus(a, b), c}, "a + b <| P \\/ Q |> c"},
        {Expr::Cond{forall(q, Pred::TRUE{}, P), a, b}, "a <| forall x @ P |> b"},
        {plus(Expr::Cond{P, a, b}, c), "(a <| P |> b) + c"},
        {Expr::Build{"mk", {a, b}}, "mk a b"},
        {Expr::Build{"mk", {}}, "mk "},
        {Expr::Build{"mk", {app("f", x), Expr::Build{"nil", {}}}}, "mk f x (nil )"},
        {app("f", Expr::Build{"mk", {a}}), "f (mk a)"},
        {Expr::The{q, Pred::TRUE{}, P}, "The x @ P"},
        {Expr::The{q, P, pand({P, pv("Q")})}, "The x | P @ P /\\ Q"},
        {Expr::Eabs{q, x}, "\\x.x"},
        {Expr::Eabs{qv({"x", "y"}), plus(x, y)}, "\\x,y.x + y"},
        {Expr::Eabs{q, Expr::Eabs{qv({"y"}), x}}, "\\x.(\\y.x)"},
        {Expr::Eerror{"no type"}, "EERR(no type)"},
        {app("f", Expr::Eerror{"no type"}), "f (EERR(no type))"},
        {evar("E"), "E"},
    });
}

TEST_F(PrintExpr, Substitutions) {
    const ESubst one = esub({{"y", num(1)}});
    expectTexts({
        {Expr::Esub{x, one}, "x[ 1//y ]"},
        {Expr::Esub{plus(a, b), one}, "(a + b)[ 1//y ]"},
        {Expr::Esub{Expr::Esub{x, one}, one}, "(x[ 1//y ])[ 1//y ]"},
        {Expr::Esub{Expr::Set{{a}}, one}, "{a}[ 1//y ]"},
        {plus(Expr::Esub{x, one}, c), "(x[ 1//y ]) + c"},
        // Replacements print at the top: never parenthesised.
        {Expr::Esub{x, esub({{"y", plus(a, b)}, {"z", Expr::Cond{P, a, b}}})}, "x[ a + b,a <| P |> b//y,z ]"},
        // A focused closed term keeps its marks inside, no parentheses.
        {Expr::Esub{efocus(x), one}, "" + ES + "x" + EE + "[ 1//y ]"},
        {Expr::Esub{efocus(plus(a, b)), one}, "(" + ES + "a + b" + EE + ")[ 1//y ]"},
    });
    EXPECT_EQ(showExprSubstn(esub({{"x", var("e1")}}, {{"l", var("e2")}})), "[ e1,e2//x;l ]");
    EXPECT_EQ(showExprSubstn(esub({})), "[ // ]");
    EXPECT_EQ(showExprSubstn(esub({}, {{"l", var("e")}})), "[ e//;l ]");
    // The focus marker is not printed.
    EXPECT_EQ(showExprSubstn(esub({{"y", num(1)}}, {}, 1)), "[ 1//y ]");
    EXPECT_EQ(showPredSubstn(psub({{"Q", Pred::TRUE{}}})), "[ TRUE///Q ]");
    EXPECT_EQ(showPredSubstn(psub({})), "[ /// ]");
    EXPECT_EQ(showPredSubstn(psub({{"Q", pand({P, P})}, {"R", forall(qv({"x"}), Pred::TRUE{}, P)}})),
              "[ P /\\ P,forall x @ P///Q,R ]");
}

TEST_F(PrintExpr, FocusMarks) {
    expectTexts({
        {efocus(x), ES + "x" + EE},
        // Parentheses stand outside the marks.
        {times(a, efocus(plus(b, c))), "a * (" + ES + "b + c" + EE + ")"},
        {plus(a, efocus(times(b, c))), "a + " + ES + "b * c" + EE},
        {app("f", efocus(app("g", x))), "f (" + ES + "g x" + EE + ")"},
        {app("f", efocus(x)), "f " + ES + "x" + EE},
        {Expr::Cond{P, efocus(Expr::Cond{P, a, b}), c}, "(" + ES + "a <| P |> b" + EE + ") <| P |> c"},
        {Expr::Cond{P, efocus(plus(a, b)), c}, ES + "a + b" + EE + " <| P |> c"},
        {efocus(efocus(x)), ES + ES + "x" + EE + EE},
        // The marks are the code points 176 and 186, UTF-8 encoded.
        {efocus(num(1)), "\xC2\xB0" "1\xC2\xBA"},
    });
    // A focus with ancestors prints as its root parent.
    const Expr root = plus(a, b);
    const Expr mid = times(root, c);  // not the root: the last ancestor is
    const Expr focused = efocus(a, List<EAncestor>{EAncestor{mid, 1}, EAncestor{root, 1}});
    EXPECT_EQ(exprText(focused), "a + b");
    EXPECT_EQ(showExpr(0, focused), ES + "a" + EE);
}

TEST_F(PrintExpr, NodePrinterTakesTheContextGiven) {
    // The open forms print their parts one level up from the context given.
    EXPECT_EQ(showExpr(0, Expr::Cond{P, plus(a, b), c}), "a + b <| P |> c");
    EXPECT_EQ(showExpr(200, Expr::Cond{P, plus(a, b), c}), "(a + b) <| P |> c");
    EXPECT_EQ(showExpr(0, Expr::Build{"mk", {equal(a, b)}}), "mk a = b");
    EXPECT_EQ(eShow(0, plus(a, b)), "a + b");
    EXPECT_EQ(eShow(160, plus(a, b)), "(a + b)");
    EXPECT_EQ(eShow(159, plus(a, b)), "a + b");
    EXPECT_EQ(eShow(1, Expr::Eerror{"m"}), "(EERR(m))");
    EXPECT_EQ(eShow(1000, x), "x");
    EXPECT_EQ(mShow(0, {plus(a, b), c}), "a + b |-> c");
    EXPECT_EQ(mShow(160, {plus(a, b), c}), "(a + b) |-> c");
}

TEST_F(PrintExpr, QVarsContextAndLists) {
    EXPECT_EQ(showQVars(qv({"a", "b"}, {"l1", "l2"})), "a,b;l1,l2");
    EXPECT_EQ(showQVars(qv({"a", "b"})), "a,b");
    EXPECT_EQ(showQVars(qv({}, {"l"})), ";l");
    EXPECT_EQ(showQVars(qv({})), "");
    EXPECT_EQ(showContext(FocusCtxt{Polarity::Neg, List<Names>{Names{"x", "y"}, Names{}, Names{"z"}}}),
              "Polarity: -ve        Binders: x,y,z");
    EXPECT_EQ(showContext(nullCtxt), "Polarity: +ve        Binders: ");
    EXPECT_EQ(listText(List<Expr>{}), "[]");
    EXPECT_EQ(listText(List<Expr>{plus(a, b), x}), "[a + b,x]");
    EXPECT_EQ(listText(List<Pred>{pand({P, P}), P}), "[P /\\ P,P]");
    EXPECT_EQ(listText(List<QVars>{qv({"x"}), qv({}, {"l"})}), "[x,;l]");
    EXPECT_EQ(listText(List<ESubst>{esub({})}), "[[ // ]]");
    EXPECT_EQ(listText(List<PSubst>{psub({})}), "[[ /// ]]");
}

TEST_F(PrintExpr, DeepTermsPrint) {
    Expr e = x;
    for (int i = 0; i < kMaxTermDepth; ++i) e = plus(e, y);
    const std::string text = exprText(e);
    EXPECT_EQ(text.substr(0, 3), std::string(3, '('));
    // Each level adds "(", ")" and " + y"; the outermost has no parentheses.
    EXPECT_EQ(text.size(), std::size_t{1 + kMaxTermDepth * 6 - 2});
}

}  // namespace
}  // namespace pel
