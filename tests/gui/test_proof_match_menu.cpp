// The popup menu of law matches: item texts and the popup commands.
#include <gtest/gtest.h>

#include <string>

#include "engine/Apply.h"
#include "engine/Focus.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofMatching.h"
#include "gui/state/MenuModel.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatchMenu.h"
#include "syntax/Print.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

// Checks the popup of law matches from the text of its items to the effect of choosing one. Labels
// are a law name padded to a fixed width followed by the replacement predicate. buildMatchMenu
// turns a match list into at most twenty such items, each with an action on the cell, while
// matchAndApplyLaw first filters the matches and then shows them as a popup at a given point. A
// proof must be started before matches can be found or applied.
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
    // The name has 8 characters, so 22 spaces fill it to 30. A name of 40 is neither padded nor
    // cut.
    EXPECT_EQ(menuFormat("and-comm", "B /\\ A"), "and-comm" + std::string(22, ' ') + "  ...  B /\\ A");
    const std::string forty(40, 'n');
    EXPECT_EQ(menuFormat(forty, "P"), forty + "  ...  P");
    EXPECT_EQ(menuFormat("", ""), std::string(30, ' ') + "  ...  ");
}

using testing::lastCommandStep;
using testing::CommandGui;

// Builds a match without running the matcher. Its single replacement is TRUE, which is why the
// labels below are expected to end in that word.
RankedMatch handMatch(const std::string& law, MatchType mt = MatchType::LEqv) {
    return RankedMatch{0, LawMatch{mt, Binding{}, List<Pred>{Pred::TRUE{}}}, law};
}

TEST(MatchMenu, AtMostTwentyItemsInListOrder) {
    CommandGui g;
    g.start(g.parse("A /\\ B"));
    std::vector<RankedMatch> ms;
    // Makes 25 matches so that five exceed the limit; the first twenty must be kept in their given
    // order.
    for (int i = 1; i <= 25; ++i) ms.push_back(handMatch("L" + std::to_string(i)));
    const MenuModel menu = buildMatchMenu(g.cell, List<RankedMatch>(ms));
    EXPECT_EQ(menu.title, "Law Matches");
    ASSERT_EQ(menu.items.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(menu.items[i].label, menuFormat(ms[i].law, "TRUE"));
    const MenuModel none = buildMatchMenu(g.cell, List<RankedMatch>{});
    EXPECT_EQ(none.title, "No Matches");
    EXPECT_TRUE(none.items.empty());
}

TEST(MatchMenu, FilterAndPoint) {
    CommandGui g;
    g.start(g.parse("A /\\ B"));
    findMatches(g.cell);
    const List<RankedMatch> all = getMatches(g.cell);
    // The two filters split the same list between them, so both passes together cover every match
    // found.
    for (const bool expansions : {false, true}) {
        std::vector<std::string> want;
        for (const RankedMatch& m : all)
            if (expansions ? onlyTREqv(m) : noTREqv(m)) want.push_back(m.law);
        // Cancelling means no law is applied, which is why the match list and the step count must
        // be unchanged at the end.
        g.dialogs->answer(DialogAnswer::cancel(DialogKind::PopupMenu));
        const Point at = expansions ? kExpansionMenuAt : Point{7, 9};
        matchAndApplyLaw(g.cell, expansions ? MatchFilter(onlyTREqv) : MatchFilter(noTREqv), at);
        const auto& r = std::get<MenuRequest>(g.dialogs->calls.back().request);
        EXPECT_EQ(r.at, at);
        EXPECT_EQ(r.parent, g.proofFrame->handle());
        EXPECT_EQ(r.items.size(), std::min<std::size_t>(want.size(), 20));
        EXPECT_EQ(r.title, want.empty() ? "No Matches" : "Law Matches");
        // The label begins with the law name and pads after it, so comparing the first characters
        // is enough.
        for (std::size_t i = 0; i < r.items.size(); ++i) EXPECT_EQ(r.items[i].substr(0, want[i].size()), want[i]);
    }
    EXPECT_EQ(kExpansionMenuAt, (Point{50, 20}));
    // The popup leaves the match list as it was.
    EXPECT_EQ(getMatches(g.cell), all);
    EXPECT_EQ(g.steps(), 0);
}

TEST(MatchMenu, NoFocusGivesNoMatchesAndNoProofNothing) {
    CommandGui g;
    matchAndApplyLaw(g.cell, noTREqv, Point{1, 1});  // no proof: no popup
    EXPECT_TRUE(g.dialogs->calls.empty());
    g.start(g.parse("A /\\ B"));
    Proof p = g.proof();
    // Without a strategy there is nothing in focus to match. The popup still opens, but empty,
    // unlike the case with no proof at all.
    p.plan = Strategy{};
    setCurrprf(g.cell, p);
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::PopupMenu));
    matchAndApplyLaw(g.cell, noTREqv, Point{1, 1});
    const auto& r = std::get<MenuRequest>(g.dialogs->calls.back().request);
    EXPECT_EQ(r.title, "No Matches");
    EXPECT_TRUE(r.items.empty());
}

TEST(MatchMenu, ChosenItemIsCompletedAndApplied) {
    CommandGui g;
    Theory t = nmdNullPrfCtxt("T");
    t.laws = freelaw("swap", g.parse("A /\\ B == B /\\ A"));
    setMstk(g.cell, TheoryStack{t, logicProofContext(), rootTheory()});
    g.start(g.parse("C /\\ D"));
    // Answers matchLaw's request for a law name.
    g.dialogs->answer(DialogAnswer::entered("swap"));
    matchLaw(g.cell);
    const List<RankedMatch> ms = getMatches(g.cell);
    ASSERT_FALSE(ms.empty());
    // Taken before the action runs, since applying the law changes the proof's current predicate.
    const Pred c = currProofPred(g.proof());
    const MenuModel menu = buildMatchMenu(g.cell, ms);
    ASSERT_FALSE(menu.items.empty());
    menu.items[0].action(g.cell);
    ASSERT_EQ(g.steps(), 1);
    // The law is cited as theory, sequence number and law name. The number is still 0 because the
    // laws were assigned directly to a new theory.
    EXPECT_EQ(lastCommandStep(g.proof())->inf, (Inference{Inference::NamedLaw{ms[0].match.mtype, "T$0$swap"}}));
    // Repeats the step by hand: the replacement goes in at the focus of the old predicate, and the
    // types are then fixed against the Main stack.
    EXPECT_EQ(currProofPred(g.proof()), fixType(getMstk(g.cell), repPFocus(matchReplace(getPFocus(c), ms[0]), c)));
    // Applying a match empties the list, because those matches belonged to the previous predicate.
    EXPECT_TRUE(getMatches(g.cell).empty());
}

}  // namespace
}  // namespace pel
