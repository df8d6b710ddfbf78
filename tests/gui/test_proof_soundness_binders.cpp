// Steps that must not turn a true goal into a false one, through the keys
// of the proof window: a substitution pushed under a binder whose body holds
// a predicate variable, an abstraction applied where its body binds a
// variable of the argument, induction set up over a variable named as the
// law's own bound variables, a theorem whose abstraction would capture its
// instance, and random command sequences that must never reach a fatal stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;

void key(CommandGui& g, char32_t c) { runProofCommand(g.cell, *keyToCommand(Key::character(c))); }
void up(CommandGui& g) { runProofCommand(g.cell, *keyToCommand(Key::up())); }

// The listed number (from 1) of the first match of the law, or 0.
std::size_t listed(const List<RankedMatch>& ms, const std::string& law) {
    for (std::size_t i = 0; i < ms.size(); ++i)
        if (ms[i].law.find(law) != std::string::npos) return i + 1;
    return 0;
}

// "m" on the whole goal, then "l" of "==-same" when it is listed.
void applySame(CommandGui& g) {
    up(g);
    key(g, U'm');
    const std::size_t n = listed(getMatches(g.cell), "==-same");
    if (n == 0) return;
    g.dialogs->answer(DialogAnswer::entered(std::to_string(n)));
    key(g, U'l');
}

TEST(SubstitutionUnderBinder, KeptExplicitWhenTheFreshNameMayBeInAPredicateVariable) {
    for (const std::string q : {"forall", "exists", "exists1"}) {
        CommandGui g;
        const std::string left = "(" + q + " y @ B)[ y//x ]";
        const Pred goal = g.parse(left + " == (" + q + " y0 @ (B[ y,y0//x,y ]))");
        g.start(goal);
        key(g, U'1');
        key(g, U's');
        EXPECT_EQ(g.proofStatus->text, kSubstitutionHeld) << q;
        EXPECT_EQ(g.steps(), 0) << q;
        EXPECT_EQ(clearPFocus(currProofPred(g.proof())), goal) << q;
        applySame(g);
        EXPECT_TRUE(getCurrprf(g.cell)) << q << ": a false conjecture was proved";

        // The side condition rules the fresh name out of B: carried out.
        CommandGui h;
        h.start(goal, StrategyChoice{StrategyChoice::SSRed{}}, SideCond::SCnotFreeIn{MType::PredM, Names{"y0"}, "B"});
        key(h, U'1');
        key(h, U's');
        EXPECT_EQ(h.steps(), 1) << q;
        EXPECT_NE(h.proofStatus->text, kSubstitutionHeld) << q;
        applySame(h);
        EXPECT_FALSE(getCurrprf(h.cell)) << q << ": not proved under notinP B y0";
    }
}

TEST(SubstitutionUnderBinder, ConcreteBodyRenamedAsBefore) {
    CommandGui g;
    g.start(g.parse("(forall y @ x = y)[ y//x ] == (forall y0 @ y = y0)"));
    key(g, U'1');
    key(g, U's');
    EXPECT_EQ(g.steps(), 1);
    EXPECT_NE(g.proofStatus->text, kSubstitutionHeld);
    applySame(g);
    EXPECT_FALSE(getCurrprf(g.cell));
}

// With the focus on a part of a replacement ("2", "1", "2" reach the 1 of
// (z * 1) / 2), "a" and "s" still carry out the whole substitution, and the
// z of the replacement is not captured: the bound z is renamed.
TEST(SubstitutionUnderBinder, FocusInsideTheReplacement) {
    for (const char32_t k : {U'a', U's'}) {
        CommandGui g;
        setMstk(g.cell, TheoryStack{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()});
        g.start(g.parse("(exists z @ z = n)[ (z * 1) / 2//n ]"));
        for (const char32_t d : {U'2', U'1', U'2'}) key(g, d);
        ASSERT_EQ(predText(currProofPred(g.proof())), "(exists z @ z = n)[ (z * \u00b01\u00ba) / 2//n ]");
        key(g, k);
        EXPECT_EQ(predText(clearPFocus(currProofPred(g.proof()))), "exists z0 @ z0 = (z * 1) / 2");
    }
}

// ---- An abstraction's argument under the binders of its body ----------------------------

