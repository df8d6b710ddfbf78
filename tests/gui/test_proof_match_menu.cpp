// The popup menu of law matches: item texts and the popup commands.
#include <gtest/gtest.h>

#include <string>

#include "gui/ProofMatchMenu.h"

namespace pel {
namespace {

TEST(MatchMenuText, LjustifyCountsCodePoints) {
    struct Case {
        std::int32_t n;
        std::string s;
        std::string want;
    };
    const Case cases[] = {
        {0, "abc", "abc"},
        {5, "", "     "},
        {5, "ab", "ab   "},
        {2, "abcd", "abcd"},
        {-3, "ab", "ab"},
        {4, "\xce\xb1\xce\xb2", "\xce\xb1\xce\xb2  "},  // two code points, four bytes
        {3, "\xe2\x88\x80", "\xe2\x88\x80  "},
    };
    for (const Case& c : cases) EXPECT_EQ(ljustify(c.n, c.s), c.want) << c.n << " " << c.s;
}

TEST(MatchMenuText, MenuFormatPadsToThirty) {
    EXPECT_EQ(menuFormat("and-comm", "B /\\ A"), "and-comm" + std::string(22, ' ') + "  ...  B /\\ A");
    const std::string forty(40, 'n');
    EXPECT_EQ(menuFormat(forty, "P"), forty + "  ...  P");
    EXPECT_EQ(menuFormat("", ""), std::string(30, ' ') + "  ...  ");
}

}  // namespace
}  // namespace pel
