// Goals false in the property models that the proof window's keys prove,
// around binding and the names of hypotheses: a predicate variable written
// under a substitution whose target has its name, and an applied
// abstraction whose body reads its argument at another state. Each is
// driven as a user drives it. A failing test is disabled so the branch
// builds green; its comment gives the keys, the false goal and a model in
// which it is false.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Walk.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "ModelVerdicts.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;

using testing::logicStack;

using testing::kAssumeReduce;

// Every predicate variable a predicate writes, free or bound, that no
// theory of the stack defines: the relations a model gives meanings to. (The
// free-variable walk is not asked: the first fault below is that it misses
// one.)
struct PredicateNames {
    std::set<Name>& out;
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Pvar& x) { out.insert(x.name); }, [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) { eachChild(e, *this); }
};

std::vector<Name> openPredicates(const Pred& p, const TheoryStack& s) {
    std::set<Name> all;
    PredicateNames{all}(p);
    std::vector<Name> out;
    for (const Name& n : all)
        if (!tslookup(envPreds(s), n)) out.push_back(n);
    return out;
}

// The goal over the stack's definitions in the meaning m, in random models
// of its predicate variables (relations of up to two of the names deps):
// Same when it holds in all of them, Differ when one makes it false.
property::Verdict inModels(const Pred& goal, const TheoryStack& s, const property::StackMeaning& m,
                           const std::vector<Name>& deps) {
    property::Rand rand(83);
    const std::vector<Name> open = openPredicates(goal, s);
    const std::vector<property::Model> models = testing::relationModels(rand, open, deps, open.empty() ? 1 : 64, 2);
    return testing::goalInModels(rand, m, s, goal, models);
}

// Logic's models: every name a boolean.
property::Verdict inLogicModels(const Pred& goal) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(2, 1, 1, true);
    return inModels(goal, logicStack(), m, {"b", "c", "x"});
}

// XYZDesign's models: ";" over the observations ok, x, y, z.
property::Verdict inDesignModels(const Pred& goal) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(2, 1, 3);
    m.alphabet = {"ok", "x", "y", "z"};
    return inModels(goal, testing::xyzStack(), m, {"ok", "x", "y", "z", "ok'", "x'", "y'", "z'"});
}

// R's models, read two-valued (tr' -- tr is undefined where tr is no prefix
// of tr').
property::Verdict inRModels(const Pred& goal) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(2, 1, 3);
    m.alphabet = {"ok", "wait", "state", "tr", "ref"};
    m.undefinedObservationsFalse = true;
    return inModels(goal, testing::rStack(), m, {"tr", "tr'", "ok", "wait"});
}

struct StackGui : testing::StackGui {
    using testing::StackGui::StackGui;

