// Proofs by assumption ("Assume, then ..."), driven through the proof
// window's keys. A hypothesis holds at the goal's current values only: it is
// used where no binder around the focus binds one of its names, matched
// against the focus as it stands; the renaming of its names into the
// consequent leaves bound occurrences alone; a goal that already writes a
// renamed name, or whose side condition or stack uses one, is not set up;
// and the goal's side condition holds of the renamed names. Sound uses
// still prove.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/UTP.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::rStack;
using testing::utpStack;
using testing::xyzStack;

using testing::arithmeticStack;

using testing::kAssumeReduce;

// A proof window over the stack, the proof set up by the Setup command.
struct AssumeGui : CommandGui {
    explicit AssumeGui(const TheoryStack& s) { setMstk(cell, s); }

    // The goal, with "Assume, then Reduce" chosen as a user chooses it.
    void assume(const std::string& goal, const SideCond& sc = SideCond{SideCond::SCtrue{}}) {
        setCurrprf(cell, Proof{"T", "c", parse(goal), sc, Strategy{}, false, "tester"});
        setProofStrategy(cell, kAssumeReduce);
    }
    bool setUp() const { return std::holds_alternative<Strategy::Assume>(proof().plan.alt); }
    void top() {
        for (int i = 0; i < 8; ++i) up();
    }

    // "m", then the listed number (from 1) of the law's first match, or 0.
    std::size_t listed(const std::string& law) {
        keys(U"m");
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].law.ends_with("$" + law)) return i + 1;
        return 0;
    }
    // "m" and "l" on the law's first listed match; false when not listed.
    bool apply(const std::string& law) {
        const std::size_t n = listed(law);
        if (n == 0) return false;
        dialogs->defaultTextEntries = true;
        dialogs->answer(DialogAnswer::entered(std::to_string(n)));
        keys(U"l");
        return true;
    }
    // "M" with the law's name, then "l" on its first match; false when it
    // has no match here.
    bool applyNamed(const std::string& law) {
        setMatches(cell, {});
        dialogs->answer(DialogAnswer::entered(law));
        keys(U"M");
        EXPECT_EQ(proofStatus->text, "Matched against law: " + law);
        if (getMatches(cell).empty()) return false;
        dialogs->defaultTextEntries = true;
        dialogs->answer(DialogAnswer::entered("1"));
        keys(U"l");
        return true;
    }
};

// ---- A hypothesis applied whole, at the top of the consequent -------------------------------------

// The matcher drops an outer quantifier or closure of the target for a law,
// never for a hypothesis: P at y = 1 says nothing of every y.
TEST(AssumeSoundness, AHypothesisDoesNotMatchUnderTheTargetsOuterBinder) {
    struct Case {
        TheoryStack stack;
        const char* goal;
    };
    for (const Case& c : {Case{utpStack(), "P => (forall y @ P)"}, Case{xyzStack(), "P => [[ P ]]"},
                          Case{arithmeticStack(), "(x = 1) => (forall y @ x = 1)"}}) {
        AssumeGui g(c.stack);
        g.assume(c.goal);
        ASSERT_TRUE(g.setUp()) << c.goal;
        EXPECT_EQ(g.listed("c.hyp.1"), 0u) << c.goal;
        EXPECT_FALSE(g.applyNamed("c.hyp.1")) << c.goal;
        EXPECT_FALSE(g.proved()) << c.goal;
    }
}

// ---- A hypothesis under a binder ---------------------------------------------------------------

// _P may mention y: inside forall y it is not the assumed P.
TEST(AssumeSoundness, APredicateHypothesisIsNotUsedUnderABinder) {
    for (const TheoryStack& s : {xyzStack(), utpStack()}) {
        AssumeGui g(s);
        g.assume("P => ((forall y @ P /\\ Q) == (forall y @ Q))");
        ASSERT_TRUE(g.setUp());
        g.keys(U"121");
        EXPECT_EQ(g.listed("c.hyp.1"), 0u) << g.goal();
        const std::int64_t steps = g.steps();
        EXPECT_FALSE(g.applyNamed("c.hyp.1"));
        EXPECT_EQ(g.steps(), steps);
        // Even a binder of another name: _P may stand for anything of y.
        AssumeGui h(s);
        h.assume("P => (exists y @ P)");
        h.keys(U"1");
        EXPECT_EQ(h.listed("c.hyp.1"), 0u) << h.goal();
    }
    // A hypothesis whose names the binder does not bind holds under it.
    AssumeGui a(arithmeticStack());
    a.assume("(x = 1) => (forall y @ (x = 1) \\/ (y = 2))");
    a.keys(U"21");
    EXPECT_TRUE(a.apply("c.hyp.1")) << a.goal();
    EXPECT_EQ(a.goal(), "forall y @ TRUE \\/ (y = 2)");
}

