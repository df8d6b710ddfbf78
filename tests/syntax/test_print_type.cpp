// The printing helpers and the type printer.
#include <gtest/gtest.h>

#include "syntax/LitString.h"
#include "syntax/Print.h"
#include "test_print_util.h"

namespace pel {
namespace {

using namespace ptest;

// Compares the text produced by the type printer, the list joiners, the construct helpers, the
// binder printer and the string escaper with exact literals. Small builders make the input values,
// which go straight into the printer under test, and the result is compared as a string. Spacing
// and brackets are therefore part of the contract: one extra blank fails a row. The tests share
// the builders but no mutable state, so they can run in whatever order.
Type Z() { return Type::Z{}; }
Type B() { return Type::B{}; }
Type fun(const Type& a, const Type& b) { return Type::Tfun{a, b}; }
Type prod(std::vector<Type> ts) { return Type::Tprod{List<Type>(std::move(ts))}; }
Type set(const Type& t) { return Type::Tset{t}; }
Type seq(const Type& t) { return Type::Tseq{t}; }
Type tv(const std::string& n) { return Type::Tvar{n}; }

struct TypeCase {
    Type t;
    const char* text;
};

// A part is bracketed when it binds more loosely than its place allows. The star binds tighter
// than P, so a set of sequences is "P Z*" while a sequence of sets needs "(P Z)*". A function type
// is bracketed on the right of an arrow too, giving "Z -> (Z -> B)". Terror puts its message
// directly before the type, with no blank and no brackets inside.
TEST(PrintType, ParenthesesFollowBindingLevels) {
    const TypeCase cases[] = {
        {fun(Z(), B()), "Z -> B"},
        {fun(fun(Z(), B()), Z()), "(Z -> B) -> Z"},
        {fun(Z(), fun(Z(), B())), "Z -> (Z -> B)"},
        {prod({Z(), B()}), "Z x B"},
        {prod({Z(), prod({B(), Z()})}), "Z x (B x Z)"},
        {prod({fun(Z(), B()), B()}), "(Z -> B) x B"},
        {set(Z()), "P Z"},
        {set(set(Z())), "P (P Z)"},
        {set(seq(Z())), "P Z*"},
        {seq(set(Z())), "(P Z)*"},
        {fun(Z(), set(Z())), "Z -> P Z"},
        {set(fun(Z(), B())), "P (Z -> B)"},
        {Type::Tseqp{Z()}, "Z+"},
        {Type::Tpfun{Z(), B()}, "Z -~> B"},
        {Type::Tmap{Z(), B()}, "Z -+> B"},
        {Type::Tarb{}, "?"},
        {Type::Tenv{}, "ENV"},
        {tv("t"), "t"},
        {Type::Terror{"bad", Z()}, "TERR(badZ)"},
        {Type::Terror{"m", fun(Z(), B())}, "TERR(mZ -> B)"},
        {fun(Type::Terror{"m", Z()}, B()), "TERR(mZ) -> B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tShow(0, c.t), c.text) << c.text;
        // typeText has to agree with tShow at level 0, so both are held to the same literal.
        EXPECT_EQ(typeText(c.t), c.text) << c.text;
    }
}

TEST(PrintType, FreeTypes) {
    const Type tree = Type::Tfree{"T", List<Variant>{Variant{"Leaf", {}}, Variant{"Node", {tv("T"), tv("T")}}}};
    // A variant without arguments keeps a blank after its name, as the showCases check below
    // confirms, which is why two blanks stand before the bar.
    EXPECT_EQ(tShow(0, tree), "T @ Leaf  | Node T T.");
    EXPECT_EQ(tShow(0, Type::Tfree{"T", {}}), "T @.");
    const Type withSet = Type::Tfree{"S", List<Variant>{Variant{"Mk", {set(Z())}}}};
    EXPECT_EQ(tShow(0, withSet), "S @ Mk (P Z).");
    // A free type is the loosest form: parenthesised inside any other.
    EXPECT_EQ(tShow(0, set(Type::Tfree{"T", {}})), "P (T @.)");
    EXPECT_EQ(showCases(6, Variant{"Leaf", {}}), " Leaf ");
}

TEST(PrintType, ShowTypeIsTheFormAtAGivenLevel) {
    // At its own level a function type prints bare; tShow at that level
    // parenthesises it.
    EXPECT_EQ(showType(2, fun(Z(), B())), "Z -> B");
    EXPECT_EQ(tShow(2, fun(Z(), B())), "(Z -> B)");
    // Level 1 still prints bare and level 2 does not, so the brackets of a function type begin
    // between these two.
    EXPECT_EQ(tShow(1, fun(Z(), B())), "Z -> B");
    // showType at 0 prints the parts one level up: the nested domain is bare.
    EXPECT_EQ(showType(0, fun(fun(Z(), B()), Z())), "Z -> B -> Z");
}

TEST(PrintHelpers, Joining) {
    // Ignores the precedence, so these three checks see nothing but the separators: none for zero
    // or one item, two for three items.
    auto txt = [](std::int32_t, const std::string& s) { return s; };
    EXPECT_EQ(showSep(0, txt, ",", List<std::string>{}), "");
    EXPECT_EQ(showSep(0, txt, ",", List<std::string>{"a"}), "a");
    EXPECT_EQ(showSep(0, txt, ", ", List<std::string>{"a", "b", "c"}), "a, b, c");
    // The printer sees the given precedence.
    auto prec = [](std::int32_t p, const std::string& s) { return s + std::to_string(p); };
    EXPECT_EQ(showSep(7, prec, "|", List<std::string>{"a", "b"}), "a7|b7");
    EXPECT_EQ(showSepList([](int i) { return std::to_string(i); }, ';', List<int>{1, 2, 3}), "1;2;3");
    EXPECT_EQ(ldisp([](int i) { return std::to_string(i); }, List<int>{1, 2}), "12");
    EXPECT_EQ(mkshows("ab", "cd"), "abcd");
    // The first members of the pairs are dropped and the second ones are joined with two blanks.
    EXPECT_EQ(tsshow([](int i) { return std::to_string(i); },
                     List<std::pair<std::string, int>>{{"p1", 1}, {"p2", 2}}),
              "1  2");
    // The same helper also takes a vector and a char key.
    EXPECT_EQ(tsshow([](int i) { return std::to_string(i); }, std::vector<std::pair<char, int>>{{'p', 7}}), "7");
}

TEST(PrintHelpers, ConstructHelpers) {
    // The accepted shape is two elements with the pieces null, token, null. The kinds of the
    // elements may differ, as the next line shows.
    EXPECT_TRUE(isBinSpec(elems({lv("x"), lv("y")}), pieces({ssNull(), tok(";"), ssNull()})));
    EXPECT_TRUE(isBinSpec(LangSpec{elems({lt(Type::Z{}), lp(pv("P"))}), pieces({ssNull(), tok("t"), ssNull()})}));
    // The refusals change one thing at a time: a fourth piece, a third element, then a separator
    // in the place of the token.
    EXPECT_FALSE(isBinSpec(elems({lv("x"), lv("y")}), pieces({ssNull(), tok(";"), ssNull(), ssNull()})));
    EXPECT_FALSE(isBinSpec(elems({lv("x"), lv("y"), lv("z")}), pieces({ssNull(), tok(";"), ssNull()})));
    EXPECT_FALSE(isBinSpec(elems({lv("x"), lv("y")}), pieces({ssNull(), sep(";"), ssNull()})));
    EXPECT_EQ(llist(lv("x")), llst({lv("x")}));
    EXPECT_EQ(lcount(lv("x")), lcnt({lv("x")}));
    EXPECT_EQ(showSS(ssNull()), "");
    EXPECT_EQ(showSS(tok("do")), "do");
    EXPECT_EQ(showSS(sep(",")), ",");
    // Unlike showSS, dispSS puts a blank in front and makes the null piece visible as an
    // underscore.
    EXPECT_EQ(dispSS(ssNull()), " _");
    EXPECT_EQ(dispSS(tok("do")), " do");
    EXPECT_EQ(dispSS(sep(",")), " ,");
    EXPECT_EQ(dispLE([](const std::string& s) { return s; }, std::string("x")), " x");
}

TEST(PrintHelpers, Binders) {
    // The empty group adds no comma of its own: the result is "x,y,z", not "x,y,,z".
    EXPECT_EQ(showBinders(List<Names>{Names{"x", "y"}, Names{}, Names{"z"}}), "x,y,z");
    EXPECT_EQ(showBinders(List<Names>{}), "");
    EXPECT_EQ(showBinders(List<Names>{Names{}}), "");
}

TEST(PrintHelpers, LiteralStrings) {
    struct Case {
        // These are std::string and not char pointers because the NUL row needs an explicit
        // length; as a plain literal it would end at its first byte.
        std::string in, out;
    };
    // Numeric escapes are decimal code points: the bytes C3 88 are U+00C8, hence 200. When a digit
    // follows, \& is put between, or 200 and 1 would read as 2001. \SO before H needs it too,
    // since \SOH is another escape. The stray byte FF becomes 56575, which is 0xDC00 + 0xFF. Some
    // inputs are split into two literals because a C++ hex escape would swallow a following hex
    // digit.
    const Case cases[] = {
        {"\n  ", "\\n  "},
        {"\xC3\x88" "1", "\\200\\&1"},   // U+00C8 then a digit
        {"\xC3\x88", "\\200"},
        {"\xC3\x88x", "\\200x"},
        {"say \"hi\"", "say \"hi\""},
        {"a\\b", "a\\\\b"},
        {std::string("\0", 1), "\\NUL"},
        {"\x07\x08\x09\x0B\x0C\x0D", "\\a\\b\\t\\v\\f\\r"},
        {"\x0EH", "\\SO\\&H"},
        {"\x0E" "A", "\\SOA"},
        {"\x0F\x1B\x1F", "\\SI\\ESC\\US"},
        {"\x7F", "\\DEL"},
        {"~ ", "~ "},
        {"\xE2\x82\xAC", "\\8364"},     // the euro sign
        {"\xFF" "2", "\\56575\\&2"},      // a byte that is not UTF-8: the code it decodes to
    };
    for (const auto& c : cases) EXPECT_EQ(showLitString(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace pel