    // A proof of the conjecture of that name, by Reduce.
    void startNamed(const Pred& goal, const std::string& name) {
        const Proof p{"T", name, goal, SideCond{SideCond::SCtrue{}}, Strategy{}, false, "tester"};
        setCurrprf(cell, setStrategy(getMstk(cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first);
    }
    // "d" with the name answered.
    void define(const std::string& name) {
        dialogs->answer(DialogAnswer::entered(name));
        key(U'd');
    }
    // The keys, "^" moving the focus up.
    void press(const std::u32string& ks) {
        for (const char32_t k : ks) {
            if (k == U'^') up();
            else key(k);
        }
    }
};

// ---- A predicate variable under a substitution of its own name ----------------------------------

// A substitution's targets are observation names, and it binds them in its
// body: an observation P there is the substituted one. A predicate
// variable P there is not: P[ 1//P ] is P's value with the observation P
// set to 1, and P, which no model's relation reads an observation P of,
// means it still. But the free-name walk of predicate variables
// (predFreePVars) takes the substitution's targets as bound in its body for
// every kind of name, so it finds no P free in P[ 1//P ], and what reads it
// treats P as absent:
//   - Assume, then Reduce on (P[ 1//P ]) => (Q[ 1//P ]) renames no P (the
//     hypotheses' free names are predFreePVars's), so the hypothesis
//     c.hyp.1 is P[ 1//P ] with P a meta-variable: "m" lists it used whole
//     on the consequent Q[ 1//P ] with P := Q, and "l" proves the goal;
//   - simplify ("x") drops forall x (or exists x) over P[ 1//P ], whose body
//     seems to name no predicate variable: "1", "x", then ==-same prove
//     (forall x @ P[ 1//P ]) == (P[ 1//P ]);
//   - "d" names a part P, the conjecture's own predicate variable, which it
//     refuses where P is found free: on (P[ 1//P ]) == FALSE, "2", "d" P
//     (P := FALSE), "11r", up, "s", up, "2r" and ==-same prove it, and the
//     theorem is recorded without the proof's definition.
// Each goal is false in Logic's models: P a relation of b true at b = 1 and
// Q one of x false at x = 0 (the first); P a relation of x false at x = 0
// (the second); P true somewhere (the third).
TEST(AttackSoundness8, APredicateVariableUnderASubstitutionOfItsNameIsFree) {
    {
        StackGui g(logicStack());
        const char* goal = "(P[ 1//P ]) => (Q[ 1//P ])";
        EXPECT_EQ(inLogicModels(g.parse(goal)), property::Verdict::Differ);
        g.assume(goal);
        ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
        g.applyListed("c.hyp.1", MatchType::All);
        EXPECT_FALSE(g.proved()) << goal << " is proved";
    }
    for (const char* goal : {"(forall x @ P[ 1//P ]) == (P[ 1//P ])", "(exists x @ P[ 1//P ]) == (P[ 1//P ])"}) {
        StackGui g(logicStack());
        EXPECT_EQ(inLogicModels(g.parse(goal)), property::Verdict::Differ) << goal;
        g.start(g.parse(goal));
        g.press(U"1x");
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << goal << " is proved";
    }
    {
        StackGui g(logicStack());
        const char* goal = "(P[ 1//P ]) == FALSE";
        EXPECT_EQ(inLogicModels(g.parse(goal)), property::Verdict::Differ);
        g.start(g.parse(goal));
        g.key(U'2');
        g.define("P");
        g.press(U"^11r^s^2r");
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << goal << " is proved";
    }
}

// ---- An applied abstraction whose body reads its argument at another state -----------------------

// (!! Q @ B)(A) means B with Q standing for A. Where B puts Q in the
// argument of R2 (which reads it at the state tr0) or in an operand of ";"
// (which reads it at an intermediate state), A's observations are not the
// goal's: applied ("a"), A lands where a form hides them. The walks that
// read the argument of an applied predicate name so must read A so too
// (argumentHidesObservations), though the function is an abstraction, not
// a name; before they did:
//   - Assume, then Reduce renames the observations of A: over R,
//       ~(tr = []) => ~((!! Q @ R2 Q)(tr = []))
//     becomes ~((!! Q @ R2 Q)(_tr = [])), and "1", "a", "a", "2", "s", up,
//     exists-vac, up and c.hyp.1 prove it; over XYZDesign,
//       (x = 1) => ~((!! Q @ TRUE ; Q)(~(x = 1)))
//     becomes ~((!! Q @ TRUE ; Q)(~(_x = 1))), and "1", "a", DEF ; xyz,
//     "21s^2s^x", "^x", ~~-idem and c.hyp.1 prove it;
//   - a hypothesis is used inside A (bindersAtFocus sees no binder there):
//     over XYZDesign, Assume, then Reduce on P => ~((!! Q @ TRUE ; Q)(~P)),
//     "121" reaches _P in the argument, c.hyp.1 takes it to TRUE, and "^^a",
//     "2x", up, DEF ; xyz, "21s^2s^x", "^x", "^x" prove the goal.
// False in the models: over R at tr = [0] (R2 (tr = []) holds with
// tr0 = []); over XYZDesign at x = 1 (an intermediate state with x /= 1),
// and where P is x = 1, at x = 1.
TEST(AttackSoundness8, TheArgumentOfAnAppliedAbstractionIsReadWhereItsBodyPutsIt) {
    {
        StackGui g(testing::rStack());
        const char* goal = "~(tr = []) => ~((!! Q @ R2 Q)(tr = []))";
        EXPECT_EQ(inRModels(g.parse(goal)), property::Verdict::Differ);
        g.assume(goal);
        ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
        g.press(U"1aa2s^");
        g.applyListed("exists-vac");
        g.up();
        g.applyListed("c.hyp.1");
        EXPECT_FALSE(g.proved()) << goal << " is proved: " << g.goal();
    }
    {
        StackGui g(testing::xyzStack());
        const char* goal = "(x = 1) => ~((!! Q @ TRUE ; Q)(~(x = 1)))";
        EXPECT_EQ(inDesignModels(g.parse(goal)), property::Verdict::Differ);
        g.assume(goal);
        ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
        g.press(U"1a");
        g.applyListed("DEF ; xyz");
        g.press(U"21s^2s^x^x^x");
        g.applyListed("~~-idem");
        g.applyListed("c.hyp.1");
        EXPECT_FALSE(g.proved()) << goal << " is proved: " << g.goal();
    }
    {
        StackGui g(testing::xyzStack());
        const char* goal = "P => ~((!! Q @ TRUE ; Q)(~P))";
        EXPECT_EQ(inDesignModels(g.parse("(x = 1) => ~((!! Q @ TRUE ; Q)(~(x = 1)))")), property::Verdict::Differ);
        g.assume(goal);
        ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
        g.press(U"121");
        g.applyListed("c.hyp.1");
        g.press(U"^^a2x^");
        g.applyListed("DEF ; xyz");
        g.press(U"21s^2s^x^x^x");
        EXPECT_FALSE(g.proved()) << goal << " is proved: " << g.goal();
    }
}

// The same where the body binds the argument's observations itself: a
// substitution, a quantifier or an inner application doing so. Each goal is
// false over XYZDesign at x = 1 (the argument is read at x = 2, or for
// every x); renamed, its argument spoke of the hypothesis's _x, which "a",
// then "s" or "x", laid bare for c.hyp.1. An abstraction that puts its
// argument where it stands keeps the hypothesis usable there.
TEST(AttackSoundness8, AnAbstractionBodyBindingTheArgumentsObservationsKeepsThemFromTheHypotheses) {
    const struct {
        const char* goal;
        const char32_t* keys;
    } cases[] = {
        {"(x = 1) => ((!! Q @ Q[ 2//x ])(x = 1))", U"as"},
        {"(x = 1) => ((!! Q @ forall x @ Q)(x = 1))", U"ax"},
        {"(x = 1) => ((!! Q @ (!! R @ R[ 2//x ])(Q))(x = 1))", U"aas"},
    };
    for (const auto& c : cases) {
        StackGui g(testing::xyzStack());
        EXPECT_EQ(inDesignModels(g.parse(c.goal)), property::Verdict::Differ) << c.goal;
        g.assume(c.goal);
        ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
        g.press(c.keys);
        g.applyListed("c.hyp.1");
        EXPECT_FALSE(g.proved()) << c.goal << " is proved";
    }
    StackGui g(testing::xyzStack());
    g.assume("(x = 1) => ((!! Q @ Q)(x = 1))");
    ASSERT_TRUE(g.assumed()) << g.proofStatus->text;
    g.key(U'a');
    EXPECT_TRUE(g.applyListed("c.hyp.1")) << g.goal();
    EXPECT_TRUE(g.proved()) << g.goal();
}

// A theorem's variable written in the argument of such an application holds
// no observation the body binds there, as in the argument of R2 itself:
// over R, "1a", "a", "2s", up, exists-vac and ==-same prove c:
//   ((!! Q @ R2 Q)(xs = [])) == (xs = [])
// (true: R2 reads tr and tr' at another state, and xs is neither), made a
// law. "m" on ((!! Q @ R2 Q)(tr = [])) == (tr = []), false at tr = [0],
// lists c used whole with xs := tr (keepsHiddenDecorations reads the
// argument of an applied name only), and "l" proves it.
TEST(AttackSoundness8, ATheoremsVariableInTheArgumentOfAnAppliedAbstractionHoldsNoObservationItBinds) {
    StackGui g(testing::rStack());
    setAPT(g.cell, true);
    g.start(g.parse("((!! Q @ R2 Q)(xs = [])) == (xs = [])"));
    g.press(U"1aa2s^");
    ASSERT_TRUE(g.applyListed("exists-vac")) << g.goal();
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();

    const Pred refuted = g.parse("((!! Q @ R2 Q)(tr = [])) == (tr = [])");
    EXPECT_EQ(inRModels(refuted), property::Verdict::Differ);
    g.startNamed(refuted, "refuted");
    g.applyListed("c", MatchType::All);
    EXPECT_FALSE(g.proved()) << "the false goal is proved";
    // The theorem still applies where xs holds no observation.
    g.startNamed(g.parse("((!! Q @ R2 Q)(ys = [])) == (ys = [])"), "instance");
    EXPECT_TRUE(g.applyListed("c", MatchType::All));
    EXPECT_TRUE(g.proved()) << g.goal();
}

// Nor, where the body (or an applied name's definition) binds a name that
// is no observation around the place it puts its variable, that name: each
// theorem is true (its variable is not the bound one), proved by "1", "a",
// "x" or "s" (and exists-vac), up and ==-same, and made a law; used whole
// with its variable holding the bound name it gave a goal false in the
// models: at w = 1 over XYZDesign (forall w @ w = 1, or 2 = 1, beside
// w = 1), at tr0 = [0] over R (R2 quantifies tr0: "a" and "s" give
// exists tr0 @ tr0 = []; the models leave the goal as it stands unknown
// and read that form).
// Another name still does.
TEST(AttackSoundness8, ATheoremsVariableInTheArgumentOfAnAppliedAbstractionHoldsNoNameItsBodyBinds) {
    const struct {
        TheoryStack (*stack)();
        property::Verdict (*models)(const Pred&);
        const char* theorem;
        const char32_t* keys;
        const char* refuted;
        const char* instance;
        const char* meaning;  // the refuted goal as the models read it, where they cannot read it as it stands
    } cases[] = {
        {testing::xyzStack, inDesignModels, "((!! Q @ forall w @ Q)(m = 1)) == (m = 1)", U"1ax^",
         "((!! Q @ forall w @ Q)(w = 1)) == (w = 1)", "((!! Q @ forall w @ Q)(n = 1)) == (n = 1)", nullptr},
        {testing::xyzStack, inDesignModels, "((!! Q @ Q[ 2//w ])(m = 1)) == (m = 1)", U"1as^",
         "((!! Q @ Q[ 2//w ])(w = 1)) == (w = 1)", "((!! Q @ Q[ 2//w ])(n = 1)) == (n = 1)", nullptr},
        {testing::rStack, inRModels, "(R2 (m = [])) == (m = [])", U"1a2s^", "(R2 (tr0 = [])) == (tr0 = [])",
         "(R2 (ys = [])) == (ys = [])", "(exists tr0 @ tr0 = []) == (tr0 = [])"},
    };
    for (const auto& c : cases) {
        StackGui g(c.stack());
        setAPT(g.cell, true);
        g.start(g.parse(c.theorem));
        g.press(c.keys);
        if (c.stack == testing::rStack) g.applyListed("exists-vac");  // R2's quantifier, vacuous now
        g.closeBySame();
        ASSERT_TRUE(g.proved()) << c.theorem << ": " << g.goal();

        const Pred refuted = g.parse(c.refuted);
        EXPECT_EQ(c.models(c.meaning ? g.parse(c.meaning) : refuted), property::Verdict::Differ) << c.refuted;
        g.startNamed(refuted, "refuted");
        g.applyListed("c", MatchType::All);
        EXPECT_FALSE(g.proved()) << c.refuted << " is proved";
        g.startNamed(g.parse(c.instance), "instance");
        EXPECT_TRUE(g.applyListed("c", MatchType::All)) << c.instance;
        EXPECT_TRUE(g.proved()) << c.instance << ": " << g.goal();
    }
}

}  // namespace
}  // namespace pel
