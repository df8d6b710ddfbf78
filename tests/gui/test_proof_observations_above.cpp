// A law is read in its own theory: an observation that a theory above it
// declares does not fix the law's meta-variable of that name. The upper
// theory's own laws still read the name as its observation.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_theorem_changes_fixture.h"

namespace pel {
namespace {

using testing::arithmeticStack;
using testing::KeyGui;
using testing::onTop;
using testing::readDocument;

// e1 and e2 are the meta-variables of "plus-r-unit" and "=-symm".
const char* const kObs =
    "T 1\nSYNTAXFROM Arithmetic Equality Logic\nOBSVAR\n e1 : Z .\n e2 : Z\n"
    "LAWS\n \"e1-r-unit\" | e1 + 0 = e1\nEND\n";

struct ObsGui : KeyGui {
    ObsGui() : KeyGui(onTop(readDocument(arithmeticStack(), kObs), arithmeticStack())) {}
    std::string goal() const { return predText(clearPFocus(currProofPred(proof()))); }
    std::size_t listedAs(const std::string& law, MatchType mt) const {
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if ((ms[i].law.ends_with("$" + law) || ms[i].law.ends_with("$??\?-" + law + "-??\?")) &&
                ms[i].match.mtype == mt)
                return i + 1;
        return 0;
    }
};

// "m" lists the lower laws at goals that do not name e1 or e2, "l" applies
// them, and "M" (Match Law) and "?" (Test Pattern) find them as well.
TEST(ObservationsAbove, LowerLawsKeepTheirMetaVariables) {
    struct Case {
        const char* goal;
        const char* keys;  // to the focus
        const char* law;
        MatchType mt;
        const char* after;
    };
    for (const Case c : {Case{"x + 0 = x", "11", "plus-r-unit", MatchType::LEqv, "x = x"},
                         Case{"(y * 2) + 0 = y * 2", "11", "plus-r-unit", MatchType::LEqv, "y * 2 = y * 2"},
                         Case{"e1 + 0 = e1", "11", "plus-r-unit", MatchType::LEqv, "e1 = e1"},
                         Case{"x = y", "", "=-symm", MatchType::LEqv, "y = x"},
                         Case{"e2 = e1", "", "=-symm", MatchType::LEqv, "e1 = e2"}}) {
        for (const char32_t finder : {U'm', U'M', U'?'}) {
            ObsGui g;
            g.start(g.parse(c.goal));
            for (const char* k = c.keys; *k; ++k) g.key(static_cast<char32_t>(*k));
            if (finder != U'm') g.dialogs->answer(DialogAnswer::entered(c.law));
            g.key(finder);
            const std::size_t n = g.listedAs(c.law, c.mt);
            ASSERT_NE(n, 0u) << c.goal << " " << c.law << " by " << static_cast<char>(finder);
            if (finder == U'?') continue;  // a pattern test only shows the match
            g.apply(n);
            EXPECT_EQ(g.goal(), predText(g.parse(c.after))) << c.goal << " by " << static_cast<char>(finder);
        }
    }
}

// The upper theory's law reads e1 as its observation: it meets e1 + 0 and
// nothing else of that shape, so it proves no x + 0 = e1.
TEST(ObservationsAbove, TheUpperTheorysLawsReadTheObservation) {
    {
        ObsGui g;
        g.start(g.parse("x + 0 = x"));
        g.keys(U"11");
        g.key(U'm');
        EXPECT_NE(g.listed("plus-r-unit"), 0u);
        EXPECT_EQ(g.listed("e1-r-unit"), 0u);
    }
    ObsGui g;
    g.start(g.parse("e1 + 0 = e1"));
    g.keys(U"11");
    g.key(U'm');
    const std::size_t n = g.listedAs("e1-r-unit", MatchType::LEqv);
    ASSERT_NE(n, 0u);
    g.apply(n);
    EXPECT_EQ(g.goal(), predText(g.parse("e1 = e1")));

    // A goal that only an e1 read as a meta-variable would close.
    ObsGui h;
    h.start(h.parse("x + 0 = e1"));
    h.keys(U"11");
    h.key(U'm');
    EXPECT_EQ(h.listed("e1-r-unit"), 0u);
}

}  // namespace
}  // namespace pel
