// Expression foci through the keys of the proof window: a move into an
// observation's expression keeps its focus across the re-typing every move
// and step does, so that "m" lists the expression laws of the mathematics
// theories there, "l" applies them to the focused sub-expression, the focus
// keys move about inside it and "u" undoes the step.
#include <gtest/gtest.h>

#include <string>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"
#include "syntax/Print.h"
#include "theories/MatchEnv.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;

struct MathGui : testing::MathGui {
    void left() { handleKeys(cell, Key::left()); }
    void right() { handleKeys(cell, Key::right()); }

    Pred current() const { return currProofPred(proof()); }
    // The focused expression, or none when no expression is focused.
    std::optional<Expr> focusedExpr() const {
        const auto* pf = current().get<Pred::Pfocus>();
        if (!pf) return std::nullopt;
        const auto* o = pf->focus.get<Pred::Obs>();
        if (!o || !o->e.is<Expr::Efocus>()) return std::nullopt;
        return getEFocus(o->e);
    }
    std::string focusedText() const {
        const std::optional<Expr> e = focusedExpr();
        return e ? exprText(*e) : "<no expression focus>";
    }
    // The listed number (from 1) of the law's left-to-right use, or 0.
    std::size_t listed(const std::string& law) const {
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].law.ends_with("$" + law) && ms[i].match.mtype == MatchType::LEqv) return i + 1;
        return 0;
    }
};

TEST(ExpressionFocus, LawsListedAndAppliedAtASubExpressionReachedByKeys) {
    struct Case {
        const char* goal;
        const char* focused;  // after "1", "1", "1"
        const char* law;
        const char* after;  // the whole goal after the step
        const char* focusedAfter;
    };
    for (const Case c : {Case{"(x + 0) * y = x * y", "x + 0", "plus-r-unit", "x * y = x * y", "x"},
                         Case{"(x + y) * z = z * (y + x)", "x + y", "plus-comm", "(y + x) * z = z * (y + x)",
                              "y + x"},
                         Case{"card {x} + y = 1 + y", "card {x}", "DEF-card-single", "1 + y = 1 + y", "1"},
                         Case{"len ([] ++ ys) = len ys", "[] ++ ys", "DEF-cat-nil", "len ys = len ys", "ys"}}) {
        MathGui g;
        const Pred goal = g.parse(c.goal);
        g.start(goal);
        g.keys("111");
        ASSERT_EQ(g.focusedText(), c.focused) << c.goal;
        const Pred before = g.current();

        g.key(U'm');
        const std::size_t n = g.listed(c.law);
        ASSERT_NE(n, 0u) << c.goal << ": " << c.law << " not listed";
        g.apply(n);
        ASSERT_EQ(g.steps(), 1) << c.goal;
        EXPECT_EQ(predText(clearPFocus(g.current())), predText(g.parse(c.after))) << c.goal;
        EXPECT_EQ(g.focusedText(), c.focusedAfter) << c.goal;
        EXPECT_EQ(getPFocusPath(g.current()), getPFocusPath(before)) << c.goal;

        g.key(U'u');
        EXPECT_EQ(g.steps(), 0) << c.goal;
        EXPECT_EQ(predText(clearPFocus(g.current())), predText(goal)) << c.goal;
        EXPECT_EQ(g.focusedText(), c.focused) << c.goal;
    }
}

// Up, left and right move inside the expression; leaving its top returns the
// focus to the observation, and a move into another observation focuses the
// expression there.
TEST(ExpressionFocus, FocusKeysMoveInsideTheExpression) {
    MathGui g;
    g.start(g.parse("(x + 0) * y = x * y /\\ a + b = c"));
    g.keys("1111");
    EXPECT_EQ(g.focusedText(), "x + 0");
    g.right();
    EXPECT_EQ(g.focusedText(), "y");
    g.left();
    EXPECT_EQ(g.focusedText(), "x + 0");
    g.key(U'2');
    EXPECT_EQ(g.focusedText(), "0");
    g.up();
    g.up();
    EXPECT_EQ(g.focusedText(), "(x + 0) * y");
    g.up();
    g.up();
    EXPECT_FALSE(g.focusedExpr());
    EXPECT_EQ(getPFocusPath(g.current()), FocusPath{1});
    g.up();
    g.keys("212");
    EXPECT_EQ(g.focusedText(), "c");
    // "m" at that expression lists no predicate law of the whole goal.
    g.key(U'm');
    EXPECT_EQ(g.listed("/\\-comm"), 0u);
}

