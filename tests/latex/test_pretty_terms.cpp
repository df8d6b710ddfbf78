// The documents of the LaTeX term printers: predicates, expressions, types,
// substitutions, quantifier lists and bindings.
#include <gtest/gtest.h>

#include "PrettyTestUtil.h"
#include "engine/Focus.h"
#include "latex/export/PrettyPred.h"

#include "support/TermShorthands.h"
namespace pel {
namespace {

using namespace ptest;
using enum Annote;

Pred pv(const char* n) { return Pred::Pvar{n}; }
using shorthand::var;
// The document expected for pv(n): the name as a word under the APVar tag.
ISeq P(const char* n) { return A({APVar}, S(n)); }
// A term that may need parentheses keeps a place at both ends: these tokens when they are needed,
// Nil() when they are not. Expected documents must include the Nil() places, since comparison is
// structural.
ISeq open() { return T(P_PAREN_START); }
ISeq close() { return T(P_PAREN_END); }

PrintContext ctx() {
    // Built on first use and copied out on each call. Only ++ has a precedence here, 60, so it is
    // the only function name that can print as infix.
    static const PrintContext c = printContext(
        List<Trie<Precs>>{lbuild(TrieEntries<Precs>{{"++", Precs{60, Assoc::AssocLeft}}})}, defaultLaTeXLayout());
    return c;
}
// At the default context number the term itself gets no parentheses; tests pass another number to
// see how it prints as part of a larger term.
ISeq pred(const Pred& p, CtxNum n = kOutermost) { return toISeq_pred(ctx(), n, p); }
ISeq expr(const Expr& e, CtxNum n = kOutermost) { return toISeq_expr(ctx(), n, e); }

TEST(PredPrinter, PrecedencesAndParentheses) {
    const Pred p = pv("P"), q = pv("Q"), r = pv("R");
    // A disjunction binds more loosely than the conjunction around it and needs parentheses; the
    // next case is the reverse and needs none.
    EXPECT_DOC(pred(Pred::And{{p, Pred::Or{{q, r}}}}),
               C({Nil(), P("P"), T(P_AND), C({open(), P("Q"), T(P_OR), P("R"), close()}), Nil()}));
    EXPECT_DOC(pred(Pred::Or{{Pred::And{{p, q}}, r}}),
               C({Nil(), C({Nil(), P("P"), T(P_AND), P("Q"), Nil()}), T(P_OR), P("R"), Nil()}));
    // A connective directly inside the same connective is parenthesised as well, although the
    // meaning would not change. The implication below shows the same on its right side.
    EXPECT_DOC(pred(Pred::And{{Pred::And{{p, q}}, r}}),
               C({Nil(), C({open(), P("P"), T(P_AND), P("Q"), close()}), T(P_AND), P("R"), Nil()}));
    EXPECT_DOC(pred(Pred::Imp{p, Pred::Imp{q, r}}),
               C({Nil(), P("P"), T(P_IMPLIES), C({open(), P("Q"), T(P_IMPLIES), P("R"), close()}), Nil()}));
    EXPECT_DOC(pred(Pred::Not{Pred::And{{p, q}}}),
               C({T(P_NOT), C({open(), P("P"), T(P_AND), P("Q"), close()})}));
    // A negation under a negation stays bare, unlike the conjunction above and the quantifier
    // below.
    EXPECT_DOC(pred(Pred::Not{Pred(Pred::Not{p})}), C({T(P_NOT), C({T(P_NOT), P("P")})}));
    EXPECT_DOC(pred(Pred::Not{Pred::Forall{QVars{{"x"}, {}}, Pred::TRUE{}, p}}),
               C({T(P_NOT), C({open(), T(P_FORALL), V("x"), T(P_AT), P("P"), close()})}));
    // The range is printed after a bar only when it is something other than TRUE; the quantifier
    // in the case before has range TRUE and shows no bar.
    EXPECT_DOC(pred(Pred::Forall{QVars{{"x"}, {}}, Pred::Not{Pred::TRUE{}}, p}),
               C({Nil(), T(P_FORALL), V("x"), T(P_SEP_PIPE), C({T(P_NOT), T(P_TRUE)}), T(P_AT), P("P"), Nil()}));
    EXPECT_DOC(pred(Pred::And{{}}), C({Nil(), Nil()}));
    // Context 0 forces parentheses even around an empty conjunction, which otherwise prints as two
    // empty places.
    EXPECT_DOC(pred(Pred::And{{}}, 0), C({open(), close()}));
    // The condition comes first in the constructor but is printed in the middle: If{p, q, r} reads
    // Q, P, R.
    EXPECT_DOC(pred(Pred::If{p, q, r}),
               A({ACond}, C({Nil(), P("Q"), T(P_LHD), P("P"), T(P_RHD), P("R"), Nil()})));
}

TEST(PredPrinter, FormByForm) {
    const Pred p = pv("P");
    const ESubst s{0, {{"x", Expr::Num{1}}}, {}};
    // The body is parenthesised even though it is a single name, and inside the brackets the
    // replacement comes before the variable.
    EXPECT_DOC(pred(Pred::Sub{p, s}),
               C({C({open(), P("P"), close()}), A({ASubs}, C({T(P_SUB_START), S("1"), T(P_SEP_SLASH), V("x"),
                                                              T(P_SUB_END)}))}));
    EXPECT_DOC(pred(Pred::Defd{Type::B{}, var("e")}), C({T(P_DEFD), open(), V("e"), close()}));
    // Of the two types only the last one is printed, after the has-type sign; the first leaves no
    // trace.
    EXPECT_DOC(pred(Pred::TypeOf{Type::B{}, var("e"), Type::Z{}}),
               C({V("e"), T(P_HASTYPE), A({ATyp}, T(P_INTEGER))}));
    EXPECT_DOC(pred(Pred::Univ{p}), C({T(P_UNIV_START), P("P"), T(P_UNIV_END)}));
    EXPECT_DOC(pred(Pred::Peabs{"x", p}), C({T(P_ELAMBDA), V("x"), T(P_AT), P("P")}));
    EXPECT_DOC(pred(Pred::Ppabs{"Q", p}), C({T(P_PLAMBDA), P("Q"), T(P_AT), P("P")}));
    EXPECT_DOC(pred(Pred::Papp{p, pv("Q")}), C({A({APApp}, P("P")), open(), P("Q"), close()}));
    // Three language names have a token of their own. Any other name, such as seq below, is
    // printed as a word.
    EXPECT_DOC(pred(Pred::Lang{"&", 0, {}, {}}), C({Nil(), S("Lang-NYI-"), T(P_GUARD), Nil()}));
    EXPECT_DOC(pred(Pred::Lang{"[]", 0, {}, {}}, 16), C({open(), S("Lang-NYI-"), T(P_EXT_CHOICE), close()}));
    EXPECT_DOC(pred(Pred::Lang{"|~|", 0, {}, {}}), C({Nil(), S("Lang-NYI-"), T(P_INT_CHOICE), Nil()}));
    EXPECT_DOC(pred(Pred::Lang{"seq", 0, {}, {}}), C({Nil(), S("Lang-NYI-"), S("seq"), Nil()}));
    // These forms print as one fixed text, so their contents have no influence on the document.
    EXPECT_DOC(pred(Pred::Pset{{}}), S("Pset LaTeX NYI"));
    EXPECT_DOC(pred(Pred::Psetc{{}, p, p}), S("Psetc LaTeX NYI"));
    EXPECT_DOC(pred(Pred::Pforall{{}, p}), S("Pforall LaTeX NYI"));
    EXPECT_DOC(pred(Pred::Pexists{{}, p}), S("Pexists LaTeX NYI"));
    EXPECT_DOC(pred(Pred::Psub{p, PSubst{}}), S("Psub LaTeX NYI"));
    EXPECT_DOC(pred(Pred::Perror{"bad"}), S("Error: \"bad\""));
    // A focused predicate prints as the predicate without the focus.
    const Pred whole = Pred::And{{p, pv("Q")}};
    // Q is the second conjunct of whole, and the ancestor entry records that position as 2.
    // Printing shows all of whole, not just the part in focus; with no ancestors, as in the last
    // case, the focused predicate is already the whole.
    const Pred focused = Pred::Pfocus{nullCtxt, pv("Q"), PAncestors{PAncestor{whole, 2, nullCtxt}}};
    EXPECT_DOC(pred(focused), pred(clearPFocus(focused)));
    EXPECT_DOC(pred(Pred::Pfocus{nullCtxt, whole, {}}), pred(whole));
    // An observation inside a conjunction gets 10: a conditional expression stays bare.
    const Expr cond = Expr::Cond{p, var("a"), var("b")};
    EXPECT_DOC(pred(Pred::And{{Pred::Obs{Type::B{}, cond}}}), C({Nil(), expr(cond, 10), Nil()}));
    EXPECT_DOC(expr(cond, 10), A({ACond}, C({Nil(), V("a"), T(P_LHD), P("P"), T(P_RHD), V("b"), Nil()})));
    // The number decides the parentheses: 10 leaves the conditional bare, 8 encloses it.
    EXPECT_DOC(expr(cond, 8), A({ACond}, C({open(), V("a"), T(P_LHD), P("P"), T(P_RHD), V("b"), close()})));
}

TEST(ExprPrinter, FormByForm) {
    // Empty collections keep both delimiters and have nothing between them.
    EXPECT_DOC(expr(Expr::Prod{{}}), C({open(), close()}));
    EXPECT_DOC(expr(Expr::Set{{}}), C({T(P_SET_START), T(P_SET_END)}));
    EXPECT_DOC(expr(Expr::Seq{{}}), C({T(P_SEQ_START), T(P_SEQ_END)}));
    EXPECT_DOC(expr(Expr::Map{{}}), C({T(P_MAPSTO_START), T(P_MAPSTO_END)}));
    EXPECT_DOC(expr(Expr::Map{{{var("a"), var("b")}, {var("c"), Expr::Num{-2}}}}),
               C({T(P_MAPSTO_START), V("a"), T(P_MAPSTO), V("b"), T(P_COMMA), V("c"), T(P_MAPSTO), S("-2"),
                  T(P_MAPSTO_END)}));
    // The blanks come from the words, not from the separators: "1 " and "x " each bring one, while
    // the comma and the braces bring none.
    EXPECT_EQ(pprint_expr(ctx(), Expr::Set{{Expr::Num{1}, var("x")}}), "\\{1 ,x \\}");
    EXPECT_EQ(pprint_expr(ctx(), Expr::Bin{"*", 50, var("a"), var("b")}), "a \\times b ");
    EXPECT_EQ(pprint_expr(ctx(), Expr::Bin{"+", 40, var("a"), var("b")}), "a + b ");
    // A function is printed infix when it has a precedence and its argument is a pair. The two
    // cases that follow each miss one condition: three arguments for ++, and no precedence for f.
    // The operator macro is used only in the infix form; as a prefix the name stays ++.
    EXPECT_DOC(expr(Expr::App{"++", Expr::Prod{{var("a"), var("b")}}}),
               C({Nil(), V("a"), A({ABin}, S("\\cat")), V("b"), Nil()}));
    EXPECT_DOC(expr(Expr::App{"++", Expr::Prod{{var("a"), var("b"), var("c")}}}),
               C({A({AApp}, S("++")), open(), V("a"), T(P_COMMA), V("b"), T(P_COMMA), V("c"), close()}));
    EXPECT_DOC(expr(Expr::App{"f", Expr::Prod{{var("a"), var("b")}}}),
               C({A({AApp}, S("f")), open(), V("a"), T(P_COMMA), V("b"), close()}));
    // The context of 90 does not reach the argument. The application already puts parentheses
    // around it, so the sum inside keeps empty places instead of a second pair.
    EXPECT_DOC(expr(Expr::App{"f", Expr::Bin{"+", 40, var("a"), var("b")}}, operandContext(90)),
               C({A({AApp}, S("f")), open(), C({Nil(), V("a"), A({ABin}, S("+")), V("b"), Nil()}), close()}));
    EXPECT_DOC(expr(Expr::Build{"B", {var("a"), Expr::Num{1}}}), C({S("B"), V("a"), S("1")}));
    EXPECT_DOC(expr(Expr::Build{"B", {}}), S("B"));
    EXPECT_DOC(expr(Expr::The{QVars{{"x"}, {}}, pv("P"), pv("Q")}), S("The LaTeX NYI"));
    EXPECT_DOC(expr(Expr::Evar{"e"}), V("e"));
    EXPECT_DOC(expr(Expr::Eabs{QVars{{"x"}, {}}, var("x")}), C({T(P_LAMBDA), V("x"), T(P_AT), V("x")}));
    // The slash is printed even when there is nothing to substitute.
    EXPECT_DOC(expr(Expr::Esub{var("e"), ESubst{}}),
               C({open(), V("e"), close(), C({T(P_SUB_START), T(P_SEP_SLASH), T(P_SUB_END)})}));
    EXPECT_DOC(expr(Expr::Setc{QVars{{"x"}, {}}, pv("P"), var("x")}),
               C({T(P_SET_START), V("x"), T(P_SEP_PIPE), P("P"), T(P_AT), V("x"), T(P_SET_END)}));
    EXPECT_DOC(expr(Expr::Seqc{QVars{{"x"}, {}}, pv("P"), var("x")}),
               C({T(P_SEQ_START), V("x"), T(P_SEP_PIPE), P("P"), T(P_AT), V("x"), T(P_SEQ_END)}));
    EXPECT_DOC(expr(Expr::Equal{var("a"), var("b")}), C({V("a"), T(P_EQUALS), V("b")}));
    EXPECT_DOC(expr(Expr::T{}), T(P_TRUE));
    EXPECT_DOC(expr(Expr::F{}), T(P_FALSE));
    // Quoting turns each inner quotation mark into a backslash and the mark, and that backslash is
    // then escaped. The newline at the end becomes a blank.
    EXPECT_DOC(expr(Expr::Eerror{"say \"hi\"\n"}), S("Error: \"say {\\backslash}\"hi{\\backslash}\" \""));
    const Expr whole = Expr::Prod{{var("a"), var("b")}};
    // The focus is on the second component, hence the 2; the whole pair is printed around it.
    const Expr focused = Expr::Efocus{var("b"), EAncestors{EAncestor{whole, 2}}};
    EXPECT_DOC(expr(focused), expr(whole));
}

// Operands of an operator get its precedence, negated: an operator term as
// an operand is parenthesised when it binds no tighter than its parent.
TEST(ExprPrinter, OperatorParentheses) {
    // Keeps the operator, its precedence and both operands on one line in the table below.
    auto bin = [](const char* op, std::int32_t k, Expr l, Expr r) { return Expr::Bin{op, k, l, r}; };
    const Expr a = var("a"), b = var("b"), c = var("c");
    struct Case {
        Expr e;
        std::string text;
    };
    // 50 inside 40 stays bare, 40 inside 50 does not, and 40 inside 40 is enclosed on either side.
    // The operator ++ takes its 60 from the context: bare under 50, enclosed under 70, and a
    // product of 60 inside it is enclosed. Zero and negative precedences follow the same rule, so
    // 0 inside -5 is bare and -5 inside 0 is not.
    const std::vector<Case> cases{
        {bin("+", 40, a, bin("*", 50, b, c)), "a + b \\times c "},
        {bin("+", 40, bin("*", 50, a, b), c), "a \\times b + c "},
        {bin("*", 50, bin("+", 40, a, b), c), "(a + b )\\times c "},
        {bin("-", 40, a, bin("-", 40, b, c)), "a - (b - c )"},
        {bin("-", 40, bin("-", 40, a, b), c), "(a - b )- c "},
        {bin("*", 50, Expr::App{"++", Expr::Prod{{a, b}}}, c), "a \\cat b \\times c "},
        {bin("*", 70, Expr::App{"++", Expr::Prod{{a, b}}}, c), "(a \\cat b )\\times c "},
        {Expr::App{"++", Expr::Prod{{bin("*", 60, a, b), c}}}, "(a \\times b )\\cat c "},
        {bin("+", 40, Expr::Cond{pv("P"), a, b}, c), "(a \\lhd P \\rhd b )+ c "},
        {bin("+", -5, a, bin("+", 0, b, c)), "a + b + c "},
        {bin("+", 0, a, bin("+", -5, b, c)), "a + (b + c )"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(pprint_expr(ctx(), cases[i].e), cases[i].text) << i;
    // The predicate printer's numbers never parenthesise an operator term.
    EXPECT_EQ(pprint_pred(ctx(), Pred::Not{Pred::Obs{Type::B{}, bin("+", 40, a, b)}}), "\\lnot a + b ");
}

TEST(TypePrinter, FormByForm) {
    auto ty = [](const Type& t) { return toISeq_type(ctx(), kOutermost, t); };
    // The printer tags the type at every level, so nested types below carry their own ATyp inside
    // that of the parent.
    auto typ = [](ISeq d) { return A({ATyp}, d); };
    // A type variable carries the ATyp tag around a second node with two tags, and its name sits
    // in a token rather than a word.
    const ISeq tv = typ(A({AVar, TypeVar}, ISeq::ITok{PrettyToken(P_TVARNAME, "t")}));
    EXPECT_DOC(ty(Type::Tvar{"t"}), tv);
    EXPECT_DOC(ty(Type::Tset{Type::Tvar{"t"}}), typ(C({T(P_SET), tv})));
    // A product is enclosed in parentheses even at the outermost level.
    EXPECT_DOC(ty(Type::Tprod{{Type::Z{}, Type::B{}}}),
               typ(C({open(), typ(T(P_INTEGER)), T(P_CROSS), typ(T(P_BOOL)), close()})));
    EXPECT_DOC(ty(Type::Tmap{Type::Tarb{}, Type::Tenv{}}),
               typ(C({T(P_MAPSTO_START), typ(T(P_TARB)), T(P_MAP), typ(T(P_TENV)), T(P_MAPSTO_END)})));
    // A constructor without arguments prints as its bare name; one with arguments encloses them in
    // the data brackets.
    EXPECT_DOC(ty(Type::Tfree{"T", {Variant{"a", {}}, Variant{"b", {Type::Tvar{"X"}, Type::Tvar{"Y"}}}}}),
               typ(C({A({TypeVar}, ISeq::ITok{PrettyToken(P_TFREENAME, "T")}), T(P_HOLDS), S("a"), S("b"),
                      T(P_LDATA), S(""), typ(A({AVar, TypeVar}, ISeq::ITok{PrettyToken(P_TVARNAME, "X")})),
                      typ(A({AVar, TypeVar}, ISeq::ITok{PrettyToken(P_TVARNAME, "Y")})), T(P_RDATA)})));
    // Only the message is printed; the type stored with it is not.
    EXPECT_DOC(ty(Type::Terror{"m", Type::Z{}}), typ(S("m")));
    EXPECT_DOC(ty(Type::Tpfun{Type::Z{}, Type::Tseqp{Type::Z{}}}),
               typ(C({typ(T(P_INTEGER)), T(P_PFUN), typ(C({T(P_SEQP), typ(T(P_INTEGER))}))})));
}

TEST(AuxPrinters, SubstitutionsQuantifiersBindings) {
    // All replacements come first, then the slash, then the variables in the same order. The entry
    // for the list variable l is not printed, so a substitution with nothing else shows only the
    // slash in the next case.
    const ESubst s{0, {{"x", var("e1")}, {"y", var("e2")}}, {{"l", var("e3")}}};
    EXPECT_DOC(toISeq_esubs(ctx(), kOutermost, s),
               C({T(P_SUB_START), V("e1"), T(P_COMMA), V("e2"), T(P_SEP_SLASH), V("x"), T(P_COMMA), V("y"),
                  T(P_SUB_END)}));
    EXPECT_DOC(toISeq_esubs(ctx(), kOutermost, ESubst{0, {}, {{"l", var("e3")}}}),
               C({T(P_SUB_START), T(P_SEP_SLASH), T(P_SUB_END)}));
    // Replacements get the context number handed in.
    const Expr cond = Expr::Cond{pv("P"), var("a"), var("b")};
    // With 8 the conditional is enclosed, exactly as when it is printed alone in that context.
    EXPECT_DOC(toISeq_esubs(ctx(), 8, ESubst{0, {{"x", cond}}, {}}),
               C({T(P_SUB_START), expr(cond, 8), T(P_SEP_SLASH), V("x"), T(P_SUB_END)}));
    EXPECT_DOC(toISeq_Qvar(QVars{{"x"}, {}}), V("x"));
    // The semicolon appears only when there are list variables. With no ordinary variables before
    // it, their place stays as Nil().
    EXPECT_DOC(toISeq_Qvar(QVars{{}, {"ls"}}), C({Nil(), T(P_SEMICOLON), A({AQVar}, S("ls"))}));
    // Names are escaped while the document is built, so the expected word already holds a\_b.
    EXPECT_DOC(toISeq_Qvarlist(AQVar, {"a_b", "c"}), C({A({AQVar}, S("a\\_b")), T(P_COMMA), A({AQVar}, S("c"))}));
    // The binding keeps four places in a fixed order, and an empty table leaves Nil() in its own.
    EXPECT_DOC(toISeq_bindingTop(ctx(), Binding{}), A({ABinds}, C({Nil(), Nil(), Nil(), Nil()})));
    Binding b;
    // Entered as f, e but printed as e, f: the table yields its entries in key order. Each entry
    // starts on a continuation line with an indent of 2.
    b.ebinds = lbuild(TrieEntries<Expr>{{"f", var("y")}, {"e", Expr::Num{1}}});
    b.qbinds = lbuild(TrieEntries<QVars>{{"xs", QVars{{"x"}, {}}}});
    EXPECT_DOC(toISeq_bindingTop(ctx(), b),
               A({ABinds}, C({Nil(),
                              C({ISeq::IPNewLn{}, C({ISeq::Indent{2}, V("e"), T(P_MAPSTO), S("1")}), ISeq::IPNewLn{},
                                 C({ISeq::Indent{2}, V("f"), T(P_MAPSTO), V("y")})}),
                              Nil(), C({ISeq::IPNewLn{}, C({ISeq::Indent{2}, V("xs"), T(P_MAPSTO), V("x")})})})));
}

// Terms nested as deep as the readers admit print without exhausting the stack.
TEST(TermPrinters, DeepTermsPrint) {
    Pred p = pv("P");
    Expr e = var("x");
    // p becomes a chain of negations and e a sum nested to the left. The right operand is the loop
    // counter, so the end of the text tells how many levels were printed.
    for (int i = 0; i < kMaxTermDepth; ++i) {
        p = Pred::Not{p};
        e = Expr::Bin{"+", 40, e, Expr::Num{i}};
    }
    const std::string tp = pprint_pred(ctx(), Pred::And{{p, Pred::Obs{Type::B{}, e}}});
    std::string lnots;
    for (int i = 0; i < kMaxTermDepth; ++i) lnots += "\\lnot ";
    // The negations need no parentheses, so they form one unbroken run. The parenthesis after
    // \land belongs to the nested left operand, not to the sum as a whole.
    EXPECT_TRUE(tp.starts_with(lnots + "P \\land (")) << tp.substr(lnots.size());
    // The last 13 characters hold the two outermost right operands. They are 1998 and 1999 only if
    // kMaxTermDepth is 2000, so a change of that limit must be repeated here.
    EXPECT_EQ(tp.substr(tp.size() - 13), "1998 )+ 1999 ");
    const std::string te = pprint_expr(ctx(), e);
    // The outermost sum is bare, but each sum to its left has the same precedence and is enclosed,
    // so the text opens with a long run of parentheses.
    EXPECT_TRUE(te.starts_with("((((")) << te.substr(0, 20);
}

}  // namespace
}  // namespace pel
