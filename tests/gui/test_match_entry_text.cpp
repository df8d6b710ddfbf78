// The Matches panel's entry texts with the printed bound terms shared.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Match.h"
#include "gui/proof/MatchEntryText.h"
#include "support/TermShorthands.h"

namespace pel {
namespace {

using shorthand::num;
using shorthand::pvar;
using shorthand::var;

Expr plus(const Expr& a, const Expr& b) { return Expr::Bin{"+", 5, a, b}; }
Pred andP(std::initializer_list<Pred> ps) { return Pred::And{List<Pred>(ps)}; }
Pred orP(std::initializer_list<Pred> ps) { return Pred::Or{List<Pred>(ps)}; }

RankedMatch ranked(Rank r, MatchType t, Binding b, Pred repl, std::string law) {
    return RankedMatch{r, LawMatch{t, std::move(b), List<Pred>{std::move(repl)}}, std::move(law)};
}

// One TermTexts across a listing gives every entry the text it has alone:
// a node bound twice, an equal-looking other node, and nodes made after the
// terms bound before them have gone (their memory free for the next ones).
TEST(MatchEntryText, SharedTermTextsGiveEachEntryItsOwnText) {
    const Pred shared = andP({pvar("Q"), pvar("R")});
    TermTexts texts;
    const std::vector<RankedMatch> ms = {
        ranked(1, MatchType::LEqv, bindP("P", shared), pvar("P"), "a"),
        ranked(2, MatchType::REqv, *mrgB(bindP("Q", shared), bindE("e", plus(var("x"), num(1)))), pvar("Q"), "b"),
        ranked(3, MatchType::All, *mrgB(bindP("P", andP({pvar("Q"), pvar("R")})), bindE("f", plus(var("y"), num(2)))),
               pvar("P"), "c"),
    };
    for (std::size_t k = 0; k < ms.size(); ++k) {
        const auto n = static_cast<std::int64_t>(k + 1);
        EXPECT_EQ(showMatchEntry(n, ms[k], texts), showMatchEntry(n, ms[k])) << k;
    }
    for (int i = 0; i < 6; ++i) {
        const Pred bound = i % 2 == 0 ? orP({pvar("Q"), pvar("R")}) : andP({pvar("R"), pvar("Q")});
        const RankedMatch m =
            ranked(0, MatchType::All, *mrgB(bindP("P", bound), bindE("e", plus(var("z"), num(i)))), pvar("P"), "t");
        EXPECT_EQ(showMatchEntry(4, m, texts), showMatchEntry(4, m)) << i;
    }
}

}  // namespace
}  // namespace pel
