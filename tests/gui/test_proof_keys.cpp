// The key map of the goal panel.
#include <gtest/gtest.h>

#include <set>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofKeys.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using K = ProofCommand::Kind;

// Commands are compared by their printed names, which include the argument: the digit for a focus
// move and the kind of tidying for the five tidy keys. Three of the nine digits stand for the
// rest.
TEST(ProofKeyMap, EveryListedKeyRunsItsCommand) {
    struct Case {
        char32_t key;
        std::string command;
    } cases[] = {
        {U'1', "FocusDown 1"}, {U'5', "FocusDown 5"},   {U'9', "FocusDown 9"},    {U'm', "FindMatches"},
        {U'M', "MatchLaw"},    {U'?', "TestPattern"},   {U'l', "ApplyMatches"},   {U'w', "WitnessIt"},
        {U'X', "ExpandDefinitions"}, {U'u', "UndoProof"}, {U'c', "SwitchIt"},     {U's', "DoSub"},
        {U'a', "RedApp"},      {U'x', "SimplifyIt"},    {U'b', "BinderSplitIt"},  {U'A', "StripForall"},
        {U'D', "AssertDefinedness"}, {U'n', "DoDNF"},   {U'N', "DoCNF"},          {U'r', "ReplPvar"},
        {U'R', "ExpandPvars"}, {U'-', "TidyUp Tflt"},   {U'<', "TidyUp Tsrt"},    {U'!', "TidyUp Trdp"},
        {U't', "TidyUp Tsf"},  {U'T', "TidyUp Tall"},   {U'd', "DefnPvar"},       {U'f', "FoldPvar"},
        {U'S', "DoAlphaSub"},  {U'i', "IndexSplitIt"},  {U'p', "WriteCurrProof"},
    };
    for (const Case& c : cases) {
        const auto cmd = keyToCommand(Key::character(c.key));
        ASSERT_TRUE(cmd) << static_cast<char>(c.key);
        EXPECT_EQ(commandName(*cmd), c.command);
    }
    // Equality covers the whole command, so the arrow keys must also leave the number at 0 and the
    // tidy kind at Tflt, though a sideways or upward move has no use for them.
    EXPECT_EQ(keyToCommand(Key::left()), (ProofCommand{K::FocusLeft, 0, TidySpec::Tflt}));
    EXPECT_EQ(keyToCommand(Key::right()), (ProofCommand{K::FocusRight, 0, TidySpec::Tflt}));
    EXPECT_EQ(keyToCommand(Key::up()), (ProofCommand{K::FocusUp, 0, TidySpec::Tflt}));
    EXPECT_EQ(keyToCommand(Key::down()), keyToCommand(Key::character(U'1')));  // Down is "1"
}

// The total is the nine digits 1 to 9 and the 28 other characters of the table above, 9 + 28 = 37.
TEST(ProofKeyMap, ThirtySevenCharactersAndNoOthers) {
    int mapped = 0;
    // The scan goes far beyond ASCII so that a key map that cut characters down to one byte would
    // be caught: 0x131 would then count as 0x31, the digit 1, and push the total above 37.
    for (char32_t ch = 0; ch < 0x3000; ++ch)
        if (keyToCommand(Key::character(ch))) ++mapped;
    EXPECT_EQ(mapped, 37);
    for (char32_t ch : {U'0', U' ', U'\r', U'\t', U'\x1b', U'e', U'g', U'h', U'j', U'k', U'o', U'q', U'v', U'y',
                        U'z', U'B', U'C', U'Z', U'\u00e9'})
        EXPECT_FALSE(keyToCommand(Key::character(ch))) << static_cast<std::uint32_t>(ch);
    EXPECT_FALSE(keyToCommand(Key::other()));
}

TEST(ProofKeyMap, WithoutAProofKeysAndClicksDoNothing) {
    testing::FakeGui g;  // any dialog would fail the test
    // The loop covers the printable ASCII characters, 0x20 to 0x7e, whether they are mapped or
    // not.
    for (char32_t ch = 0x20; ch < 0x7f; ++ch) {
        if (ch == U'p') continue;  // writing the script reports the missing proof itself
        handleKeys(g.cell, Key::character(ch));
    }
    for (const Key& k : {Key::left(), Key::right(), Key::up(), Key::down()}) handleKeys(g.cell, k);
    goalRightClick(g.cell, Point{10, 10});
    matchDoubleClick(g.cell, Point{10, 10});
    // Besides opening no dialog, the keys and clicks must create no proof, leave the match list
    // empty and write nothing to the log.
    EXPECT_FALSE(getCurrprf(g.cell));
    EXPECT_TRUE(getMatches(g.cell).empty());
    EXPECT_TRUE(g.dialogs->calls.empty());
    EXPECT_TRUE(g.log->lines.empty());
}

}  // namespace
}  // namespace pel
