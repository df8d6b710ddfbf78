// Match types, their labels and the text listing of ranked matches.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/MatchEntryText.h"
#include "engine/MatchTypes.h"
#include "test_normal_util.h"

namespace pel {
namespace {

using namespace ntest;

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
    Binding b = *mrgB(*mrgB(bindP("P", andP({Q(), R()})), bindE("e", plus(V("x"), N(1)))),
                      *mrgB(bindQ("xs", qv({"x", "y"}, {"zs"})), bindT("t", Type::B{})));
    const std::string text = showMatches({
        ranked(2, MatchType::LEqv, b, {orP({Q(), R()}), P()}, "one"),
        ranked(1, MatchType::TREqv, nullBinds, {P()}, "two"),
    });
    EXPECT_EQ(text, "Law Matches:\n\n"
                    "(1)   Q \\/ R" + gap + "--- one : LEqv(2)\n"
                    "P  |->  Q /\\ R\n"
                    "e  |->  x + 1\n"
                    "xs  |->  x,y;zs\n"
                    "(2)   P" + gap + "--- two : TREqv(1)\n");
}

// One TermTexts across a listing gives every entry the text it has alone:
// a node bound twice, an equal-looking other node, and nodes made after the
// terms bound before them have gone (their memory free for the next ones).
TEST(LawMatchListing, SharedTermTextsGiveEachEntryItsOwnText) {
    const Pred shared = andP({Q(), R()});
    TermTexts texts;
    const std::vector<RankedMatch> ms = {
        ranked(1, MatchType::LEqv, bindP("P", shared), {P()}, "a"),
        ranked(2, MatchType::REqv, *mrgB(bindP("Q", shared), bindE("e", plus(V("x"), N(1)))), {Q()}, "b"),
        ranked(3, MatchType::All, *mrgB(bindP("P", andP({Q(), R()})), bindE("f", plus(V("y"), N(2)))), {P()}, "c"),
    };
    for (std::size_t k = 0; k < ms.size(); ++k) {
        const auto n = static_cast<std::int64_t>(k + 1);
        EXPECT_EQ(showMatchEntry(n, ms[k], texts), showMatchEntry(n, ms[k])) << k;
    }
    for (int i = 0; i < 6; ++i) {
        const Pred bound = i % 2 == 0 ? orP({Q(), R()}) : andP({R(), Q()});
        const RankedMatch m = ranked(0, MatchType::All, *mrgB(bindP("P", bound), bindE("e", plus(V("z"), N(i)))), {P()}, "t");
        EXPECT_EQ(showMatchEntry(4, m, texts), showMatchEntry(4, m)) << i;
    }
}

}  // namespace
}  // namespace pel