// The abstraction's variable stands for a predicate over every variable, so
// whatever binds or substitutes for a variable around it in the body does
// so in the argument put there: in (!! P @ (!\ y @ P)(z))(y = x) the
// argument's y is the one the expression abstraction substitutes for, and
// the goal is z = x whichever application is taken first. "a" on the outer
// one once renamed the inner binder apart, to (!\ y0 @ y = x)(z), which is
// y = x, while the inner one first gives (!! P @ P[ z//y ])(y = x), then
// (y = x)[ z//y ]: the two orders disagreed. So with a quantifier ("a"
// against a one-point law or a substitution in the body), a comprehension,
// an inner application whose body binds the outer argument's variable, and
// a name that only a construct of the argument writes. Each goal holds in
// the models, each step keeps its meaning, and the reading that renamed
// apart is another predicate there.
struct ArgumentCase {
    const char* stack;  // "Logic", "Arithmetic", "Sets", "UTP"
    const char* goal;
    std::vector<std::string> orders;  // keys from the whole goal; "^" up, "@law;" the law's first match
    const char* renamedApart;         // the left side as "a" once gave it, or empty
};

struct ArgumentGui : CommandGui {
    property::StackMeaning meaning;
    explicit ArgumentGui(const std::string& stack) {
        using namespace testing;
        const TheoryStack arith{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
        setMstk(cell, stack == "Arithmetic" ? arith : stack == "Sets" ? setsStack() : stack == "UTP" ? utpStack()
                                                                                      : getMstk(cell));
        meaning.universe = stack == "Logic" ? property::makeUniverse(2, 0, 0, true)
                           : stack == "UTP" ? property::makeUniverse(2, 1, 3)
                                            : property::makeUniverse(3, 2, 5);
        if (stack == "UTP") meaning.alphabet = {"b", "c", "ok"};
    }
    property::Verdict compare(const Pred& a, const Pred& b) const {
        property::Rand rand(73);
        const List<Trie<Pred>> defs = envPreds(getMstk(cell));
        return property::compare(rand, meaning, {property::Model{}}, {a, defs}, {b, defs}).verdict;
    }
    Pred now() const { return clearPFocus(currProofPred(proof())); }
    // The keys of an order, each step compared in the models.
    void drive(const std::string& keys, const std::string& what) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Pred before = now();
            if (keys[i] == '^') {
                up();
            } else if (keys[i] == '@') {
                const std::size_t end = keys.find(';', i);
                const std::string law = keys.substr(i + 1, end - i - 1);
                i = end;
                key(U'm');
                const std::size_t n = listed(law);
                ASSERT_NE(n, 0u) << what << ": " << law << " not listed at " << focus();
                apply(n);
            } else {
                key(static_cast<char32_t>(keys[i]));
            }
            EXPECT_NE(proofStatus->text, kApplicationHeld) << what;
            EXPECT_EQ(compare(before, now()), property::Verdict::Same)
                << what << ": " << predText(before) << "  became  " << goal();
        }
    }
};

