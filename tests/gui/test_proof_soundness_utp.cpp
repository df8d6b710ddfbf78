// Steps over the UTP stacks that once turned false goals into theorems,
// driven through the proof window's keys: each must now be refused or keep
// the goal's meaning. Applying an abstraction reaches into the constructs of
// its body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/UTP.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "syntax/Print.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;

TheoryStack rStack() {
    return TheoryStack{rProofContext(),    utpProofContext(),  theoryLists(),       theorySets(),
                       theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
}

// A proof window over the stack.
struct StackGui : CommandGui {
    explicit StackGui(const TheoryStack& s) { setMstk(cell, s); }

    void key(char32_t c) { handleKeys(cell, Key::character(c)); }
    void up() { handleKeys(cell, Key::up()); }
    std::string goal() const { return predText(clearPFocus(currProofPred(proof()))); }
    std::string focus() const {
        const Pred::Pfocus* pf = currProofPred(proof()).get<Pred::Pfocus>();
        return pf ? predText(getPFocus(currProofPred(proof()))) : std::string();
    }
    bool proved() const { return !getCurrprf(cell); }

    // The listed number (from 1) of the first match of the law, or 0.
    std::size_t listed(const std::string& law) const {
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].law.ends_with("$" + law)) return i + 1;
        return 0;
    }

    // "l" on the law's first listed match, the binding dialogs answered in
    // turn, then by their defaults; false when the law is not listed.
    bool apply(const std::string& law, const std::vector<std::string>& answers = {}) {
        const std::size_t n = listed(law);
        if (n == 0) return false;
        dialogs->defaultTextEntries = true;
        dialogs->answer(DialogAnswer::entered(std::to_string(n)));
        for (const std::string& a : answers) dialogs->answer(DialogAnswer::entered(a));
        key(U'l');
        return true;
    }

    // Up to the whole goal, "m", and "==-same" when it is listed.
    void closeBySame() {
        for (int i = 0; i < 8; ++i) up();
        key(U'm');
        apply("==-same");
    }
};

// ---- Applying an abstraction ---------------------------------------------------------------

// CSP2 is !! P @ P ; JAY: its argument goes into the composition.
TEST(UtpSoundness, AnAbstractionsArgumentReachesIntoAConstruct) {
    StackGui g(rStack());
    g.start(g.parse("CSP2(Q) == P ; JAY"));
    g.key(U'1');
    g.key(U'a');
    EXPECT_EQ(g.focus(), " Q ; JAY ");
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << "CSP2(Q) == P ; JAY proved";

    StackGui h(rStack());
    h.start(h.parse("CSP2(Q) == Q ; JAY"));
    h.key(U'1');
    h.key(U'a');
    h.closeBySame();
    EXPECT_TRUE(h.proved()) << h.goal();
}

// Where the argument would be captured inside the body, "a" refuses.
TEST(UtpSoundness, AnApplicationThatWouldCaptureIsRefused) {
    StackGui g(rStack());
    const Pred goal = g.parse("(!! P @ (exists tr0 @ P ; JAY))(tr0 = tr) == TRUE");
    g.start(goal);
    g.key(U'1');
    g.key(U'a');
    EXPECT_EQ(g.proofStatus->text, kApplicationHeld);
    EXPECT_EQ(g.steps(), 0);
}

}  // namespace
}  // namespace pel
