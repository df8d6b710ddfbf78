#include "core/ConsList.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Datatypes.h"

namespace pel {
namespace {

using Ints = ConsList<int>;

TEST(ConsList, PushSharesTheRest) {
    const Ints xs{2, 3};
    const Ints ys = cons(1, xs);
    EXPECT_EQ(ys.size(), 3u);
    EXPECT_EQ(ys.front(), 1);
    EXPECT_EQ(ys.back(), 3);
    EXPECT_EQ(ys[2], 3);
    EXPECT_TRUE(ys.tail().sameAs(xs));
    EXPECT_EQ(ys.toList(), (List<int>{1, 2, 3}));
    EXPECT_EQ(Ints(List<int>{1, 2, 3}), ys);
    EXPECT_TRUE(Ints{}.tail().empty());
    EXPECT_TRUE(Ints{5}.tail().empty());
}

// The order of List: element by element, a proper prefix smaller.
TEST(ConsList, OrderIsThatOfList) {
    const std::vector<List<int>> lists = {{}, {1}, {1, 2}, {1, 3}, {2}, {2, 0, 0}};
    for (const auto& a : lists)
        for (const auto& b : lists) {
            EXPECT_EQ(Ints(a) == Ints(b), a == b);
            EXPECT_EQ(Ints(a) <=> Ints(b), a <=> b);
        }
    // Separately built lists with a shared tail compare without walking it.
    const Ints tail{7, 8};
    EXPECT_EQ(cons(1, tail), cons(1, tail));
    EXPECT_LT(cons(1, tail), cons(2, tail));
    EXPECT_NE(cons(1, tail), tail);
}

// Terms holding paths compare them with the same order, deep ones included.
TEST(ConsList, PathsInTermsCompareAndDrop) {
    const Pred p = Pred::Pvar{"P"};
    auto focus = [&](const PAncestors& as) { return Pred(Pred::Pfocus{nullCtxt, p, as}); };
    const PAncestor a{p, 1, nullCtxt}, b{p, 2, nullCtxt};
    EXPECT_LT(focus({a}), focus({a, a}));
    EXPECT_LT(focus({a, b}), focus({b}));
    EXPECT_EQ(focus({a, b}), focus(PAncestors{a, b}));
    // Paths far deeper than the recursive comparison goes, built apart.
    PAncestors deep1, deep2;
    for (int i = 0; i < 200000; ++i) {
        deep1 = cons(PAncestor{p, i % 3, nullCtxt}, deep1);
        deep2 = cons(PAncestor{p, i % 3, nullCtxt}, deep2);
    }
    EXPECT_EQ(focus(deep1), focus(deep2));
    EXPECT_LT(focus(deep1), focus(cons(b, deep2)));
}

TEST(ConsListDeathTest, CheckedAccess) {
    if (!PEL_CHECKED_ACCESS) GTEST_SKIP() << "access is checked in debug and sanitizer builds only";
    const Ints xs{1};
    EXPECT_DEATH((void)xs[1], "ConsList index 1 out of range \\(size 1\\)");
    EXPECT_DEATH((void)Ints{}.front(), "front\\(\\) of an empty ConsList");
    EXPECT_DEATH((void)Ints{}.back(), "back\\(\\) of an empty ConsList");
}

}  // namespace
}  // namespace pel