TEST(ArgumentUnderBinder, EitherOrderOfTheApplicationsKeepsTheMeaning) {
    const ArgumentCase cases[] = {
        {"Arithmetic", "((!! P @ (!\\ y @ P)(z))(y = x)) == (z = x)", {"1aa", "111a^^a"}, "(!\\ y0 @ y = x)(z)"},
        {"Logic", "((!! P @ (!\\ b @ P)(c))(b)) == c", {"1aa", "111a^^a"}, "(!\\ b0 @ b)(c)"},
        {"Arithmetic", "((!! P @ exists y @ P /\\ (y = z))(y = x)) == (z = x)", {"1a", "111@exists-1-pt.3;^^a"},
         "exists y0 @ (y = x) /\\ (y0 = z)"},
        {"Logic", "((!! P @ exists b @ P /\\ ~b)(b)) == FALSE", {"1a"}, "exists b0 @ b /\\ ~b0"},
        {"Arithmetic", "((!! P @ (exists y @ P)[ z//y ])(y = x)) == TRUE", {"1a", "111s^^a"},
         "(exists y0 @ y = x)[ z//y ]"},
        {"Arithmetic", "((!! Q @ (!! P @ exists y @ P /\\ Q)(y = z))(y = x)) == (z = x)", {"1aa", "111a^^a"},
         "(!! P @ exists y0 @ P[ y0//y ] /\\ (y = x))(y = z)"},
        {"Logic", "((!! Q @ (!! P @ exists b @ P /\\ Q)(b))(~b)) == FALSE", {"1aa", "111a^^a"}, ""},
        {"Arithmetic", "((!! Q @ (!\\ y @ (!! P @ P /\\ Q)(y = z))(x))(y = x)) == (x = z)", {"1aa1a", "111a^^a1a"}, ""},
        {"Sets", "((!! P @ x in { y | P @ y })(y = z)) == (x = z)", {"1a"}, "x in { y0 | y = z @ y0 }"},
        {"UTP", "((!! P @ (exists c0 @ P))((c0 /\\ b) ; TRUE)) == (exists c0 @ ((c0 /\\ b) ; TRUE))", {"1a"},
         "exists c1 @ ((c0 /\\ b) ; TRUE)"},
    };
    for (const ArgumentCase& c : cases) {
        ArgumentGui g(c.stack);
        const Pred goal = g.parse(c.goal);
        ASSERT_EQ(g.compare(goal, Pred::TRUE{}), property::Verdict::Same) << c.goal;
        if (*c.renamedApart) {
            const Pred left = goal.as<Pred::Eqv>().left;
            EXPECT_EQ(g.compare(left, g.parse(c.renamedApart)), property::Verdict::Differ) << c.renamedApart;
        }
        for (const std::string& order : c.orders) {
            const std::string what = std::string(c.goal) + " by " + order;
            ArgumentGui h(c.stack);
            h.start(goal);
            h.drive(order, what);
            EXPECT_GE(h.steps(), 1) << what;
            EXPECT_EQ(h.goal().find("!! P @"), std::string::npos) << what << ": " << h.goal();
        }
    }
    // The order of the report, to the letter: 1 = 1 whichever comes first.
    for (const std::string order : {"1aa", "111a^^a"}) {
        ArgumentGui g("Arithmetic");
        g.start(g.parse("((!! P @ (!\\ y @ P)(1))(y = 1)) == (y = 1)"));
        g.drive(order, order);
        g.key(U's');
        EXPECT_EQ(g.focus(), "1 = 1") << order << ": " << g.goal();
    }
}

// The goal's side condition speaks of the goal's own predicate variables:
// under "!! P @" the name P is the abstraction's, which stands for the
// argument. coverP P c,y once let "s" drop the substitution for x from
// P[ 1//x ] there, "S" rename the x of "forall x @ P" with P left as it
// was, and notinP P x let "exists-vac" drop the quantifier over P, each
// false of the argument x = z (x = 1). Each goal is false in the models; no
// step is made or listed, and the goal's own P still takes the condition.
TEST(ArgumentUnderBinder, TheGoalsSideConditionSpeaksOfItsOwnPredicateVariables) {
    const SideCond cover = SideCond::SCcoverTheFreeOf{MType::PredM, Names{"c", "y"}, "P"};
    const SideCond notinX = SideCond::SCnotFreeIn{MType::PredM, Names{"x"}, "P"};
    {
        ArgumentGui g("Arithmetic");
        const Pred goal = g.parse("((!! P @ P[ 1//x ])(x = z)) == (x = z)");
        EXPECT_EQ(g.compare(goal, Pred::TRUE{}), property::Verdict::Differ);
        g.start(goal, StrategyChoice{StrategyChoice::SSRed{}}, cover);
        g.drive("111s", "s");
        EXPECT_EQ(g.now(), goal) << g.goal();
        g.drive("^^a", "a");
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << g.goal();
    }
    {
        ArgumentGui g("Arithmetic");
        const Pred goal = g.parse("((!! P @ forall x @ P \\/ ~(x = z))(x = z)) == (x = z)");
        EXPECT_EQ(g.compare(goal, Pred::TRUE{}), property::Verdict::Differ);
        g.start(goal, StrategyChoice{StrategyChoice::SSRed{}}, cover);
        g.drive("111", "focus");
        g.dialogs->answer(DialogAnswer::entered("n/x"));
        g.key(U'S');
        EXPECT_EQ(g.now(), goal) << g.goal();
    }
    {
        ArgumentGui g("Arithmetic");
        const Pred goal = g.parse("((!! P @ exists x @ P)(x = 1)) == (x = 1)");
        EXPECT_EQ(g.compare(goal, Pred::TRUE{}), property::Verdict::Differ);
        g.start(goal, StrategyChoice{StrategyChoice::SSRed{}}, notinX);
        g.drive("111", "focus");
        g.key(U'm');
        EXPECT_EQ(g.listed("exists-vac"), 0u);

        ArgumentGui own("Arithmetic");
        own.start(own.parse("(exists x @ P) == P"), StrategyChoice{StrategyChoice::SSRed{}}, notinX);
        own.key(U'1');
        own.key(U'm');
        EXPECT_NE(own.listed("exists-vac"), 0u);
    }
}