// ---- The renaming leaves bound occurrences alone ---------------------------------------------------

TEST(AssumeSoundness, TheRenamingLeavesTheClosureAndTheIntermediateStateAlone) {
    // [[ ]] binds x: the consequent keeps it, and the hypothesis about _x
    // does not close it.
    AssumeGui g(utpStack());
    g.assume("(x = 1) => [[ x = 1 ]]");
    ASSERT_TRUE(g.setUp());
    EXPECT_EQ(g.goal(), "[[ x = 1 ]]");
    EXPECT_EQ(g.listed("c.hyp.1"), 0u);
    g.keys(U"1");
    EXPECT_EQ(g.listed("c.hyp.1"), 0u);

    // The c' in the left operand of ";" is the intermediate state.
    struct Case {
        const char* goal;
        const char* consequent;
        const char32_t* keys;
    };
    for (const Case& c : {Case{"c' => ((c' ; ~c) == (TRUE ; ~c))", "(c' ; ~c) == (TRUE ; ~c)", U"11"},
                          Case{"c => ((~c' ; c) == (~c' ; TRUE))", "(~c' ; c) == (~c' ; TRUE)", U"12"}}) {
        AssumeGui u(utpStack());
        u.assume(c.goal);
        ASSERT_TRUE(u.setUp()) << c.goal;
        EXPECT_EQ(u.goal(), predText(u.parse(c.consequent)));
        u.keys(c.keys);
        EXPECT_FALSE(u.applyNamed("c.hyp.1")) << u.goal();
        u.top();
        EXPECT_FALSE(u.apply("==-same"));
        EXPECT_FALSE(u.proved()) << c.goal;
    }
}

// ---- The renamed names are fresh --------------------------------------------------------------------

TEST(AssumeSoundness, AGoalThatWritesARenamedNameIsNotSetUp) {
    for (const char* goal : {"(x = 1) => (forall _x @ _x = 1)", "(x = 1) => (forall _x @ ( _x = 1) \\/ FALSE)",
                             "(x = 1) => ( _x = 1)", "P => ( _P \\/ Q)"}) {
        AssumeGui g(arithmeticStack());
        g.assume(goal);
        EXPECT_FALSE(g.setUp()) << goal;
        const std::string name = std::string(goal).starts_with("P") ? "_P" : "_x";
        EXPECT_EQ(g.proofStatus->text, "Cannot use Assume, then Reduce: the goal already uses the name '" + name + "'");
        EXPECT_EQ(getMstk(g.cell).size(), arithmeticStack().size()) << goal;
    }
    // A name the renaming does not make may be written.
    AssumeGui h(arithmeticStack());
    h.assume("(x = 1) => (forall _y @ x = 1)");
    EXPECT_TRUE(h.setUp());
}

// The goal's side condition and the theories of the stack may not speak of
// a renamed name either: a condition on _P would become one on the
// hypothesis P, a definition of _P would be read for it.
TEST(AssumeSoundness, ANameTheConditionOrTheStackUsesIsNotMade) {
    const std::string refused = "Cannot use Assume, then Reduce: ";
    AssumeGui g(arithmeticStack());
    g.assume("P => ((exists x @ P /\\ (x = 1)) == (exists x @ (x = 1)))",
             SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "_P"});
    EXPECT_FALSE(g.setUp());
    EXPECT_EQ(g.proofStatus->text, refused + "the goal's side condition already uses the name '_P'");

    struct Case {
        const char* name;
        Theory defs;
        const char* goal;
    };
    Theory preds = nmdNullPrfCtxt("Defs");
    preds.preds = lbuild(TrieEntries<Pred>{{"_P", Pred(Pred::TRUE{})}});
    Theory consts = nmdNullPrfCtxt("Defs");
    consts.consts = lbuild(TrieEntries<Expr>{{"_x", Expr(Expr::Num{2})}});
    Theory open = nmdNullPrfCtxt("Defs");
    open.preds = lbuild(TrieEntries<Pred>{{"OPEN", Pred(Pred::Pvar{"_P"})}});
    for (const Case& c : {Case{"_P", preds, "(P \\/ ~P) => P"}, Case{"_x", consts, "(x = 1) => (x = 2)"},
                          Case{"_P", open, "P => OPEN"}}) {
        std::vector<Theory> s{c.defs};
        for (const Theory& t : arithmeticStack()) s.push_back(t);
        AssumeGui d{TheoryStack(std::move(s))};
        d.assume(c.goal);
        EXPECT_FALSE(d.setUp()) << c.goal;
        EXPECT_EQ(d.proofStatus->text, refused + "theory 'Defs' already uses the name '" + c.name + "'");
        // "r" alone would have read the definition for the hypothesis.
        d.keys(U"r");
        EXPECT_FALSE(d.proved()) << c.goal;
    }
}

