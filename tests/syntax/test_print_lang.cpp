// Printing constructs, construct specifications and side conditions.
#include <gtest/gtest.h>

#include "syntax/Print.h"
#include "test_print_util.h"

namespace pel {
namespace {

using namespace ptest;

// Terms live in a fixture: term values must not outlive the program's
// thread-local state, so none is a namespace-scope constant.
struct LangTerms : ::testing::Test {
    const Pred A = pv("A"), B = pv("B"), C = pv("C"), P = pv("P");
};
// GoogleTest names the suite after this class and builds a fresh object for each test, so the
// terms are created while a test runs and are gone when it ends.
struct PrintLang : LangTerms {};

// One table row. ConstructUses takes the text as a printed use of the construct, Specifications as
// its printed pattern, so the same two lists can need different texts: two empty lists give
// "ILLFORMED - missing last specifier" in the first and "ILLFORMED-LANG([] [])" in the second.
struct LangCase {
    List<LElem> es;
    List<SynSpec> ss;
    std::string text;
};

// Specifiers and elements alternate, joined by single spaces, with a specifier at both ends. A
// null specifier prints as nothing but keeps its space, so " A ;; B => C " starts and ends with
// one. A list or count element uses the separator found between its two neighbours: var, separator
// ",", := print x and y as "var x,y :=". An empty list still leaves both spaces, "var  := e ".
TEST_F(PrintLang, ConstructUses) {
    const LangCase cases[] = {
        {elems({le(var("c")), lp(P)}), pieces({tok("while"), tok("do"), tok("od")}), "while c do P od"},
        {elems({lp(A), lp(imp(B, C))}), pieces({ssNull(), tok(";;"), ssNull()}), " A ;; B => C "},
        {elems({llst({lv("x"), lv("y")}), le(var("e"))}), pieces({tok("var"), sep(","), tok(":="), ssNull()}),
         "var x,y := e "},
        {elems({llst({}), le(var("e"))}), pieces({tok("var"), sep(","), tok(":="), ssNull()}), "var  := e "},
        {elems({lcnt({lv("x"), lv("y")}), le(var("e"))}), pieces({tok("var"), sep(","), tok(":="), ssNull()}),
         "var x,y := e "},
        {elems({llst({lv("x")})}), pieces({ssNull(), sep(","), ssNull()}), " x "},
        {elems({llst({lv("x"), lv("y")})}), pieces({ssNull(), sep(""), ssNull()}), " xy "},
        {elems({lv("x"), lv("y")}), pieces({tok("swap")}), "swap x ILLFORMED - missing specifiers around y"},
        {elems({lv("x")}), pieces({tok("a"), tok("b"), tok("c")}), "a x ILLFORMED - missing elements between b c"},
        {elems({lv("x")}), pieces({tok("a"), ssNull(), tok("c")}), "a x ILLFORMED - missing elements between _ c"},
        {elems({lv("x")}), pieces({tok("a"), sep(",")}), "a x ILLFORMED - missing elements between ,"},
        {elems({lv("x")}), pieces({tok("a")}), "a x ILLFORMED - missing last specifier"},
        {elems({lv("x")}), pieces({sep(","), ssNull()}), "SHOWLANG?? [x] [,,]"},
        {elems({lv("x"), lv("y")}), pieces({tok("f"), sep(","), ssNull()}), "f x SHOWLANG?? [y] [,,]"},
        {elems({llst({llst({lv("x")})})}), pieces({tok("["), sep(","), tok("]")}),
         "[ !! Nested LList in DataText.showLE !! ]"},
        {elems({llst({lv("x"), lv("y")})}), pieces({tok("("), tok(")")}), "( !! Nested LList in DataText.showLE !! )"},
        {elems({lcnt({lv("x")})}), pieces({tok("("), tok(")")}), "( !! Nested LCount in DataText.showLE !! )"},
        {elems({}), pieces({ssNull()}), ""},
        {elems({}), pieces({tok("skip")}), "skip"},
        {elems({}), pieces({}), "ILLFORMED - missing last specifier"},
        {elems({}), pieces({sep(",")}), "ILLFORMED - missing elements between ,"},
        {elems({lv("x"), lv("y"), lv("z")}), pieces({ssNull(), tok("t"), ssNull()}),
         " x t y  z ILLFORMED - missing last specifier"},
        {elems({lt(Type::Tfun{Type::Z{}, Type::B{}}), lv("v")}), pieces({tok("as"), tok("in"), ssNull()}),
         "as Z -> B in v "},
    };
    // The expected text is also the failure message, because the rows share one source line and
    // could not be told apart otherwise.
    for (const auto& k : cases) EXPECT_EQ(showLang(0, k.es, k.ss), k.text) << k.text;
}

TEST_F(PrintLang, ElementsFollowTheConstructPrecedence) {
    const List<SynSpec> binary = pieces({ssNull(), tok(";;"), ssNull()});
    // At 50 the implication needs parentheses, though at 0 in ConstructUses the same elements
    // print it bare. The conjunction in the next check binds tighter than 50 and stays bare.
    EXPECT_EQ(showLang(50, elems({lp(A), lp(imp(B, C))}), binary), " A ;; (B => C) ");
    EXPECT_EQ(showLang(50, elems({lp(A), lp(pand({B, C}))}), binary), " A ;; B /\\ C ");
    // Types ignore the context.
    const LElem fnType = lt(Type::Tfun{Type::Z{}, Type::B{}});
    EXPECT_EQ(showLE(0, fnType), showLE(50, fnType));
    // Expressions obey it; a focused expression keeps its marks outside the
    // parentheses.
    EXPECT_EQ(showLE(200, le(plus(var("a"), var("b")))), "(a + b)");
    EXPECT_EQ(showLE(200, le(efocus(plus(var("a"), var("b"))))), ES + "(a + b)" + EE);
    EXPECT_EQ(showLE(0, le(efocus(plus(var("a"), var("b"))))), ES + "a + b" + EE);
    // The context applies to the items one by one: the sum is wrapped and c is not. The separator
    // is used as given, including its space.
    EXPECT_EQ(showLSep(200, "; ", elems({le(plus(var("a"), var("b"))), le(var("c"))})), "(a + b); c");
    EXPECT_EQ(showLSep(0, ",", elems({})), "");
    EXPECT_EQ(showLSep(0, ",", elems({lv("x")})), "x");
    // Even an empty list is refused here. A list prints properly inside a construct, where
    // showLang has a separator for it, or through showLElem, which writes brackets.
    EXPECT_EQ(showLE(0, llst({})), "!! Nested LList in DataText.showLE !!");
}

TEST_F(PrintLang, ElementTextForms) {
    EXPECT_EQ(showLElem(0, lv("x")), "x");
    EXPECT_EQ(showLElem(0, llst({lv("x"), lv("y")})), "[x,y]");
    // Brackets go one level deep: the items of the outer list come out as showLE would print them,
    // so the inner count turns into the message.
    EXPECT_EQ(showLElem(0, llst({lv("x"), lcnt({lv("y")})})), "[x,!! Nested LCount in DataText.showLE !!]");
    EXPECT_EQ(showLElem(0, lcnt({})), "[]");
    // The node printers, not the nested-part printers.
    EXPECT_EQ(showLElem(0, le(Expr::Cond{P, var("a"), var("b")})), "a <| P |> b");
    EXPECT_EQ(showLElem(0, lp(forall(qv({"x"}), Pred::TRUE{}, P))), "forall x @ P");
    EXPECT_EQ(showLElem(0, lt(Type::Tset{Type::Z{}})), "P Z");
    EXPECT_EQ(showLElems(elems({lv("x"), le(num(1)), lp(P)})), "[x,1,P]");
    EXPECT_EQ(showLElems(elems({})), "[]");
}

// In a pattern an element prints as its own name, and a list or count as its first item plus "*"
// or "#" and the separator: "V*,", "P#;". An empty list has no item to name, so "L?" appears and
// the separator follows as a piece of its own. Leftovers are dumped as ILLFORMED-LANG with the
// remaining elements and specifiers. Unlike showLang, a leading separator before a plain element
// is accepted here, ", V ".
TEST_F(PrintLang, Specifications) {
    const LElem V = lv("V"), T = lt(Type::Tvar{"T"}), E = le(evar("E")), Pp = lp(P);
    const LangCase cases[] = {
        {elems({V, E}), pieces({ssNull(), tok(":="), ssNull()}), " V := E "},
        {elems({E, Pp}), pieces({tok("while"), tok("do"), tok("od")}), "while E do P od"},
        {elems({llst({V}), E}), pieces({tok("var"), sep(","), tok(":="), ssNull()}), "var V*, := E "},
        {elems({lcnt({Pp})}), pieces({tok("["), sep(";"), tok("]")}), "[ P#; ]"},
        {elems({E, E}), pieces({ssNull(), ssNull(), ssNull()}), " E  E "},
        {elems({V}), pieces({sep(","), ssNull()}), ", V "},
        {elems({T}), pieces({tok("::"), ssNull()}), ":: T "},
        {elems({}), pieces({}), "ILLFORMED-LANG([] [])"},
        {elems({}), pieces({tok("a"), tok("b")}), "ILLFORMED-LANG([] [a,b])"},
        {elems({}), pieces({sep(",")}), "ILLFORMED-LANG([] [,])"},
        {elems({V}), pieces({tok("x")}), "x V ILLFORMED-LANG([] [])"},
        {elems({V, V}), pieces({tok("let")}), "let V ILLFORMED-LANG([V] [])"},
        {elems({}), pieces({ssNull()}), ""},
        {elems({}), pieces({tok("skip")}), "skip"},
        {elems({llst({E})}), pieces({ssNull(), sep(""), ssNull()}), " E* "},
        {elems({llst({}), V}), pieces({tok("a"), sep(","), tok("b")}), "a L? , V b"},
        {elems({lcnt({})}), pieces({tok("a"), sep(",")}), "a N? ILLFORMED-LANG([] [,])"},
        {elems({llst({llst({E})})}), pieces({ssNull(), sep(","), ssNull()}), " LE*, "},
        {elems({lcnt({lcnt({V})})}), pieces({ssNull(), sep(";"), ssNull()}), " NV#; "},
        {elems({E}), pieces({tok("E"), ssNull()}), "E E "},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(showLangSpec(k.es, k.ss), k.text) << k.text;
        // The overload that takes a LangSpec must agree with the one that takes the two lists.
        EXPECT_EQ(showLangSpec(LangSpec{k.es, k.ss}), k.text) << k.text;
    }
    EXPECT_EQ(showLS(V), "V");
    EXPECT_EQ(showLS(T), "T");
    EXPECT_EQ(showLS(E), "E");
    EXPECT_EQ(showLS(Pp), "P");
    // Without a separator at hand, a list is "L" and a count is "N" before the first item, or
    // before "?" when empty. Nested lists in a pattern use the same form, which gives "LE*,"
    // above.
    EXPECT_EQ(showLS(llst({T})), "LT");
    EXPECT_EQ(showLS(lcnt({E})), "NE");
    EXPECT_EQ(showLS(llst({})), "L?");
    EXPECT_EQ(showLS(lcnt({})), "N?");
}

TEST(PrintSideCond, Texts) {
    using enum MType;
    // The arguments follow the field order, kind, names, then the name that the condition is
    // about, but the text puts that last name first: "notinE e x".
    auto notin = [](MType k, std::vector<Name> vs, const Name& m) {
        return SideCond(SideCond::SCnotFreeIn{k, Names(std::move(vs)), m});
    };
    const SideCond isP = SideCond::SCisCond{PredM, "P"};
    const SideCond isE = SideCond::SCisCond{ExprM, "e"};
    struct Case {
        SideCond sc;
        std::string text;
    };
    // The letter after the keyword comes from the kind: E, P or T. Names keep their order and
    // duplicates, and a comma inside a name is not escaped, so x, x and "a,b" print as "x,x,a,b".
    // A conjunction joins its parts with ";" and no brackets, which flattens nesting; "true" is
    // kept, and an empty inner conjunction leaves its ";" behind.
    const Case cases[] = {
        {SideCond::SCtrue{}, "true"},
        {isP, "condP P"},
        {SideCond::SCisCond{TypeM, "t"}, "condT t"},
        {notin(ExprM, {"x"}, "e"), "notinE e x"},
        {notin(PredM, {"x", "y"}, "A"), "notinP A x,y"},
        {notin(PredM, {}, "A"), "notinP A "},
        {notin(PredM, {"x", "x", "a,b"}, "A"), "notinP A x,x,a,b"},
        {SideCond::SCareTheFreeOf{PredM, Names{"x", "y"}, "P"}, "freeP P x,y"},
        {SideCond::SCcoverTheFreeOf{ExprM, Names{"x"}, "e"}, "coverE e x"},
        {SideCond::SCAnd{{notin(PredM, {"x"}, "A"), isE}}, "notinP A x;condE e"},
        {SideCond::SCAnd{{}}, ""},
        {SideCond::SCAnd{{isP}}, "condP P"},
        {SideCond::SCAnd{{SideCond::SCAnd{{isP, isE}}, SideCond::SCtrue{}}}, "condP P;condE e;true"},
        {SideCond::SCAnd{{SideCond::SCAnd{{}}, isP}}, ";condP P"},
        {SideCond::SCAnd{{SideCond::SCtrue{}, isP}}, "true;condP P"},
    };
    for (const auto& k : cases) EXPECT_EQ(showSideCond(k.sc), k.text) << k.text;
    // The leading space belongs to this list, not to the keyword, which explains the trailing
    // space in "notinP A " when there are no names.
    EXPECT_EQ(scvlist(Names{"x", "y", "z"}), " x,y,z");
    EXPECT_EQ(scvlist(Names{}), " ");
}

}  // namespace
}  // namespace pel
