/*
 * Pins down the printed form, the ordering, the deep nesting behaviour and the field accessors of
 * the Z syntax trees. Values are built directly from their constructors or with the shared
 * shorthands, then printed or compared, with no parser involved. The printed text follows the
 * conventions of Haskell's derived Show, including records in braces, parentheses by precedence
 * and decimal character escapes. Comparison goes by form first and then by fields from left to
 * right, and it is tested apart from printing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "latex/read/LaTeXAST.h"
#include "test_zsyntax_util.h"

using namespace pel;
using namespace pel::ztest;

namespace {

using P = ZPred;
using E = ZExpr;

}  // namespace

TEST(ZSyntaxText, Examples) {
    const ZSExpr sref = ZSExpr::ZSRef{ZSName::ZSPlain{"S"}, {}, {}};
    const E powerset = E::ZPowerSet{E::ZUniverse{}, false, true};
    struct Case {
        std::string text, expected;
    };
    // The two bytes C3 A9 are UTF-8 for code point 233, printed as \233. When a digit follows, \&
    // has to separate them, or "\2331" would read as one escape. The C++ literal is split before
    // "1" for the same reason, since a hex escape takes every hex digit after it. Optional values
    // print as Nothing or Just, and a negative number inside Just gets its own parentheses.
    const Case cases[] = {
        {showZExpr(num(-3)), "ZInt (-3)"},
        {showZExpr(tuple({num(-3), num(4)})), "ZTuple [ZInt (-3),ZInt 4]"},
        {showZExpr(E::ZSetComp{{}, {}}), "ZSetComp [] Nothing"},
        {showZExpr(E::ZSetComp{{}, num(1)}), "ZSetComp [] (Just (ZInt 1))"},
        {showZPred(ztrue()), "ZTrue {reason = []}"},
        {showZPred(P::ZNot{ztrue()}), "ZNot (ZTrue {reason = []})"},
        {showZExpr(powerset), "ZPowerSet {baseset = ZUniverse, is_non_empty = False, is_finite = True}"},
        {showZExpr(E::ZMu{{}, powerset}),
         "ZMu [] (Just (ZPowerSet {baseset = ZUniverse, is_non_empty = False, is_finite = True}))"},
        {showZPred(P::CObs{var("x"), {{zv("="), var("y")}}}), R"(CObs (ZVar ("x",[])) [(("=",[]),ZVar ("y",[]))])"},
        {showZPred(P::CObs{var("x"), {}}), R"(CObs (ZVar ("x",[])) [])"},
        {showZExpr(var("\\power")), R"(ZVar ("\\power",[]))"},
        {showZExpr(var("a\"b")), R"(ZVar ("a\"b",[]))"},
        {showZExpr(var("\xC3\xA9" "1")), R"(ZVar ("\233\&1",[]))"},
        {showZExpr(var("\xC3\xA9")), R"(ZVar ("\233",[]))"},
        {showZExpr(var("a\tb", {"'"})), R"(ZVar ("a\tb",["'"]))"},
        {showZSExpr(ZSExpr::ZS2{ZS2Op::ZSAnd, sref, ZSExpr::ZSchema{}}),
         R"(ZS2 ZSAnd (ZSRef (ZSPlain "S") [] []) (ZSchema []))"},
        {showZPred(P::CtSet{P::CtBasic{ZBasicType::TVar{"A"}}}), R"(CtSet (CtBasic (TVar "A")))"},
        {showZPred(P::CtBasic{ZBasicType::TArb{}}), "CtBasic TArb"},
        {showZExpr(E::ZUniverse{}), "ZUniverse"},
        {showZExpr(E::ZUniverse{}, 11), "ZUniverse"},
        {showZExpr(E::ZIntSet{BigInt(-1), {}}), "ZIntSet (Just (-1)) Nothing"},
        {showZExpr(E::ZIntSet{BigInt(5), BigInt(-2)}, 11), "(ZIntSet (Just 5) (Just (-2)))"},
        {showZExpr(E::ZGenerator{ZRelnOp::ZNotin, num(0)}), "ZGenerator ZNotin (ZInt 0)"},
        {showZExpr(E::ZFunc2{ZFunc2Op::ZSecond}), "ZFunc2 ZSecond"},
        {showZExpr(E::ZBinding{{{zv("x"), num(-1)}}}), R"(ZBinding [(("x",[]),ZInt (-1))])"},
        {showZPara(ZPara::ZMachineDef{"M", "s", "i", {"op1", "op2"}}),
         R"(ZMachineDef {machName = "M", machState = "s", machInit = "i", machOps = ["op1","op2"]})"},
        {showZPara(ZPara::CLaw{zv("law"), P::ZFalse{{ztrue()}}}, 11),
         R"((CLaw ("law",[]) (ZFalse {reason = [ZTrue {reason = []}]})))"},
        {showZPara(ZPara::CTheory{"T"}), R"(CTheory "T")"},
        {showZExpr(E::CQQPair{E::CQVar{"x"}, E::CQQVarlist{"ys"}}), R"(CQQPair (CQVar "x") (CQQVarlist "ys"))"},
        {conForm(List<ZPara>{ZPara::CTheory{"A"}, ZPara::CTheory{"B"}}), R"([CTheory "A",CTheory "B"])"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(ZSyntaxText, EveryFlagOfAFunctionSet) {
    // With every flag false, this fixes the order and spelling of the nine fields, which
    // constructor calls elsewhere fill by position.
    EXPECT_EQ(showZExpr(zrelations()),
              "ZFuncSet {domset = ZUniverse, ranset = ZUniverse, is_function = False, is_total = False, "
              "is_onto = False, is_one2one = False, is_sequence = False, is_non_empty = False, "
              "is_finite = False}");
}

// A list that is a prefix sorts first, so [1] comes before [1,0], and [1,0] before [2]. An absent
// bound sorts before any present one, so no lower bound comes before -5. For flags, false comes
// before true.
TEST(ZSyntaxOrder, FormsThenFields) {
    // Each list is in ascending order.
    const std::vector<std::vector<E>> exprChains = {
        {var("z"), num(0)},  // every ZVar before every ZInt
        {tuple({num(1)}), tuple({num(1), num(0)}), tuple({num(2)})},
        {E::ZIntSet{{}, BigInt(9)}, E::ZIntSet{BigInt(-5), {}}, E::ZIntSet{BigInt(-5), BigInt(0)}},
        {num(-7), num(-6), num(0), num(3)},
        {var("a"), var("a", {"'"}), var("b")},
        {E::ZFuncSet{E::ZUniverse{}, E::ZUniverse{}, true, false, false},
         E::ZFuncSet{E::ZUniverse{}, E::ZUniverse{}, true, false, true}},
    };
    // Each pair is compared in both directions and with itself, so the chain also shows that the
    // order is strict and agrees with equality.
    for (const auto& chain : exprChains)
        for (std::size_t i = 0; i < chain.size(); ++i)
            for (std::size_t j = 0; j < chain.size(); ++j) {
                EXPECT_EQ(chain[i] < chain[j], i < j) << showZExpr(chain[i]) << " vs " << showZExpr(chain[j]);
                EXPECT_EQ(chain[i] == chain[j], i == j) << showZExpr(chain[i]) << " vs " << showZExpr(chain[j]);
            }
    // ZFalse with reasons before ZTrue without.
    EXPECT_LT(ZPred(P::ZFalse{{ztrue(), ztrue()}}), ztrue());
    EXPECT_NE(tuple({num(1), num(2)}), tuple({num(1)}));
    EXPECT_EQ(ZPara(ZPara::CTheory{"T"}), ZPara(ZPara::CTheory{"T"}));
    // Texts by code point: "Z" (90) before "a" (97) before "é".
    EXPECT_LT(var("Z"), var("a"));
    // The first byte of "é" is C3, which is negative as a signed char, so comparing bytes as
    // signed values would wrongly put it before "a".
    EXPECT_LT(var("a"), var("\xC3\xA9"));
}

TEST(ZSyntaxDeep, PrintCompareOrderAt2000Levels) {
    // 2000 nested negations, and an expression nested through lists and
    // optional values.
    auto nots = [](int n, const ZPred& inner) {
        ZPred p = inner;
        // Each pass wraps the tree built so far, so the depth grows by one and the inner predicate
        // ends up at the bottom.
        for (int i = 0; i < n; ++i) p = P::ZNot{p};
        return p;
    };
    const ZPred a = nots(2000, ztrue());
    const ZPred b = nots(2000, ztrue());
    const ZPred c = nots(2000, zfalse());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The only difference lies under 2000 negations, so the comparison has to go all the way down
    // before ZFalse sorts below ZTrue.
    EXPECT_LT(c, a);
    // The two trees were built separately, so their equality above comes from comparing contents
    // and not from a shared node.
    EXPECT_FALSE(a.sameNode(b));
    const std::string text = showZPred(a);
    // Each level adds the 6 characters of "ZNot (" and one closing parenthesis, and the core has
    // 19, so the length is 12000 + 19 + 2000 = 14019.
    EXPECT_EQ(text.size(), 2000 * std::string("ZNot (").size() + std::string("ZTrue {reason = []}").size() + 2000);
    EXPECT_EQ(text.substr(0, 12), "ZNot (ZNot (");

    auto nest = [](int n, std::int64_t leaf) {
        E e = num(leaf);
        // Even steps wrap in an optional value and odd steps in a list, so both kinds of nesting
        // alternate. With n = 2000 the last step is 1999, which makes a tuple the outermost form.
        for (int i = 0; i < n; ++i) e = i % 2 ? tuple({e}) : E(E::ZSetComp{{}, e});
        return e;
    };
    EXPECT_EQ(nest(2000, 1), nest(2000, 1));
    EXPECT_LT(nest(2000, 1), nest(2000, 2));
    // The 2000 levels make 1000 pairs, and each pair puts 27 characters ahead of the leaf, so
    // "ZInt 1" starts at 27000. The outermost form is the tuple, but the order within a pair does
    // not change the sum.
    EXPECT_EQ(showZExpr(nest(2000, 1)).find("ZInt 1"), 2000 / 2 * (std::string("ZSetComp [] (Just (ZTuple [").size()));
}

TEST(ZSyntaxFields, Accessors) {
    const E pow = E::ZPowerSet{var("X"), true, false};
    EXPECT_EQ(baseset(pow), var("X"));
    EXPECT_TRUE(is_non_empty(pow));
    EXPECT_FALSE(is_finite(pow));
    // The flags are given by position as function, total, onto, one2one, sequence, non-empty and
    // finite. Mixing true and false lets the checks catch an accessor that reads the wrong
    // position.
    const E fs = E::ZFuncSet{var("A"), var("B"), false, true, false, true, false, false, true};
    EXPECT_EQ(domset(fs), var("A"));
    EXPECT_EQ(ranset(fs), var("B"));
    EXPECT_TRUE(is_total(fs));
    EXPECT_TRUE(is_one2one(fs));
    EXPECT_TRUE(is_finite(fs));
    EXPECT_FALSE(is_function(fs));
    EXPECT_FALSE(is_onto(fs));
    EXPECT_FALSE(is_sequence(fs));
    EXPECT_EQ(reason(P::ZFalse{{ztrue()}}), List<ZPred>{ztrue()});
    const ZPara m = ZPara::ZMachineDef{"M", "S", "I", {"o"}};
    EXPECT_EQ(machName(m), "M");
    EXPECT_EQ(machState(m), "S");
    EXPECT_EQ(machInit(m), "I");
    EXPECT_EQ(machOps(m), List<std::string>{"o"});
}

TEST(ZSyntaxFieldsDeathTest, WrongForm) {
    EXPECT_DEATH(reason(P::ZNot{ztrue()}), "No match in record selector reason");
    EXPECT_DEATH(baseset(zrelations()), "No match in record selector baseset");
    // is_finite exists on both power sets and function sets, but an integer has no such field, so
    // the call ends the process.
    EXPECT_DEATH(is_finite(num(1)), "No match in record selector is_finite");
    EXPECT_DEATH(machOps(ZPara::CTheory{"T"}), "No match in record selector machOps");
}
