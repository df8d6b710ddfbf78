/*
 * Checks the grammar that turns tokens into syntax trees for identifiers, types, expressions,
 * predicates, schema expressions and whole documents. Most tests go through the parse functions,
 * which demand that the whole text is consumed; others build a ZGrammar over a token list and call
 * one production at a token index to see its value, the index where it stopped and its best error.
 * Small builders keep the expected trees short, and errorsOf flattens failures into text. Tables
 * of cases fix how operators group, and the last tests fix the error choice, the nesting limit and
 * the number range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "latex/read/LaTeXParse.h"
#include "latex/read/ZHelpers.h"

using namespace pel;

namespace {

using E = ZExpr;
using P = ZPred;
using S = ZSExpr;

const LaTeXLayout& L() { return defaultLaTeXLayout(); }

// Strokes such as ' and ? are kept in a list of their own and are not part of the name.
ZVar zv(const std::string& n, List<std::string> d = {}) { return make_zvar(n, d); }
E v(const std::string& n) { return E::ZVar{zv(n)}; }
E num(std::int64_t n) { return E::ZInt{BigInt(n)}; }
// An infix application is stored as a call of the operator, as a variable, on one tuple of both
// operands. For a - b this is the call of - on (a, b).
E call(const std::string& op, const E& a, const E& b) { return E::ZCall{v(op), E::ZTuple{List<E>{a, b}}}; }
// An expression standing as a predicate is an observation with an empty relation chain; the chain
// is filled for terms such as x < y.
P obs(const E& e) { return P::CObs{e, {}}; }
P pv(const std::string& n) { return obs(v(n)); }
P tv(const std::string& n) { return P::CtBasic{ZBasicType::TVar{n}}; }
// The last list holds the replacements, which a plain reference leaves empty.
S ref(const std::string& n) { return S::ZSRef{ZSName::ZSPlain{n}, {}, {}}; }

template <class R>
std::string errorsOf(const ZResult<R>& r) {
    // Gives one comparable string for either outcome. Records are joined without a separator, so
    // an expected text with two errors is two parenthesised groups in a row.
    if (r.isOk()) return "Ok";
    std::string s;
    const auto* e = r.error()->template get<ZError::SyntaxErrors>();
    if (!e) return "other failure";
    for (const ParseError& p : e->errors)
        s += "(" + std::to_string(p.line) + "," + std::to_string(p.column) + "," + p.message + ")";
    return s;
}

P pred(const std::string& text) {
    auto r = parseZpred(L(), text);
    EXPECT_TRUE(r.isOk()) << text << ": " << errorsOf(r);
    // After a reported failure a harmless value is returned, so the loop over the cases goes on
    // and the later ones are still checked.
    return r.isOk() ? fromOk(r) : P(P::ZFalse{});
}

E expr(const std::string& text) {
    auto r = parseZexpr(L(), text);
    EXPECT_TRUE(r.isOk()) << text << ": " << errorsOf(r);
    // No case in the table has the value -999, so a failed parse cannot pass for an expected tree.
    return r.isOk() ? fromOk(r) : E(E::ZInt{BigInt(-999)});
}

// A type term, read by ztype alone, with the index where it stopped.
std::pair<P, TokenIndex> typeTerm(const std::string& text) {
    // Calling the production directly, without the check for leftover tokens, makes it visible how
    // far a type reaches. If nothing was read the index is kAtEnd, which no successful case
    // expects.
    ZGrammar g(zlexz(L().ltx2sym, 0, lexstate0(), text));
    auto r = g.ztype(0);
    if (r.parses.empty()) return {P::ZFalse{}, kAtEnd};
    return {r.parses.front().value, r.parses.front().rest};
}

}  // namespace

TEST(ZGrammar, Runner) {
    EXPECT_EQ(errorsOf(parseZident(L(), "x")), "Ok");
    // The escaped underscore loses its backslash in the name, and the two strokes end up in the
    // list.
    EXPECT_EQ(fromOk(parseZident(L(), "x\\_1'?")), zv("x_1", {"'", "?"}));
    EXPECT_EQ(errorsOf(parseZident(L(), "x y")),
              "(1,2,Found L_WORD \"y\", valid syntax upto here)(1,2,Found L_WORD \"y\", stroke expected)");
    EXPECT_EQ(errorsOf(parseZident(L(), "")), "(2147483647,0,Unexpected end of input (at end of input))");
    ZGrammar g(zlexz(L().ltx2sym, 0, lexstate0(), "\\\\ \\\\ \\\\ x"));
    // Tokens 0 to 2 are line breaks and token 3 is x, so the rest is 3. Starting at 3 also
    // succeeds and reads nothing: the production accepts zero breaks.
    auto r = g.zbreaks(0);
    ASSERT_EQ(r.parses.size(), 1u);
    EXPECT_EQ(r.parses[0].rest, 3u);
    EXPECT_EQ(g.zbreaks(3).parses[0].rest, 3u);
}

TEST(ZGrammar, NamesAndOperatorWords) {
    // The token indices used below are 0 \Delta, 1 S, 2 the stroke, 3 the hyphen, 4 \cup, 5 a line
    // break, 6 <, 7 a line break and 8 x.
    ZGrammar g(zlexz(L().ltx2sym, 0, lexstate0(), "\\Delta S' - \\cup \\\\ < \\\\ x"));
    auto s = g.zschemaName(0);
    ASSERT_EQ(s.parses.size(), 1u);
    EXPECT_EQ(s.parses[0].value, ZSName(ZSName::ZSDelta{"S"}));
    EXPECT_EQ(s.parses[0].rest, 2u);  // the stroke is not read
    // The first argument is the binding level wanted and the second the token index. Both the
    // hyphen and \cup have level 4; level 0 accepts them too, while 3 and 5 refuse.
    EXPECT_EQ(g.zinFunName(4, 3).parses[0].value, zv("-"));
    EXPECT_EQ(g.zinFunName(0, 3).parses[0].value, zv("-"));
    EXPECT_TRUE(g.zinFunName(3, 3).parses.empty());
    EXPECT_EQ(g.zinFunName(0, 4).parses[0].value, zv("\\cup"));
    EXPECT_TRUE(g.zinFunName(5, 4).parses.empty());
    // At one token the later failure wins: the refused "-" form.
    EXPECT_EQ(g.zinFunName(5, 4).besterror.text(), "Syntax error");
    // The relation word takes the line breaks around it.
    auto rel = g.zinRelWord(5);
    ASSERT_EQ(rel.parses.size(), 1u);
    EXPECT_EQ(rel.parses[0].value, "<");
    EXPECT_EQ(rel.parses[0].rest, 8u);
    // A plain word, unlike the relation word above, does not skip the line break at token 5 and
    // fails there.
    EXPECT_EQ(g.zword(5).besterror.text(), "word expected");
    auto op = g.zinfixOpName(8);
    EXPECT_TRUE(op.parses.empty());
    EXPECT_EQ(op.besterror.text(), "in-rel expected");
}

TEST(ZGrammar, TypeTerms) {
    const P A = tv("A"), B = tv("B"), C = tv("C");
    struct Case {
        std::string text;
        P type;
        TokenIndex rest;
    };
    // A product takes in a parenthesised product on its right, so A \cross (B \cross C) has three
    // factors, but one on its left stays nested. Function arrows group to the right and bind
    // looser than products, and \power binds tightest. The last number is the count of tokens
    // read: A \pfun B stops after 1 because that arrow is not part of a type. A free type keeps
    // the braces in its name, a type variable does not.
    const Case cases[] = {
        {"A \\cross B \\cross C", P::CtProd{{A, B, C}}, 5},
        {"A \\cross (B \\cross C)", P::CtProd{{A, B, C}}, 7},
        {"(A \\cross B) \\cross C", P::CtProd{{P::CtProd{{A, B}}, C}}, 7},
        {"A \\fun B \\ffun C", P::CtFun{A, P::CtMap{B, C}}, 5},
        {"A \\cross B \\fun C", P::CtFun{P::CtProd{{A, B}}, C}, 5},
        {"\\power A \\cross B", P::CtProd{{P::CtSet{A}, B}}, 4},
        {"\\power (\\power A)", P::CtSet{P(P::CtSet{A})}, 5},
        {"(A)", A, 3},
        {"A \\pfun B", A, 1},
        {"A \\\\", A, 1},
        {"\\tvarname{T}", tv("T"), 1},
        {"\\tarb \\Env \\bool \\num", P::CtBasic{ZBasicType::TArb{}}, 1},
        {"\\tfreename{T} ::= (c : A B) (d : )",
         P::CtFree{"{T}", {P::CtFreeComp{zv("c"), {A, B}}, P::CtFreeComp{zv("d"), {}}}}, 12},
        {"\\tfreename{T} ::=", P::CtFree{"{T}", {}}, 2},
    };
    for (const Case& c : cases) {
        auto [t, rest] = typeTerm(c.text);
        EXPECT_EQ(t, c.type) << c.text << " gave " << showZPred(t);
        EXPECT_EQ(rest, c.rest) << c.text;
    }
    // A power set of a power set needs parentheses, as in the accepted case \power (\power A).
    for (const char* bad : {"\\power \\power A", "()", "\\seq_1 A"}) EXPECT_EQ(typeTerm(bad).second, kAtEnd) << bad;
    ZGrammar g(zlexz(L().ltx2sym, 0, lexstate0(), ")"));
    // The failure names what was tried last at the token, here a free type's name, and not the
    // whole range of things that could start a type.
    EXPECT_EQ(zParseError(g.input(), g.ztype(0).besterror).message, "Found L_SYM CLOSEPAREN, freename expected");
}

TEST(ZGrammar, Expressions) {
    const E a = v("a"), b = v("b"), c = v("c");
    struct Case {
        std::string text;
        E expr;
    };
    // Functions such as - group to the left, generic operators such as \rel to the right, and
    // \cross collects its operands into one flat list. Level 3 makes = the outer call in a = b -
    // c. In the conditional the condition stands in the middle of the text but first in the tree.
    // A hyphen alone in parentheses is the variable \negate. In a substitution the new expressions
    // come before the slash and the variables after it.
    const Case cases[] = {
        {"a - b - c", call("-", call("-", a, b), c)},
        {"a = b - c", call("=", a, call("-", b, c))},
        {"a \\rel b \\rel c", call("\\rel", a, call("\\rel", b, c))},
        {"a \\cross b \\cross c", E::ZCross{{a, b, c}}},
        {"a \\cross b \\rel c", call("\\rel", E::ZCross{{a, b}}, c)},
        {"f a b", E::ZCall{E::ZCall{v("f"), a}, b}},
        {"\\power a", E::ZCall{E::ZVar{zv("\\power")}, a}},
        {"(a)", a},
        {"(a, b)", E::ZTuple{{a, b}}},
        {"\\{\\}", E::ZSetDisplay{{}}},
        {"\\langle \\rangle", E::ZSeqDisplay{{}}},
        {"\\{ a, b \\}", E::ZSetDisplay{{a, b}}},
        {"\\{ x, y | p @ a \\}", E::CSetComp{E::CQVarlist{{zv("x"), zv("y")}}, pv("p"), a}},
        {"\\langle x | p @ a \\rangle", E::CSeqCompre{E::CQVarlist{{zv("x")}}, pv("p"), a}},
        {"e[a, b / x, y]", E::CESub{v("e"), {a, b}, {zv("x"), zv("y")}}},
        {"a \\rhd p \\lhd \\\\ b", E::ZIf_Then_Else{pv("p"), a, b}},
        {"(\\lambda x, y @ a)", E::CEEabs{{zv("x"), zv("y")}, a}},
        {"(-)", E::ZVar{zv("\\negate")}},
        {"(-) a", E::ZCall{E::ZVar{zv("\\negate")}, a}},
        {"\\Delta S", E::ZESchema{S::ZSRef{ZSName::ZSDelta{"S"}, {}, {}}}},
        {"\"g\" 12", E::ZCall{E::ZGiven{"g"}, num(12)}},
    };
    for (const Case& c : cases) EXPECT_EQ(expr(c.text), c.expr) << c.text << " gave " << showZExpr(expr(c.text));
    // There is no bare prefix minus, the conditional with \lhd first is the form for predicates,
    // and a lambda must stand in parentheses.
    for (const char* bad : {"- x", "a \\lhd p \\rhd b", "\\lambda x @ a"})
        EXPECT_FALSE(parseZexpr(L(), bad).isOk()) << bad;
    // The schema reference with replacements.
    ZGrammar g(zlexz(L().ltx2sym, 0, lexstate0(), "S[a/b, c := 1]"));
    auto r = g.zschemaRef(0);
    ASSERT_EQ(r.parses.size(), 1u);
    // The rename a/b is stored with the replaced name first, so b comes before a, whereas c := 1
    // keeps its written order.
    EXPECT_EQ(r.parses[0].value,
              S(S::ZSRef{ZSName::ZSPlain{"S"}, {},
                         {ZReplacement::ZRename{zv("b"), zv("a")}, ZReplacement::ZAssign{zv("c"), num(1)}}}));
}

TEST(ZGrammar, Predicates) {
    const P p = pv("P"), q = pv("Q"), r = pv("R");
    struct Case {
        std::string text;
        P pred;
    };
    // Implication and sequencing group to the right, \iff to the left; \land binds tighter than
    // \lor, and \lor tighter than \intchoice. A negation reaches as far right as it can, so \lnot
    // P \land Q negates the conjunction. Since = is an infix function, x = y is an observation of
    // a call with an empty chain, while < fills the chain. An argument that reads as an expression
    // makes H (x) a call, whereas H (P \lor Q) is an application to a predicate. Substitution
    // shows the same split: P[a / x] stays inside an expression.
    const Case cases[] = {
        {"P \\implies Q \\implies R", P::ZImplies{p, P::ZImplies{q, r}}},
        {"P \\iff Q \\iff R", P::ZIff{P::ZIff{p, q}, r}},
        {"P \\seq Q \\seq R", P::CSeqComp{p, P::CSeqComp{q, r}}},
        {"P \\lor Q \\intchoice R", P::CIntChoice{P::ZOr{p, q}, r}},
        {"P \\land Q \\amp R", P::CGuard{P::ZAnd{p, q}, r}},
        {"P \\lor Q \\land R", P::ZOr{p, P::ZAnd{q, r}}},
        {"P \\land Q", P::ZAnd{p, q}},
        {"P \\intchoice Q", P::CIntChoice{p, q}},
        {"P \\extchoice Q", P::CExtChoice{p, q}},
        {"\\lnot P \\land Q", P::ZNot{P::ZAnd{p, q}}},
        {"(\\lnot P) \\land Q", P::ZAnd{P::ZNot{p}, q}},
        {"P \\lhd b \\rhd Q", P::CIfThenElse{pv("b"), p, q}},
        {"P \\land Q \\lhd b \\rhd R", P::CIfThenElse{pv("b"), P::ZAnd{p, q}, r}},
        {"[P]", P::CUniv{p}},
        {"([P]) \\land Q", P::ZAnd{P::CUniv{p}, q}},
        {"P \\land (\\forall x @ Q)", P::ZAnd{p, P::ZForall{E::CQVarlist{{zv("x")}}, q}}},
        {"\\forall x, y @ P \\land Q", P::ZForall{E::CQVarlist{{zv("x"), zv("y")}}, P::ZAnd{p, q}}},
        {"\\exists x \\\\ @ P", P::ZExists{E::CQVarlist{{zv("x")}}, p}},
        {"\\elambda x @ P", P::CEabs{{zv("x")}, p}},
        {"\\plambda x, y @ P", P::CPabs{{zv("x"), zv("y")}, p}},
        {"x < y", P::CObs{v("x"), {{zv("<"), v("y")}}}},
        {"a < b \\subseteq c", P::CObs{v("a"), {{zv("<"), v("b")}, {zv("\\subseteq"), v("c")}}}},
        {"x = y", obs(call("=", v("x"), v("y")))},
        {"(x < y)", P::CObs{v("x"), {{zv("<"), v("y")}}}},
        {"true \\lor false", P::ZOr{P::ZTrue{}, P::ZFalse{}}},
        {"H (P \\lor Q)", P::CHPred{pv("H"), P::ZOr{p, q}}},
        {"H (x)", obs(E::ZCall{v("H"), v("x")})},
        {"P[f (a) / x]", P::CSub{p, {E::ZCall{v("f"), v("a")}}, {zv("x")}}},
        {"P[a / x]", obs(E::CESub{v("P"), {v("a")}, {zv("x")}})},
    };
    for (const Case& c : cases) EXPECT_EQ(pred(c.text), c.pred) << c.text << " gave " << showZPred(pred(c.text));
    // A conditional cannot be chained, [P] cannot be an operand without parentheses, and neither
    // can a quantifier on the right of a connective. A line break before the @ is accepted after
    // \exists but not after \exists1 or \elambda.
    for (const char* bad : {"P \\lhd b \\rhd Q \\lhd c \\rhd R", "[P] \\land Q", "P \\land \\forall x @ Q",
                            "\\exists1 x \\\\ @ P", "\\elambda x \\\\ @ P"})
        EXPECT_FALSE(parseZpred(L(), bad).isOk()) << bad;
    // Once the quantifier and its variable are read, the single error points at P in column 10,
    // where the @ is missing.
    EXPECT_EQ(errorsOf(parseZpred(L(), "\\forall x P")), "(1,10,Found L_WORD \"P\", expected L_SYM AT)");
}

TEST(ZGrammar, SchemaExpressions) {
    const S s = ref("S"), t = ref("T"), u = ref("U");
    auto two = [](ZS2Op op, const S& a, const S& b) { return S(S::ZS2{op, a, b}); };
    auto sx = [](const std::string& text) {
        auto r = parseZsexpr(L(), text);
        EXPECT_TRUE(r.isOk()) << text << ": " << errorsOf(r);
        return r.isOk() ? fromOk(r) : S(S::ZSchema{});
    };
    const E A = v("A");
    struct Case {
        std::string text;
        S sexpr;
    };
    // Negation binds tighter here than among predicates: \lnot S \land T is a conjunction with a
    // negated left side. \implies groups to the right and \pipe to the left, and \project binds
    // tighter than the semicolon. Repeated \hide clauses merge into one name list. A declaration
    // of several names is split up, so x, y : A becomes two entries, each with the type A.
    const Case cases[] = {
        {"S \\land T \\lor U", two(ZS2Op::ZSOr, two(ZS2Op::ZSAnd, s, t), u)},
        {"S \\implies T \\implies U", two(ZS2Op::ZSImplies, s, two(ZS2Op::ZSImplies, t, u))},
        {"S \\pipe T \\pipe U", two(ZS2Op::ZSPipe, two(ZS2Op::ZSPipe, s, t), u)},
        {"S ; T \\project U", two(ZS2Op::ZSSemi, s, two(ZS2Op::ZSProject, t, u))},
        {"\\lnot S \\land T", two(ZS2Op::ZSAnd, S::ZS1{ZS1Op::ZSNot, s}, t)},
        {"S \\hide (x, y) \\hide (z)", S::ZSHide{s, {zv("x"), zv("y"), zv("z")}}},
        {"[x, y : A; T | P]",
         S::ZSchema{{ZGenFilt::Choose{zv("x"), A}, ZGenFilt::Choose{zv("y"), A}, ZGenFilt::Include{t},
                     ZGenFilt::Check{pv("P")}}}},
        {"\\forall x : A \\\\ @ \\\\ S", S::ZSForall{{ZGenFilt::Choose{zv("x"), A}}, s}},
        {"[S; x : A]", S::ZSchema{{ZGenFilt::Include{s}, ZGenFilt::Choose{zv("x"), A}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(sx(c.text), c.sexpr) << c.text << " gave " << showZSExpr(sx(c.text));
}

TEST(ZGrammar, Documents) {
    auto consts = fromOk(parseZspec(L(), "\\begin{consts}\n a \\defs 1 \\\\ b \\defs 2\n\\end{consts}\n"));
    EXPECT_EQ(consts, (ZParas{ZPara::CNConst{zv("a"), num(1)}, ZPara::CNConst{zv("b"), num(2)}}));
    // These separators are interchangeable, line breaks before a semicolon included, and a line
    // break before the closing command is accepted.
    for (const char* sep : {";", "\\also", "\\\\ \\\\ ;"}) {
        auto r = parseZspec(L(), std::string("\\begin{consts}\n a \\defs 1 ") + sep + " b \\defs 2 \\\\\n\\end{consts}");
        EXPECT_EQ(r, Ok(consts)) << sep << errorsOf(r);
    }
    // An empty document is valid, since a document may hold zero paragraphs.
    EXPECT_EQ(errorsOf(parseZspec(L(), "")), "Ok");
    struct Case {
        std::string text, errors;
    };
    // A semicolon promises another entry, so a trailing one is an error, and so are an empty
    // environment and a line break before its first entry. An error inside an environment that has
    // begun is reported alone. An unknown environment is met between paragraphs and gives two
    // records: that the text was valid so far, and the alternative tried last. A theoryid
    // environment takes a single entry.
    const Case cases[] = {
        {"\\begin{consts}\na \\defs 1;\n\\end{consts}",
         "(3,0,Found L_END \"consts\", word expected)"},
        {"\\begin{consts}\n\\end{consts}", "(2,0,Found L_END \"consts\", word expected)"},
        {"\\begin{consts}\n\\\\ a \\defs 1\n\\end{consts}", "(2,0,Found L_SYM DBLBACKSLASH, word expected)"},
        {"\\begin{consts}\na \\defs 1\n\\end{exprs}", "(3,0,Found L_END \"exprs\", \\end{consts} expected)"},
        {"\\begin{consts}\na \\defs 1\n", "(2147483647,0,Unexpected end of input (at end of input))"},
        {"\\begin{consts}\na \\defs 1\n\\end{consts}\n\\begin{preds}\nP \\defs Q\n\\end{preds}\n"
         "\\begin{theorems}\nx\n\\end{theorems}",
         "(7,0,Found L_BEGIN \"theorems\", valid syntax upto here)"
         "(7,0,Found L_BEGIN \"theorems\", \\begin{theoryid} expected)"},
        {"\\begin{consts}\na \\defs 1\n\\end{consts}\n\\begin{exprs}\ne \\defs )\n\\end{exprs}",
         "(5,8,Found L_SYM CLOSEPAREN, word expected)"},
        {"\\begin{theoryid}\n\\theoryNameVersion{T}{1} \\theoryNameVersion{T}{2}\n\\end{theoryid}",
         "(2,25,Found L_THEORYID \"{T}{2}\", \\end{theoryid} expected)"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorsOf(parseZspec(L(), c.text)), c.errors) << c.text;
    // One line can give several paragraphs: [A, B] declares two given sets. The two arguments of
    // \propname are joined to andcomm, and a line break may follow \names. The theory paragraph
    // keeps its argument as raw text with the braces.
    auto typedefs = parseZspec(L(),
                               "\\begin{typedefs}\n[A, B] \\\\ T ::= a | b \\ldata A \\rdata \\\\ U \\defs \\num\n"
                               "\\end{typedefs}\n\\begin{types}\nx : A\n\\end{types}\n"
                               "\\begin{laws}\n\\propname{and}{comm} \\names P\n\\end{laws}\n"
                               "\\begin{conjectures}\n\\propname{c} \\names \\\\ Q\n\\end{conjectures}\n"
                               "\\begin{theoryid}\n\\theoryNameVersion{Th}{3}\n\\end{theoryid}");
    EXPECT_EQ(typedefs, Ok(ZParas{ZPara::ZGivenSetDecl{zv("A")}, ZPara::ZGivenSetDecl{zv("B")},
                                  ZPara::ZFreeTypeDef{zv("T"), {ZBranch::ZBranch0{zv("a")},
                                                                ZBranch::ZBranch1{zv("b"), v("A")}}},
                                  ZPara::CTypedef{zv("U"), P::CtBasic{ZBasicType::TInteger{}}},
                                  ZPara::CTypes{zv("x"), tv("A")}, ZPara::CLaw{zv("andcomm"), pv("P")},
                                  ZPara::CConject{zv("c"), pv("Q")}, ZPara::CTheory{"{Th}{3}"}}))
        << errorsOf(typedefs);
}

// An attempt that cannot start at a token (after its line breaks) fails
// there with no cut and the error of the alternative it tries last; a
// production's best error is the last one made at its furthest token.
TEST(ZGrammar, AttemptsThatCannotStartFailWithTheLastError) {
    // Tokens: 0 x, 1 \\, 2 \\, 3 ), 4 \\.
    ZGrammar g(zlexz(L().ltx2sym, 0, lexstate0(), "x \\\\ \\\\ ) \\\\"));
    // Shows the token index of a failure with its message, so the tests can tell which token was
    // blamed.
    auto text = [&](const ErrorPoint& e) { return std::to_string(e.at) + " " + e.text(); };
    // The attempt passes over the breaks at 1 and 2 and fails at the parenthesis, so the error
    // carries index 3 and not the start index 1.
    const auto comma = g.zcomma(1);
    EXPECT_TRUE(comma.parses.empty() && !comma.seencut);
    EXPECT_EQ(text(comma.besterror), "3 expected L_SYM COMMA");
    // Behind the break at token 4 the input ends, so the failure is placed at kAtEnd.
    EXPECT_EQ(text(g.zcomma(4).besterror), std::to_string(kAtEnd) + " Unexpected end of input");
    const auto e3 = g.zexpr(3);
    EXPECT_TRUE(e3.parses.empty() && !e3.seencut);
    EXPECT_EQ(text(e3.besterror), "3 word expected");
    EXPECT_EQ(text(g.zexprAtom(3).besterror), "3 word expected");
    // After x every operator is tried at the ")" behind the breaks: the
    // generic operator comes last among expressions, the connectives of
    // the lowest predicate level among predicates.
    const auto e0 = g.zexpr(0);
    ASSERT_EQ(e0.parses.size(), 1u);
    // The value ends after x and leaves the breaks unread, although the best error lies further on
    // at token 3. The two positions are independent.
    EXPECT_EQ(e0.parses.front().rest, 1u);
    EXPECT_EQ(text(e0.besterror), "3 in-gen expected");
    const auto p0 = g.zpred(0);
    ASSERT_EQ(p0.parses.size(), 1u);
    EXPECT_EQ(text(p0.besterror), "3 expected L_SYM LHD");
    // The first record is where the complete expression ended, the second the furthest failure:
    // the attempt to read on after + reached the parenthesis in column 10.
    EXPECT_EQ(errorsOf(parseZexpr(L(), "x \\\\ + \\\\ ) ")),
              "(1,2,Found L_SYM DBLBACKSLASH, valid syntax upto here)(1,10,Found L_SYM CLOSEPAREN, word expected)");
}

TEST(ZGrammar, NestingLimit) {
    const std::string tooDeep = "Found L_SYM OPENPAREN, nesting too deep: terms may be nested at most 2000 levels";
    auto parens = [](int n) { return std::string(static_cast<std::size_t>(n), '(') + "x" + std::string(static_cast<std::size_t>(n), ')'); };
    // Expressions 2000 levels deep read; deeper ones stop at one token.
    EXPECT_TRUE(parseZexpr(L(), parens(1999)).isOk());
    auto deep = parseZexpr(L(), parens(2500));
    // Columns count from 0, so column 2000 is the 2001st parenthesis; the 2000 before it have used
    // up the limit.
    EXPECT_EQ(errorsOf(deep), "(1,2000," + tooDeep + ")");
    // As a predicate, and deep inside a document.
    auto pdeep = parseZpred(L(), parens(100000));
    ASSERT_FALSE(pdeep.isOk());
    EXPECT_NE(errorsOf(pdeep).find("nesting too deep"), std::string::npos);
    // The string is built by a lambda called on the spot. Negations nest without any parentheses,
    // so they show that the limit counts levels and not brackets.
    auto negs = parseZpred(L(), [] {
        std::string s;
        for (int k = 0; k < 5000; ++k) s += "\\lnot ";
        return s + "P";
    }());
    EXPECT_NE(errorsOf(negs).find("nesting too deep"), std::string::npos);
    // Chains build trees as deep as they are long.
    std::string conj = "P";
    for (int k = 0; k < 3000; ++k) conj += " \\land P";
    auto c = parseZpred(L(), conj);
    // Each further \land lies 8 columns on, starting at column 2, so column 2 + 8 * 2000 = 16002
    // is the 2001st one. The text is cut to 40 characters to leave out the wording that follows.
    EXPECT_EQ(errorsOf(c).substr(0, 40), "(1,16002,Found L_SYM AND, nesting too de") << errorsOf(c).substr(0, 80);
    std::string rel = "x";
    // A relation chain is a flat list in the tree, yet its length is limited as well.
    for (int k = 0; k < 3000; ++k) rel += " < x";
    EXPECT_NE(errorsOf(parseZpred(L(), rel)).find("nesting too deep"), std::string::npos);
    std::string app = "f";
    // Application groups to the left, so f x x nests one call deeper with each argument.
    for (int k = 0; k < 3000; ++k) app += " x";
    EXPECT_NE(errorsOf(parseZexpr(L(), app)).find("nesting too deep"), std::string::npos);
    // A chain within the limit reads.
    std::string shortConj = "P";
    // 1000 operators stay under the limit of 2000, so the refusals above come from length and not
    // from chaining as such.
    for (int k = 0; k < 1000; ++k) shortConj += " \\land P";
    EXPECT_TRUE(parseZpred(L(), shortConj).isOk());
}

TEST(ZGrammar, NumbersAreMachineIntegers) {
    // The largest accepted number; the next case is beyond 32 bits and must be refused at its own
    // token, column 4.
    EXPECT_EQ(expr("2147483647"), num(2147483647));
    EXPECT_EQ(errorsOf(parseZexpr(L(), "1 + 4294967297")),
              "(1,4,Found L_NUMBER 4294967297, number 4294967297 is out of range: numbers lie between "
              "-2147483648 and 2147483647)");
    // The version sits inside the argument of a single token, yet it is held to the same range.
    // The error can then point at no more than the start of that token, column 0.
    EXPECT_EQ(errorsOf(parseZspec(L(), "\\begin{theoryid}\n\\theoryNameVersion{T}{99999999999}\n\\end{theoryid}")),
              "(2,0,Found L_THEORYID \"{T}{99999999999}\", number 99999999999 is out of range: numbers lie "
              "between -2147483648 and 2147483647)");
}
