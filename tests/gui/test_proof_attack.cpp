// False goals proved through the proof window's keys: each test drives the
// keys as a user would and expects the proof not to complete.
#include <gtest/gtest.h>

#include <string>

#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/UTP.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofMatching.h"
#include "syntax/Print.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;

struct StackGui : CommandGui {
    explicit StackGui(const TheoryStack& s) { setMstk(cell, s); }

    void keys(const std::u32string& ks) {
        for (const char32_t c : ks) handleKeys(cell, Key::character(c));
    }
    void up() { handleKeys(cell, Key::up()); }
    std::string goal() const { return predText(clearPFocus(currProofPred(proof()))); }
    bool proved() const { return !getCurrprf(cell); }

    // Up to the whole goal, "m", and "l" of "==-same" when it is listed.
    void closeBySame() {
        for (int i = 0; i < 8; ++i) up();
        keys(U"m");
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].law.ends_with("$==-same")) {
                dialogs->answer(DialogAnswer::entered(std::to_string(i + 1)));
                keys(U"l");
                return;
            }
    }
};

// "d" names a part that mentions the predicate variable an abstraction
// around the focus binds: N := Q, where Q is the abstraction's own. "a"
// then puts the argument for Q in a body that no longer shows Q, and "r"
// reads N as the free Q. The goal is P == Q, false at P := TRUE, Q := FALSE.
// (The property check finds the same in R at seed 5: "PHI TRUE == (!! Q @
// Q) (P /\ TRUE)", "d" N3 on the body, "a" gives "PHI TRUE == N3".)
TEST(AttackDefineUnderBinder, NamingAPartThatMentionsAPredicateVariableBoundAtTheFocus) {
    struct Case {
        TheoryStack stack;
        const char* goal;
        std::u32string toBody;  // keys from the goal to the abstraction's body
    };
    const TheoryStack logic{logicProofContext(), rootTheory()};
    const TheoryStack r{rProofContext(),    utpProofContext(), theoryLists(),       theorySets(),
                        theoryArithmetic(), theoryEquality(),  logicProofContext(), rootTheory()};
    for (const Case& c : {Case{logic, "((!! Q @ Q) P) == Q", U"111"},
                          Case{logic, "((!! Q @ Q /\\ TRUE) P) == (Q /\\ TRUE)", U"111"},
                          Case{r, "((!! Q @ Q) (P /\\ TRUE)) == Q", U"111"}}) {
        StackGui g(c.stack);
        g.start(g.parse(c.goal));
        g.keys(c.toBody);
        g.dialogs->answer(DialogAnswer::entered("N"));
        g.keys(U"d");
        // Up to the application, apply it, and replace N by its definition.
        g.up();
        g.up();
        g.keys(U"a");
        g.keys(U"r");
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << c.goal << ": a false goal was proved";
    }
}

}  // namespace
}  // namespace pel
