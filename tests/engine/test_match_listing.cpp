// Match types, their labels and the text listing of ranked matches.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/MatchTypes.h"
#include "test_normal_util.h"

namespace pel {
namespace {

using namespace ntest;

// Compares matchTypeName, stateMTyp and showMatches with exact expected text. A fixed table drives
// the checks on the match types, while the listing tests build their input through ranked and
// compare the entire output, spacing included, so a change of layout in showMatches shows up here.
TEST(LawMatchListing, NamesLabelsAndOrder) {
    const std::vector<std::tuple<MatchType, std::string, std::string>> table = {
        {MatchType::All, "All", ""},
        {MatchType::LEqv, "LEqv", " (L-to-R)"},
        {MatchType::REqv, "REqv", " (R-to-L)"},
        {MatchType::Ante, "Ante", " (ante-by-cnsq)"},
        {MatchType::Cnsq, "Cnsq", " (cnsq-by-ante)"},
        {MatchType::LCEqv, "LCEqv", " (L-to-R, cond. holds)"},
        {MatchType::RCEqv, "RCEqv", " (R-to-L, cond. holds)"},
        {MatchType::TREqv, "TREqv", " (R-to-L expansion)"},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& [t, name, label] = table[i];
        EXPECT_EQ(matchTypeName(t), name);
        EXPECT_EQ(stateMTyp(t), label);
        // Declared order is the order: All least.
        if (i > 0) {
            // Comparing neighbours is enough: a strict less-than between adjacent rows carries
            // over to any two rows.
            EXPECT_LT(std::get<0>(table[i - 1]), t);
        }
    }
}

RankedMatch ranked(Rank r, MatchType t, Binding b, List<Pred> repl, std::string law) {
    return RankedMatch{r, LawMatch{t, std::move(b), std::move(repl)}, std::move(law)};
}

const std::string gap(30, ' ');

TEST(LawMatchListing, ListingText) {
    EXPECT_EQ(showMatches({}), "No matches\n");
    EXPECT_EQ(showMatches({ranked(0, MatchType::All, nullBinds, {tru()}, "L")}),
              "Law Matches:\n\n(1)   TRUE" + gap + "--- L : All(0)\n");
    // No replacement; type bindings are never shown, even alone.
    EXPECT_EQ(showMatches({ranked(-14, MatchType::REqv, bindT("t", Type::Z{}), {}, "and-comm")}),
              "Law Matches:\n\n(1)   unavailable !!" + gap + "--- and-comm : REqv(-14)\n");
}

TEST(LawMatchListing, ListingShowsBindingTablesInOrder) {
    // The merges are dereferenced unchecked, so they have to succeed; the names P, e, xs and t are
    // distinct and cannot clash.
    Binding b = *mrgB(*mrgB(bindP("P", andP({Q(), R()})), bindE("e", plus(V("x"), N(1)))),
                      *mrgB(bindQ("xs", qv({"x", "y"}, {"zs"})), bindT("t", Type::B{})));
    // The ranks go in as 2 then 1 and come out in that order: showMatches numbers its input as
    // given and does not sort it.
    const std::string text = showMatches({
        ranked(2, MatchType::LEqv, b, {orP({Q(), R()}), P()}, "one"),
        ranked(1, MatchType::TREqv, nullBinds, {P()}, "two"),
    });
    // Only the first of the two replacements, Q \/ R, is printed, and the second match, which
    // binds nothing, has no lines under it.
    EXPECT_EQ(text, "Law Matches:\n\n"
                    "(1)   Q \\/ R" + gap + "--- one : LEqv(2)\n"
                    "P  |->  Q /\\ R\n"
                    "e  |->  x + 1\n"
                    "xs  |->  x,y;zs\n"
                    "(2)   P" + gap + "--- two : TREqv(1)\n");
}

}  // namespace
}  // namespace pel
