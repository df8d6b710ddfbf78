// Goals false in the property models that the proof window's keys once
// proved through a binder, each driven through the keys as a user presses
// them: a bound variable renamed, by "S" or by "a" keeping an argument
// apart, to a name that a construct's operand writes free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;

struct StackGui : CommandGui {
    explicit StackGui(const TheoryStack& s) { setMstk(cell, s); }
};

// The relational meaning of a stack: ";" over the alphabet's intermediate
// state, "[[ ]]" over every name that matters.
property::StackMeaning relational(std::vector<Name> alphabet) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(2, 1, 3);
    m.alphabet = std::move(alphabet);
    return m;
}

// The goal in the stack's models: Same when it holds in all of them, Differ
// when one makes it false.
property::Verdict inModels(const TheoryStack& s, const property::StackMeaning& m, const Pred& goal) {
    property::Rand rand(61);
    const property::Meant g{goal, envPreds(s)};
    return property::compare(rand, m, {property::Model{}}, g, {Pred::TRUE{}, g.defs}).verdict;
}

// ---- A renaming and the names a construct writes ----------------------------------------------

// ";" binds only its theory's observations, so a name its operands write
// besides them is free there, as in "(c /\ b0) ; TRUE" over UTP's models
// (alphabet b, c, ok) and "c |- b" over XYZDesign's. "S" renaming the bound
// c to that name would capture it: "exists c @ (c /\ b0) ; TRUE" is b0, its
// renaming to b0 TRUE. Refused; the goal stays unproved. A name no
// construct there writes still renames, and the step keeps the meaning.
TEST(RenamingSoundness, ANewNameWrittenInAConstructIsRefused) {
    struct Case {
        TheoryStack stack;
        std::vector<Name> alphabet;
        const char* goal;     // false: the left side renamed is the right side
        const char* capture;  // the renaming, new/old
        const char* apart;    // a renaming that keeps the meaning
    };
    const Case cases[] = {
        {testing::utpStack(), {"b", "c", "ok"},
         "(exists c @ ((c /\\ b0) ; TRUE)) == (exists b0 @ ((c /\\ b0) ; TRUE)[b0//c])", "b0/c", "c0/c"},
        {testing::xyzStack(), {"ok", "x", "y", "z"}, "(forall c @ (c |- b)) == (forall b @ (c |- b)[b//c])",
         "b/c", "c0/c"},
    };
    for (const Case& c : cases) {
        const property::StackMeaning m = relational(c.alphabet);
        StackGui g(c.stack);
        const Pred goal = g.parse(c.goal);
        EXPECT_EQ(inModels(c.stack, m, goal), property::Verdict::Differ) << c.goal;
        g.start(goal);
        g.key(U'1');
        const std::string before = g.goal();
        g.dialogs->answer(DialogAnswer::entered(c.capture));
        g.key(U'S');
        EXPECT_EQ(g.goal(), before) << c.goal;
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << c.goal;

        StackGui h(c.stack);
        h.start(goal);
        h.key(U'1');
        h.dialogs->answer(DialogAnswer::entered(c.apart));
        h.key(U'S');
        EXPECT_NE(h.goal(), before) << c.goal;
        EXPECT_EQ(inModels(c.stack, m, clearPFocus(currProofPred(h.proof()))), property::Verdict::Differ) << h.goal();
        const Pred renamed = getPFocus(currProofPred(h.proof()));
        EXPECT_EQ(inModels(c.stack, m, Pred::Eqv{renamed, g.parse(c.goal).as<Pred::Eqv>().left}),
                  property::Verdict::Same)
            << h.goal();
    }
}

// "a" renames a binder of the abstraction's body that would capture the
// argument's x, and the new name keeps apart from the names a construct
// there writes: x0 in "(x0 = 1) ; TRUE" is free. Taking x0 once proved the
// goal, false at x = 1, x0 = 0; now the binder becomes x1 and the step
// keeps the meaning.
TEST(RenamingSoundness, AnAppliedArgumentIsKeptApartFromAConstructsNames) {
    struct Case {
        TheoryStack stack;
        std::vector<Name> alphabet;
        const char* goal;  // false: the left side, its binder renamed to x0 (c0)
    };
    const Case cases[] = {
        {testing::xyzStack(), {"ok", "x", "y", "z"},
         "((!! P @ (exists x @ P /\\ ((x0 = 1) ; TRUE)))(x = 1)) == (exists x0 @ (x = 1) /\\ ((x0 = 1) ; TRUE)[x0//x])"},
        {testing::utpStack(), {"b", "c", "ok"},
         "((!! P @ (exists c @ P /\\ (c0 ; TRUE)))(c)) == (exists c0 @ c /\\ (c0 ; TRUE)[c0//c])"},
    };
    for (const Case& c : cases) {
        const property::StackMeaning m = relational(c.alphabet);
        StackGui g(c.stack);
        const Pred goal = g.parse(c.goal);
        EXPECT_EQ(inModels(c.stack, m, goal), property::Verdict::Differ) << c.goal;
        g.start(goal);
        g.key(U'1');
        g.key(U'a');
        EXPECT_EQ(g.steps(), 1) << c.goal;
        const Pred applied = getPFocus(currProofPred(g.proof()));
        EXPECT_EQ(inModels(c.stack, m, Pred::Eqv{applied, goal.as<Pred::Eqv>().left}), property::Verdict::Same)
            << g.goal();
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << g.goal();
    }
}

}  // namespace
}  // namespace pel