// ---- Induction over a variable named as the law's bound variables ----------------------

struct InductionGui : CommandGui {
    InductionGui() {
        setMstk(cell, TheoryStack{newPLT("c"), theoryLists(), theorySets(), theoryArithmetic(), theoryEquality(),
                                  logicProofContext(), rootTheory()});
    }

    // Induction by the law over variable v: the set-up's law, or none.
    std::optional<Law> setUp(const std::string& goalText, const std::string& law, const std::string& v) {
        startProof(cell, "Lists", "c", parse(goalText), SideCond{SideCond::SCtrue{}});
        dialogs->answer(DialogAnswer::entered(law));
        dialogs->answer(DialogAnswer::entered(v));
        // The names asked for the law's quantified variables.
        for (int i = 0; i < 6; ++i) dialogs->answer(DialogAnswer::entered("z" + std::to_string(i)));
        setProofStrategy(cell, StrategyChoice{StrategyChoice::SSInd{}});
        const std::optional<Proof> p = getCurrprf(cell);
        if (!p) return std::nullopt;
        const auto* lr = std::get_if<Strategy::LawReduce>(&p->plan.alt);
        if (!lr) return std::nullopt;
        return Law{clearPFocus(lr->sect.pred), lr->sc};
    }
};

TEST(InductionSetUp, StepVariablesKeptApartFromTheInductionVariable) {
    struct Case {
        const char* goal;
        const char* law;
        const char* var;
    };
    for (const Case c : {Case{"n + 0 = n", "induction-Nat", "n"}, Case{"k + 0 = k", "induction-Nat", "k"},
                         Case{"n + 0 = n", "induction-Int", "n"}, Case{"xs ++ [] = xs", "induction-List", "xs"},
                         Case{"x ++ [] = x", "induction-List", "x"}, Case{"x ++ [] = x", "induction-Non-Nil", "x"},
                         Case{"k + n = n + k", "induction-Nat", "k"}}) {
        InductionGui g;
        const std::optional<Law> law = g.setUp(c.goal, c.law, c.var);
        ASSERT_TRUE(law) << c.goal << " by " << c.law << " over " << c.var << ": " << g.proofStatus->text;
        // The set-up law has the goal for P, so no free variable of the goal
        // may be bound by the step: the law's binders were renamed apart.
        const Names goalFree = predFreeOVars(g.parse(c.goal));
        for (const Name& b : predQVars(law->first))
            if (b != c.var) {
                EXPECT_FALSE(std::find(goalFree.begin(), goalFree.end(), b) != goalFree.end())
                    << c.goal << ": " << b << " bound in " << predText(law->first);
            }
    }
}

// ---- A theorem reused as a law ---------------------------------------------------------------

// A proof window over Logic whose completed theorems join Logic's laws.
struct ReuseGui : CommandGui {
    ReuseGui() { setAPT(cell, true); }

    // Proves `text` by "a" on its left side (focus keys `at`), then
    // "==-same"; whether it became a law.
    bool prove(const std::string& text, const std::u32string& at) {
        start(parse(text));
        for (const char32_t k : at) key(k);
        key(U'a');
        applySame(*this);
        if (getCurrprf(cell)) return false;
        const Theory logic = getMstk(cell)[0];
        return std::any_of(logic.laws.begin(), logic.laws.end(), [](const NamedLaw& l) { return l.first == "c"; });
    }
    // Whether the theorem "c" is listed at the focus the keys reach (with X
    // given the value x, when one is given).
    bool listedAt(const std::u32string& keys, const std::optional<Pred>& x = std::nullopt) {
        for (int i = 0; i < 6; ++i) up();
        for (const char32_t k : keys) key(k);
        key(U'm');
        for (const RankedMatch& m : getMatches(cell)) {
            const Pred* held = tfind(m.match.binds.pbinds, "X");
            if (m.law.ends_with("$c") && (!x || (held && *held == *x))) return true;
        }
        return false;
    }
};

