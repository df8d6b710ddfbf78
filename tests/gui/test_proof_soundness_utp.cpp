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

TheoryStack utpStack() { return TheoryStack{utpProofContext(), logicProofContext(), rootTheory()}; }
TheoryStack xyzStack() { return TheoryStack{xyzProofContext(), logicProofContext(), rootTheory()}; }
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

// ---- Fixed observations ----------------------------------------------------------------------

// b and b' of the laws of sequential composition are an undashed condition
// and the observation b', b and b' themselves: no other boolean matches them.
TEST(UtpSoundness, ConditionLawsMatchOnlyConditionsAndTheirObservations) {
    struct Case {
        TheoryStack stack;
        const char* goal;
        const char* law;
        std::vector<char32_t> sides;  // the sides where the law must not be listed
    };
    const std::vector<char32_t> left{U'1'}, both{U'1', U'2'};
    for (const Case& c : {Case{utpStack(), "(c' /\\ P) ; Q == c' /\\ (P ; Q)", "*b-/\\-;", left},
                          Case{utpStack(), "(c' /\\ P) ; Q == c' /\\ (P ; Q)", "pre-/\\-;", left},
                          Case{rStack(), "(ok' /\\ P) ; Q == ok' /\\ (P ; Q)", "*b-/\\-;", left},
                          Case{utpStack(), "P ; (Q /\\ b) == (P ; Q) /\\ b", ";-/\\-b*", both},
                          Case{utpStack(), "(P /\\ b) ; Q == P ; (b' /\\ Q)", "post-/\\-;-/\\-pre", both},
                          Case{utpStack(), "(P /\\ c') ; Q == P ; (b /\\ Q)", "post-/\\-;-/\\-pre", left},
                          Case{utpStack(), "(P /\\ c') ; Q == P ; (c /\\ Q)", "post-/\\-;-/\\-pre", both}}) {
        StackGui g(c.stack);
        g.start(g.parse(c.goal));
        for (const char32_t side : c.sides) {
            g.up();
            g.key(side);
            g.key(U'm');
            EXPECT_EQ(g.listed(c.law), 0u) << c.goal << ": " << c.law << " at " << g.focus();
        }
    }
}

TEST(UtpSoundness, ConditionLawsStillApplyWhereSound) {
    struct Case {
        const char* goal;
        const char* law;
    };
    for (const Case& c : {Case{"(c /\\ P) ; Q == c /\\ (P ; Q)", "*b-/\\-;"},
                          Case{"P ; (Q /\\ b') == (P ; Q) /\\ b'", ";-/\\-b*"},
                          Case{"(P /\\ b') ; Q == P ; (b /\\ Q)", "post-/\\-;-/\\-pre"}}) {
        StackGui g(utpStack());
        g.start(g.parse(c.goal));
        g.key(U'1');
        g.key(U'm');
        ASSERT_TRUE(g.apply(c.law)) << c.goal;
        g.closeBySame();
        EXPECT_TRUE(g.proved()) << c.goal << ": " << g.goal();
    }
}

// The universal closure's quantifier is over XYZDesign's observations
// themselves: right to left it matches no other names, left to right it
// asks for none.
TEST(UtpSoundness, TheClosureQuantifiesOverTheObservationsThemselves) {
    StackGui g(xyzStack());
    g.start(g.parse("(forall a,c,d,e,f,g,h,i @ ok') == [[ ok' ]]"));
    g.key(U'1');
    g.key(U'm');
    EXPECT_EQ(g.listed("DEF xyz-univ"), 0u);

    StackGui h(xyzStack());
    h.start(h.parse("[[ ok' ]] == (forall ok,ok',x,x',y,y',z,z' @ ok')"));
    h.key(U'1');
    h.key(U'm');
    h.dialogs->defaultTextEntries = false;
    h.dialogs->answer(DialogAnswer::entered(std::to_string(h.listed("DEF xyz-univ"))));
    h.key(U'l');
    EXPECT_EQ(h.dialogs->calls.size(), 1u) << "a binding dialog was shown";
    h.closeBySame();
    EXPECT_TRUE(h.proved()) << h.goal();

    StackGui k(xyzStack());
    k.start(k.parse("(forall ok,ok',x,x',y,y',z,z' @ ok') == [[ ok' ]]"));
    k.key(U'1');
    k.key(U'm');
    ASSERT_TRUE(k.apply("DEF xyz-univ"));
    k.closeBySame();
    EXPECT_TRUE(k.proved()) << k.goal();
}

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