// A side condition about an assumed name holds of its renamed value: the
// steps it allows under Reduce are allowed after the set-up too.
TEST(AssumeSoundness, TheSideConditionHoldsOfTheRenamedNames) {
    AssumeGui g(arithmeticStack());
    g.assume("P => ((exists x @ P /\\ (x = 1)) == (exists x @ (x = 1)))",
             SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "P"});
    ASSERT_TRUE(g.setUp());
    g.keys(U"1");
    ASSERT_TRUE(g.apply("free-/\\-exists-distr'.1")) << g.goal();
    EXPECT_EQ(g.goal(), "_P /\\ (exists x @ x = 1) == (exists x @ x = 1)");
    g.keys(U"1");
    ASSERT_TRUE(g.apply("c.hyp.1")) << g.goal();
    g.up();
    ASSERT_TRUE(g.apply("/\\-unit.2")) << g.goal();
    g.top();
    g.apply("==-same");
    EXPECT_TRUE(g.proved()) << g.goal();
}

// ---- Sound uses ------------------------------------------------------------------------------------

TEST(AssumeSoundness, SoundUsesStillProve) {
    // x = 1 used on x inside x + 1 = 2, then arithmetic.
    AssumeGui a(arithmeticStack());
    a.assume("(x = 1) => (x + 1 = 1 + 1)");
    ASSERT_TRUE(a.setUp());
    EXPECT_EQ(a.goal(), "_x + 1 = 1 + 1");
    a.keys(U"111");
    ASSERT_TRUE(a.apply("c.hyp.1")) << a.goal();
    EXPECT_EQ(a.goal(), "1 + 1 = 1 + 1");
    a.top();
    a.apply("=-refl");
    EXPECT_TRUE(a.proved()) << a.goal();

    // A predicate hypothesis at the top of the consequent, and inside a
    // connective.
    for (const char* goal : {"P => P", "P /\\ Q => (Q /\\ P)"}) {
        AssumeGui p(utpStack());
        p.assume(goal);
        ASSERT_TRUE(p.setUp()) << goal;
        if (std::string(goal) == "P => P") {
            EXPECT_TRUE(p.apply("c.hyp.1"));
        } else {
            p.keys(U"1");
            EXPECT_TRUE(p.apply("c.hyp.2")) << p.goal();
            p.up();
            p.keys(U"2");
            EXPECT_TRUE(p.apply("c.hyp.1")) << p.goal();
            p.top();
            p.apply("/\\-idem");
        }
        EXPECT_TRUE(p.proved()) << goal << ": " << p.goal();
    }

    // A hypothesis matches its own renamed copy, over observations too.
    struct Case {
        TheoryStack stack;
        const char* goal;
    };
    for (const Case& c : {Case{utpStack(), "(x' = 1) => (x' = 1)"}, Case{rStack(), "(tr' = [1]) => (tr' = [1])"},
                          Case{xyzStack(), "(c = 1) => (forall y @ c = 1)"}}) {
        AssumeGui g(c.stack);
        g.assume(c.goal);
        ASSERT_TRUE(g.setUp()) << c.goal;
        if (std::string(c.goal).find("forall") != std::string::npos) g.keys(U"2");
        EXPECT_TRUE(g.apply("c.hyp.1")) << c.goal << ": " << g.goal();
        if (!g.proved()) {
            g.top();
            g.apply("forall-vac");
        }
        EXPECT_TRUE(g.proved()) << c.goal << ": " << g.goal();
    }
}

}  // namespace
}  // namespace pel