// The focused replacement of a substitution keeps its focus too, and the
// keys move inside it and out again.
TEST(ExpressionFocus, ReplacementOfASubstitutionFocusedByKeys) {
    MathGui g;
    g.start(g.parse("(x = y /\\ A)[ z + 0//x ]"));
    const auto replacement = [&] {
        const Pred c = g.current();
        const auto* f = c.get<Pred::Pfocus>();
        if (!f || !f->focus.is<Pred::Sub>()) return "<not a substitution> " + predText(c);
        const ESubst s = f->focus.as<Pred::Sub>().sub;
        return s.focus == 0 ? std::string("<none>") : exprText(getESFocus(s));
    };
    g.key(U'2');
    EXPECT_EQ(replacement(), "z + 0");
    g.key(U'2');
    EXPECT_EQ(replacement(), "0");
    g.left();
    EXPECT_EQ(replacement(), "z");
    g.up();
    EXPECT_EQ(replacement(), "z + 0");
    g.up();
    EXPECT_EQ(replacement(), "<none>");
    EXPECT_EQ(getPFocusPath(g.current()), FocusPath{});
}

// "d" names the focused part; at a definedness whose expression is focused,
// the name stands for the whole definedness, without the focus ("r" gives
// it back).
TEST(ExpressionFocus, NamingAFocusedDefinednessKeepsNoFocus) {
    MathGui g;
    g.start(g.parse("DEFD(x / y) == (y /= 0)"));
    g.keys("1112");
    g.dialogs->answer(DialogAnswer::entered("N1"));
    g.key(U'd');
    ASSERT_EQ(g.steps(), 1);
    const std::optional<Pred> def = tslookup(envPreds(getMstk(g.cell)), "N1");
    ASSERT_TRUE(def);
    EXPECT_EQ(predText(*def), "DEFD(x / y)");
    g.key(U'r');
    EXPECT_EQ(predText(clearPFocus(g.current())), predText(g.parse("DEFD(x / y) == (y /= 0)")));
}

// At a definedness whose expression is focused, laws see the whole
// expression, as their replacement takes the whole definedness: the
// quantifier that "exists-vac" adds may not be named after a variable of the
// expression outside the focused part.
TEST(ExpressionFocus, LawsAtAFocusedDefinednessSeeTheWholeExpression) {
    MathGui g;
    g.start(g.parse("DEFD(x / y) == (y /= 0)"));
    g.keys("111");
    std::size_t n = 0;
    g.key(U'm');
    const List<RankedMatch> ms = getMatches(g.cell);
    for (std::size_t i = 0; i < ms.size() && n == 0; ++i)
        if (ms[i].law.ends_with("$exists-vac") && ms[i].match.mtype == MatchType::TREqv) n = i + 1;
    ASSERT_NE(n, 0u);
    g.dialogs->answer(DialogAnswer::entered(std::to_string(n)));
    g.dialogs->answer(DialogAnswer::entered("y"));
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));  // asked again
    g.key(U'l');
    EXPECT_EQ(g.steps(), 0);
    EXPECT_EQ(g.proofStatus->text, binderCaptureNote("y", "x"));
    // A fresh name is taken.
    setMatches(g.cell, ms);
    g.dialogs->answer(DialogAnswer::entered(std::to_string(n)));
    g.dialogs->answer(DialogAnswer::entered("z"));
    g.key(U'l');
    ASSERT_EQ(g.steps(), 1);
    EXPECT_EQ(predText(clearPFocus(g.current())), predText(g.parse("(exists z @ DEFD(x / y)) == (y /= 0)")));
}

std::size_t markers(const std::string& text, const std::string& mark) {
    std::size_t n = 0;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) ++n;
    return n;
}

// A step that copies the focused replacement of a substitution into the
// goal ("s", "a") leaves no copy of its focus behind: the goal holds one
// expression focus at most, and moving into the expression that received a
// copy focuses it once (a focus never stands inside another).
TEST(ExpressionFocus, FociCopiedByAStepDoNotOutliveTheNextMove) {
    for (const std::string ks : {"2s1111", "2a1111", "1111D1111", "1111D211", "111D2s1"}) {
        MathGui g;
        g.start(g.parse("(x + 1 = y /\\ A)[ z + 2//x ]"));
        g.keys(ks);
        const std::string shown = predText(g.current());
        EXPECT_LE(markers(shown, "\u00b0"), 1u) << ks << ": " << shown;
        EXPECT_LE(markers(shown, "\u00ab"), 1u) << ks << ": " << shown;
        g.key(U'm');
        g.up();
        g.keys("11");
        EXPECT_TRUE(getCurrprf(g.cell)) << ks;
    }
    MathGui g;
    g.start(g.parse("(x + 1 = y /\\ A)[ z + 2//x ]"));
    g.keys("2s1111");
    EXPECT_EQ(g.focusedText(), "z + 2");
    // "D" at an expression focus takes the whole observation and copies no
    // focus.
    MathGui d;
    d.start(d.parse("x + 1 = y /\\ A"));
    d.keys("1111D");
    EXPECT_EQ(predText(d.current()), "(\u00ab(x + 1 = y) /\\ (DEFD(x + 1 = y))\u00bb) /\\ A");
}

}  // namespace
}  // namespace pel
