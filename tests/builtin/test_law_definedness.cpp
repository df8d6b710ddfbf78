// Which meta-variables of the mathematics laws must hold defined terms
// (lawDefinedness): exactly the laws that drop, introduce or equate an
// operand with itself, or whose sides read differently once an operand is
// undefined; the laws that keep every operand on both sides demand nothing
// of the uses that replace one side by the other.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Definedness.h"

namespace pel {
namespace {

std::string joined(const Names& ns) {
    std::string out;
    for (const Name& n : ns) out += (out.empty() ? "" : ",") + n;
    return out;
}

// Every law of the mathematics theories whose uses other than All need a
// defined term, with the names they need ("induction-Nat"'s x and
// "induction-Non-Nil"'s ell are bound: they meet variables only). Used
// whole, every law over an observation of a meta-variable needs it
// defined besides ("=-refl", "plus-comm").
TEST(LawDefinedness, TheMathematicsLawsThatNeedDefinedTerms) {
    std::map<std::string, std::string> found;
    for (const Theory* t : {&theoryEquality(), &theoryArithmetic(), &theorySets(), &theoryLists()})
        for (const NamedLaw& l : t->laws)
            if (const Names s = lawDefinedness(l.second.first).sides; !s.empty()) found[l.first] = joined(s);
    const std::map<std::string, std::string> expected{
        {"DEF-card-single", "e1"},
        {"DEF-frnt-sngl", "x"},
        {"DEF-hd", "xs"},
        {"DEF-index-n", "x,xs"},
        {"DEF-index-one", "xs"},
        {"DEF-last-cons2", "x"},
        {"DEF-len-cons", "x"},
        {"DEF-ne", "e1,e2"},
        {"DEF-non-nil", "xs"},
        {"DEF-pfx-nil", "xs"},
        {"DEF-spfx-nil", "x,xs"},
        {"DEF-ssub-cons", "x"},
        {"DEF-subseteq", "s1,s2"},
        {"DEF-tl", "x"},
        {"cons-is-List", "x,xs"},
        {"cons-not-nil", "xs"},
        {"frnt-snoc", "x"},
        {"ge-refl", "e1"},
        {"in-setdiff", "s2"},
        {"in-union", "s1,s2"},
        {"index-one-hd", "xs"},
        {"induction-Nat", "x"},
        {"induction-Non-Nil", "ell"},
        {"last-snoc", "xs"},
        {"le-refl", "e1"},
        {"minus-neg-ge", "e1"},
        {"minus-one-gt", "e1"},
        {"minus-one-lt", "e1"},
        {"minus-pos-le", "e1"},
        {"minus-pos-lt", "e1"},
        {"mul-l-zero", "e1"},
        {"mul-r-zero", "e1"},
        {"non-nil-hd-tl", "xs"},
        {"non-nil-is-List", "xs"},
        {"plus-cancel", "e3"},
        {"plus-inv", "e1"},
        {"plus-neg-le", "e1"},
        {"plus-neg-lt", "e1"},
        {"plus-one-gt", "e1"},
        {"plus-one-lt", "e1"},
        {"plus-pos-ge", "e1"},
        {"plus-pos-gt", "e1"},
        {"set-extensionality", "s1,s2"},
    };
    EXPECT_EQ(found, expected);
}

// A table of single laws, whole and sides.
TEST(LawDefinedness, WholeAndSides) {
    struct Case {
        const char* law;
        const char* whole;
        const char* sides;
    };
    std::map<std::string, Pred> laws;
    for (const Theory* t : {&theoryEquality(), &theoryArithmetic(), &theorySets(), &theoryLists()})
        for (const NamedLaw& l : t->laws) laws.emplace(l.first, l.second.first);
    for (const Case c : {Case{"=-refl", "e1", ""}, Case{"mul-r-zero", "e1", "e1"},
                         Case{"plus-comm", "e1,e2", ""}, Case{"DOD-/", "", ""}, Case{"DEF-ne", "e1,e2", "e1,e2"},
                         Case{"=-symm", "", ""}, Case{"plus-cancel", "e3", "e3"}}) {
        ASSERT_TRUE(laws.count(c.law)) << c.law;
        const LawDefinedness d = lawDefinedness(laws.at(c.law));
        EXPECT_EQ(joined(d.whole), c.whole) << c.law;
        EXPECT_EQ(joined(d.sides), c.sides) << c.law;
    }
}

// A completed binding is asked again before it is applied: an operand the
// use drops or introduces must hold a term that cannot be undefined.
TEST(LawDefinedness, ACompletedBindingIsAskedAgain) {
    Pred mulRZero;
    for (const NamedLaw& l : theoryArithmetic().laws)
        if (l.first == "mul-r-zero") mulRZero = l.second.first;
    const Expr x = Expr::Var{"x"};
    auto binds = [](const Expr& e) { return Binding{{}, tupdate(Name("e1"), e, Trie<Expr>{}), {}, {}}; };
    EXPECT_FALSE(keepsDefinedness(mulRZero, MatchType::REqv, binds(Expr::Bin{"/", 0, Expr::Num{1}, x})));
    EXPECT_FALSE(keepsDefinedness(mulRZero, MatchType::All, binds(Expr::App{"hd", x})));
    EXPECT_TRUE(keepsDefinedness(mulRZero, MatchType::REqv, binds(Expr::Bin{"+", 0, x, Expr::Num{1}})));
    EXPECT_TRUE(keepsDefinedness(mulRZero, MatchType::REqv, Binding{}));
}

// Terms that may be undefined: a partial operator anywhere, a definite
// description; variables, meta-variables and total operators are defined.
TEST(LawDefinedness, TermsThatMayBeUndefined) {
    const Expr x = Expr::Var{"x"};
    const Expr zero = Expr::Num{0};
    EXPECT_FALSE(mayBeUndefined(x));
    EXPECT_FALSE(mayBeUndefined(Expr::Evar{"E"}));
    EXPECT_FALSE(mayBeUndefined(Expr::Bin{"+", 0, x, zero}));
    EXPECT_TRUE(mayBeUndefined(Expr::Bin{"/", 0, x, zero}));
    EXPECT_TRUE(mayBeUndefined(Expr::Set{List<Expr>{Expr::App{"hd", x}}}));
    EXPECT_TRUE(mayBeUndefined(Expr::Bin{"+", 0, x, Expr::App{"ix", Expr::Prod{List<Expr>{x, zero}}}}));
}

// The laws over partial terms of their own (the meta-variables defined)
// that are not TRUE wherever those are undefined: used whole, an equation
// both of whose sides are undefined is FALSE; "DEF-index-n" is FALSE at
// n > len xs, so no use of it keeps its meaning. A condition stating the
// terms' domain keeps the others ("index-one-hd": ~(xs = []) => ...), and
// DEFD over them ("DOD-/") is the domain laws' own statement.
TEST(LawDefinedness, LawsFalseWhereTheirOwnTermsAreUndefined) {
    std::map<std::string, std::string> found;
    for (const Theory* t : {&theoryEquality(), &theoryArithmetic(), &theorySets(), &theoryLists()})
        for (const NamedLaw& l : t->laws) {
            const LawDefinedness d = lawDefinedness(l.second.first);
            if (!d.wholeOwn || !d.sidesOwn) found[l.first] = d.sidesOwn ? "whole" : "whole,sides";
        }
    const std::map<std::string, std::string> expected{
        {"DEF-frnt-cons2", "whole"}, {"DEF-frnt-sngl", "whole"},   {"DEF-hd", "whole"},
        {"DEF-index-n", "whole,sides"}, {"DEF-index-one", "whole"}, {"DEF-last-cons2", "whole"},
        {"DEF-last-sngl", "whole"},  {"DEF-ssub-cons", "whole"},   {"DEF-ssub-nil", "whole"},
        {"DEF-tl", "whole"},         {"divd-l-unit", "whole"},     {"frnt-snoc", "whole"},
        {"index-sngl", "whole"},     {"last-alt-def", "whole"},    {"last-snoc", "whole"},
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace pel