// ((!! Q @ X)(FALSE)) == X holds of every X that is not Q itself: "a" reads
// the law's X as a predicate no binder of it reaches into. Its instance
// X := Q would prove FALSE == Q, whichever way the law is used.
TEST(ReusedTheorem, AnAbstractionOfTheLawDoesNotCaptureItsInstance) {
    ReuseGui g;
    ASSERT_TRUE(g.prove("((!! Q @ X)(FALSE)) == X", U"1"));
    g.start(g.parse("((!! Q @ Q)(FALSE)) == Q"));
    EXPECT_FALSE(g.listedAt(U""));
    // X may hold the whole abstraction, whose Q is its own, but not Q.
    for (const std::u32string at : {U"1", U"2"}) EXPECT_FALSE(g.listedAt(at, Pred(Pred::Pvar{"Q"}))) << "focus " << at.size();
    applySame(g);
    EXPECT_TRUE(getCurrprf(g.cell)) << "FALSE == Q proved";

    // Other instances still match: R is not bound by the abstraction.
    g.start(g.parse("((!! Q @ R /\\ S)(FALSE)) == R /\\ S"));
    EXPECT_TRUE(g.listedAt(U""));
    EXPECT_TRUE(g.listedAt(U"2"));
}

// The same theorem with the argument TRUE beside it: X is written under the
// abstraction alone on both sides, and still may not hold Q.
TEST(ReusedTheorem, AMetaVariableUnderAnAbstractionAloneDoesNotHoldItsVariable) {
    ReuseGui g;
    g.start(g.parse("((!! Q @ X)(FALSE)) == ((!! Q @ X)(TRUE))"));
    key(g, U'1');
    key(g, U'a');
    up(g);
    key(g, U'2');
    key(g, U'a');
    applySame(g);
    ASSERT_FALSE(getCurrprf(g.cell));
    g.start(g.parse("((!! Q @ Q)(FALSE)) == ((!! Q @ Q)(TRUE))"));
    EXPECT_FALSE(g.listedAt(U""));
    EXPECT_FALSE(g.listedAt(U"1", Pred(Pred::Pvar{"Q"})));
    applySame(g);
    EXPECT_TRUE(getCurrprf(g.cell)) << "FALSE == TRUE proved";
    g.start(g.parse("((!! Q @ R)(FALSE)) == ((!! Q @ R)(TRUE))"));
    EXPECT_TRUE(g.listedAt(U""));
}

// An expression abstraction binds its variable in its body as a quantifier
// does: the theorem (!\ x @ x) n1 == n1, whose body is the bound x, does
// not match (!\ x @ c) x, whose body is the free c (it gave x == c).
TEST(ReusedTheorem, AnExpressionAbstractionsBoundVariableMatchesOnlyABoundOne) {
    ReuseGui g;
    ASSERT_TRUE(g.prove("(!\\ x @ x) n1 == n1", U"1"));
    g.start(g.parse("(!\\ x @ c) x == c"));
    EXPECT_FALSE(g.listedAt(U"1"));
    EXPECT_FALSE(g.listedAt(U""));
    g.start(g.parse("(!\\ x @ x) y == y"));
    EXPECT_TRUE(g.listedAt(U"1"));
}

// ---- No fatal stop from any sequence of the proof window's commands ---------------------

TEST(ProofCommandSequences, ClearingTheFocusClearsAnExpressionFocusToo) {
    CommandGui g;
    const Pred goal = g.parse("(x = y /\\ A)[ z//x ]");
    const Pred deep = ddownPFocus(FocusPath{1, 1, 1}, setPFocus(goal)).second;
    EXPECT_EQ(clearPFocus(deep), goal);
}

TEST(ProofCommandSequences, RandomKeysNeverStopTheProgram) {
    const char32_t keys[] = {U'1', U'2', U'3', U's', U'a', U'x', U'b', U'D', U'n', U'N', U'u', U'c', U'm', U'!'};
    const char* goals[] = {"(x = y /\\ A)[ z//x ] == (forall y @ x = y \\/ B)",
                           "(exists y @ B /\\ y = x)[ y//x ] => (A \\/ ~(x = 1))",
                           "(forall x,y @ x = y) == ((exists1 z @ z = x)[ y//x ])"};
    std::mt19937 rng(34);
    for (const char* text : goals) {
        for (int run = 0; run < 40; ++run) {
            CommandGui g;
            g.start(g.parse(text));
            for (int step = 0; step < 25 && getCurrprf(g.cell); ++step) {
                const auto r = rng() % 18;
                if (r < 14)
                    key(g, keys[r]);
                else if (r == 14)
                    up(g);
                else if (r == 15)
                    runProofCommand(g.cell, *keyToCommand(Key::left()));
                else if (r == 16)
                    runProofCommand(g.cell, *keyToCommand(Key::right()));
                else
                    runProofCommand(g.cell, *keyToCommand(Key::down()));
            }
        }
    }
}

}  // namespace
}  // namespace pel
