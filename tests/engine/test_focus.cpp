// Sub-part replacement, the focus model, the substitution focus and the focus
// moves over every group of forms.
#include "engine/Focus.h"
#include "engine/PredMemo.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "syntax/Print.h"

#include "support/TermShorthands.h"
namespace pel {
namespace {

using shorthand::num;
using shorthand::var;
// The precedence 160 is local to these tests. Sums that are compared with each other all come from
// this helper, so they agree on it.
Expr plus(const Expr& a, const Expr& b) { return Expr::Bin{"+", 160, a, b}; }
Pred pv(const std::string& n) { return Pred::Pvar{n}; }
using shorthand::obs;
Pred pand(std::vector<Pred> ps) { return Pred::And{List<Pred>(std::move(ps))}; }
Pred imp(const Pred& a, const Pred& b) { return Pred::Imp{a, b}; }
QVars qv(std::vector<Name> vs, std::vector<Name> ls = {}) { return QVars{Names(std::move(vs)), Names(std::move(ls))}; }
// The marker comes last so that most calls can omit it. It counts the ordinary pairs first and
// then the list pairs: with x, y and ls, marker 3 means ls.
ESubst esub(std::vector<std::pair<Name, Expr>> vs, std::vector<std::pair<Name, Expr>> ls = {}, std::int32_t m = 0) {
    return ESubst{m, List<std::pair<Name, Expr>>(std::move(vs)), List<std::pair<Name, Expr>>(std::move(ls))};
}
PSubst psub(std::vector<std::pair<Name, Pred>> vs) { return PSubst{0, List<std::pair<Name, Pred>>(std::move(vs)), {}}; }
// Name, precedence and layout are fixed, so two constructs built here can differ only in their
// elements.
Pred langOf(std::vector<LElem> es) {
    return Pred::Lang{"C", 100, List<LElem>(std::move(es)), List<SynSpec>{SynSpec::SSTok{"c"}}};
}

const Pred A = pv("A"), B = pv("B"), C = pv("C"), R = pv("R");
const Pred TT = Pred::TRUE{};

// The numbers run from the outermost move to the innermost: {2, 1} means sub-part 2, then sub-part
// 1 of that.
FocusPath path(std::vector<std::int32_t> ns) { return FocusPath(std::move(ns)); }

// This reader and the next need a Pfocus at the root. They return references into f, so f has to
// stay alive while the result is in use.
const FocusCtxt& ctxOf(const Pred& f) { return f.as<Pred::Pfocus>().ctx; }
const Pred& focusOf(const Pred& f) { return f.as<Pred::Pfocus>().focus; }

// An exact fatal message as a death-test pattern.
std::string exactly(const std::string& text) {
    std::string out;
    for (char c : text) {
        // Death tests read the expected text as a regular expression, and printed predicates
        // contain parentheses, bars and backslashes. Each such character gets a backslash in
        // front, so that "a.b" becomes "a\.b" and matches only itself.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return out;
}

// ---- Sub-part replacement ----------------------------------------------------------------

TEST(FocusReplace, PredicateSubParts) {
    const Pred r = pv("R");
    const ESubst s = esub({{"x", var("y")}});
    const Type z = Type::Z{};
    struct Case {
        Pred parent;
        std::int32_t n;
        Pred expected;
    };
    // Forms with a single predicate inside accept whatever number is given, hence the -7, 0 and 9.
    // Forms with several check it. An observation is replaced outright, and a definedness comes
    // back unchanged.
    const std::vector<Case> cases = {
        {Pred::Not{A}, -7, Pred::Not{r}},
        {Pred::Univ{A}, 0, Pred::Univ{r}},
        {pand({A, B, C}), 3, pand({A, B, r})},
        {Pred::Or{List<Pred>{A, B}}, 1, Pred::Or{List<Pred>{r, B}}},
        {Pred::Pset{List<Pred>{A}}, 1, Pred::Pset{List<Pred>{r}}},
        {imp(A, B), 2, imp(A, r)},
        {Pred::Eqv{A, B}, 1, Pred::Eqv{r, B}},
        {Pred::NDC{A, B}, 2, Pred::NDC{A, r}},
        {Pred::RfdBy{A, B}, 1, Pred::RfdBy{r, B}},
        // A <| C |> B: numbered in written order.
        {Pred::If{C, A, B}, 1, Pred::If{C, r, B}},
        {Pred::If{C, A, B}, 2, Pred::If{r, A, B}},
        {Pred::If{C, A, B}, 3, Pred::If{C, A, r}},
        {Pred::Forall{qv({"x"}, {"ls"}), A, B}, 1, Pred::Forall{qv({"x"}, {"ls"}), r, B}},
        {Pred::Exists{qv({"x"}), A, B}, 2, Pred::Exists{qv({"x"}), A, r}},
        {Pred::Exists1{qv({"x"}), A, B}, 2, Pred::Exists1{qv({"x"}), A, r}},
        {Pred::Psetc{Names{"P"}, A, B}, 2, Pred::Psetc{Names{"P"}, A, r}},
        {Pred::Papp{A, B}, 1, Pred::Papp{r, B}},
        {Pred::Sub{A, s}, 9, Pred::Sub{r, s}},
        {Pred::Psub{A, psub({{"P", B}})}, -1, Pred::Psub{r, psub({{"P", B}})}},
        {Pred::Pforall{Names{"P"}, A}, 0, Pred::Pforall{Names{"P"}, r}},
        {Pred::Pexists{Names{"P"}, A}, 4, Pred::Pexists{Names{"P"}, r}},
        {Pred::Peabs{"e", A}, 2, Pred::Peabs{"e", r}},
        {Pred::Ppabs{"P", A}, 2, Pred::Ppabs{"P", r}},
        {Pred::Obs{z, var("x")}, 5, r},
        {Pred::Defd{z, var("x")}, 1, Pred::Defd{z, var("x")}},
    };
    // The parent's text is printed on failure, since the table rows have no names.
    for (const Case& c : cases) EXPECT_EQ(nthPReplace(c.n, r, c.parent), c.expected) << predText(c.parent);
}

TEST(FocusReplace, LanguageElements) {
    // Four elements, of which two can be focused: number 1 is the expression e and number 2 the
    // predicate A. The variable and the type are skipped in the count.
    const Pred lang = langOf({LElem::LVar{"x"}, LElem::LExpr{var("e")}, LElem::LType{Type::Z{}}, LElem::LPred{A}});
    EXPECT_TRUE(isFocussable(LElem::LExpr{var("e")}));
    EXPECT_TRUE(isFocussable(LElem::LPred{A}));
    EXPECT_FALSE(isFocussable(LElem::LVar{"x"}));
    EXPECT_FALSE(isFocussable(LElem::LList{}));
    // 1 names the expression: an observation's expression goes back in, the type dropped.
    EXPECT_EQ(nthPReplace(1, Pred::Obs{Type::Z{}, var("e2")}, lang),
              langOf({LElem::LVar{"x"}, LElem::LExpr{var("e2")}, LElem::LType{Type::Z{}}, LElem::LPred{A}}));
    // TRUE carries no expression that could fill the slot, so the construct stays as it was; the
    // program is not stopped.
    EXPECT_EQ(nthPReplace(1, TT, lang), lang);
    EXPECT_EQ(nthPReplace(2, B, lang),
              langOf({LElem::LVar{"x"}, LElem::LExpr{var("e")}, LElem::LType{Type::Z{}}, LElem::LPred{B}}));
    // leReplace writes one element back in front of the rest.
    const List<LElem> rest{LElem::LVar{"y"}};
    EXPECT_EQ(leReplace(LElem::LExpr{var("e")}, obs(var("e2")), rest), (List<LElem>{LElem::LExpr{var("e2")}, rest[0]}));
    EXPECT_EQ(leReplace(LElem::LExpr{var("e")}, TT, rest), (List<LElem>{LElem::LExpr{var("e")}, rest[0]}));
    // An element that cannot be focused is written back unchanged, and the rest of the list still
    // follows it.
    EXPECT_EQ(leReplace(LElem::LVar{"x"}, B, rest), (List<LElem>{LElem::LVar{"x"}, rest[0]}));
    EXPECT_EQ(leReplace(LElem::LPred{A}, B, {}), (List<LElem>{LElem::LPred{B}}));
}

TEST(FocusReplace, ExpressionSubParts) {
    const Expr r = var("r");
    const Pred c = pv("c");
    const ESubst s = esub({{"x", var("y")}});
    struct Case {
        Expr parent;
        std::int32_t n;
        Expr expected;
    };
    // The conditional accepts 1 and 3, because 2 is its condition, which is a predicate and not an
    // expression. For the same reason the element of a comprehension has number 2.
    const std::vector<Case> cases = {
        {Expr::Prod{List<Expr>{num(1), num(2), num(3)}}, 3, Expr::Prod{List<Expr>{num(1), num(2), r}}},
        {Expr::Set{List<Expr>{num(1)}}, 1, Expr::Set{List<Expr>{r}}},
        {Expr::Seq{List<Expr>{num(1), num(2)}}, 1, Expr::Seq{List<Expr>{r, num(2)}}},
        {Expr::Build{"K", List<Expr>{num(1), num(2)}}, 2, Expr::Build{"K", List<Expr>{num(1), r}}},
        {Expr::App{"f", num(1)}, -4, Expr::App{"f", r}},
        {plus(num(1), num(2)), 2, plus(num(1), r)},
        {Expr::Equal{num(1), num(2)}, 1, Expr::Equal{r, num(2)}},
        {Expr::Cond{c, num(1), num(2)}, 1, Expr::Cond{c, r, num(2)}},
        {Expr::Cond{c, num(1), num(2)}, 3, Expr::Cond{c, num(1), r}},
        {Expr::Eabs{qv({"x"}), num(1)}, 0, Expr::Eabs{qv({"x"}), r}},
        {Expr::Esub{num(1), s}, 8, Expr::Esub{r, s}},
        {Expr::Setc{qv({"x"}), c, num(1)}, 2, Expr::Setc{qv({"x"}), c, r}},
        {Expr::Seqc{qv({"x"}), c, num(1)}, 2, Expr::Seqc{qv({"x"}), c, r}},
    };
    for (const Case& k : cases) EXPECT_EQ(nthEReplace(k.n, r, k.parent), k.expected) << exprText(k.parent);
}

using FocusReplaceDeathTest = ::testing::Test;

// Google Test runs suites whose names end in DeathTest before the others, which keeps the forking
// done by death tests ahead of tests that might start threads.
TEST(FocusReplaceDeathTest, RefusalsStopWithTheirMessages) {
    const Pred cond = Pred::If{C, A, B};
    // The message is first compared in full, then used as the death pattern. The later checks can
    // therefore build their patterns with the same function.
    EXPECT_EQ(nthRepText("P-replace If", 4, TT, cond),
              "P-replace If -- Cannot replace sub-part 4 in\n" + predText(cond) + "\n by \n" + predText(TT));
    EXPECT_DEATH(nthPReplace(4, TT, cond), exactly(nthRepText("P-replace If", 4, TT, cond)));

    const Pred and3 = pand({A, B, C});
    EXPECT_EQ(nthRepLText("P-replace zero", 0, R, 3),
              "P-replace zero -- Cannot replace sub-part 0in list of length 3\n by \n" + predText(R));
    EXPECT_DEATH(nthPReplace(0, R, and3), exactly(nthRepLText("P-replace zero", 0, R, 3)));
    // The number is counted down along the list, and the message shows what is left. For 4 in a
    // list of three, three steps leave 1 and an empty list, which is why the pattern has 1 and
    // length 0.
    EXPECT_DEATH(nthPReplace(4, R, and3), exactly(nthRepLText("P-replace nil", 1, R, 0)));
    // A negative number also runs off the end: -2 less three steps is -5. Zero is caught at once,
    // before any step.
    EXPECT_DEATH(nthPReplace(-2, R, and3), exactly(nthRepLText("P-replace nil", -5, R, 0)));
    EXPECT_DEATH(nthPReplace(1, R, pand({})), exactly(nthRepLText("P-replace nil", 1, R, 0)));

    // Binary forms and other refusals show the whole parent; quantifiers show their body.
    EXPECT_DEATH(nthPReplace(3, R, imp(A, B)), exactly(nthRepText("P-replace Imp", 3, R, imp(A, B))));
    EXPECT_DEATH(nthPReplace(0, R, Pred::Eqv{A, B}), exactly(nthRepText("P-replace Eqv", 0, R, Pred::Eqv{A, B})));
    EXPECT_DEATH(nthPReplace(3, R, Pred::NDC{A, B}), exactly(nthRepText("P-replace NDC", 3, R, Pred::NDC{A, B})));
    EXPECT_DEATH(nthPReplace(3, R, Pred::RfdBy{A, B}),
                 exactly(nthRepText("P-replace RfdBy", 3, R, Pred::RfdBy{A, B})));
    EXPECT_DEATH(nthPReplace(3, R, Pred::Papp{A, B}), exactly(nthRepText("P-replace Papp", 3, R, Pred::Papp{A, B})));
    EXPECT_DEATH(nthPReplace(3, R, Pred::Psetc{Names{"P"}, A, B}),
                 exactly(nthRepText("P-replace Psetc", 3, R, Pred::Psetc{Names{"P"}, A, B})));
    EXPECT_DEATH(nthPReplace(3, R, Pred::Forall{qv({"x"}), A, B}), exactly(nthRepText("P-replace Forall", 3, R, B)));
    EXPECT_DEATH(nthPReplace(0, R, Pred::Exists{qv({"x"}), A, B}), exactly(nthRepText("P-replace Exists", 0, R, B)));
    EXPECT_DEATH(nthPReplace(3, R, Pred::Exists1{qv({"x"}), A, B}),
                 exactly(nthRepText("P-replace Exists1", 3, R, B)));
    // These forms have no predicate inside that could be replaced, so even number 1 is refused.
    for (const Pred& atom : {TT, A, Pred(Pred::TypeOf{Type::Z{}, var("x"), Type::Z{}}), Pred(Pred::Perror{"e"})})
        EXPECT_DEATH(nthPReplace(1, R, atom), exactly(nthRepText("P-replace other", 1, R, atom)));

    // Language constructs count only their focusable elements.
    const Pred lang = langOf({LElem::LVar{"x"}, LElem::LExpr{var("e")}, LElem::LType{Type::Z{}}, LElem::LPred{A}});
    // With two focusable elements, number 3 has counted down to 1 when the list ends.
    EXPECT_DEATH(nthPReplace(3, R, lang), exactly(nthRepLText("LE-replace nil", 1, R, 0)));
    // The length reported for zero is 4, the number of all elements, including those the numbering
    // skips.
    EXPECT_DEATH(nthPReplace(0, R, lang), exactly(nthRepLText("LE-replace zero", 0, R, 4)));
}

TEST(FocusReplaceDeathTest, ExpressionRefusals) {
    const Expr r = var("r");
    const Expr cond = Expr::Cond{C, num(1), num(2)};
    EXPECT_EQ(nthRepText("E-replace Cond", 2, r, cond),
              "E-replace Cond -- Cannot replace sub-part 2 in\n" + exprText(cond) + "\n by \n" + exprText(r));
    EXPECT_DEATH(nthEReplace(2, r, cond), exactly(nthRepText("E-replace Cond", 2, r, cond)));
    EXPECT_DEATH(nthEReplace(3, r, plus(num(1), num(2))),
                 exactly(nthRepText("E-replace Bin", 3, r, plus(num(1), num(2)))));
    EXPECT_DEATH(nthEReplace(0, r, Expr::Equal{num(1), num(2)}),
                 exactly(nthRepText("E-replace Equal", 0, r, Expr::Equal{num(1), num(2)})));
    EXPECT_DEATH(nthEReplace(1, r, var("x")), exactly(nthRepText("E-replace other", 1, r, var("x"))));
    const Expr prod = Expr::Prod{List<Expr>{num(1), num(2), num(3)}};
    EXPECT_DEATH(nthEReplace(0, r, prod), exactly(nthRepLText("E-replace zero", 0, r, 3)));
    // Counting 5 down over three members leaves 2, the number that appears in the message.
    EXPECT_DEATH(nthEReplace(5, r, prod), exactly(nthRepLText("E-replace nil", 2, r, 0)));
    // Expression lists treat a negative number differently from predicate lists: it is stopped
    // with its own message and not counted to the end.
    EXPECT_DEATH(nthEReplace(-1, r, prod), "nthEListRep");
    EXPECT_DEATH(nthEReplace(1, r, Expr::Setc{qv({"x"}), C, num(1)}), "Expr nthEReplace n this case NYI");
    EXPECT_DEATH(nthEReplace(2, r, Expr::Map{}), "Expr nthEReplace n this case NYI");
}

// ---- The focus model ------------------------------------------------------------------------

TEST(FocusModel, SetClearAndPath) {
    const Pred f = setPFocus(TT);
    EXPECT_EQ(f, Pred(Pred::Pfocus{nullCtxt, TT, {}}));
    // Setting a focus on something already focused changes nothing, so no second focus is nested
    // inside the first.
    EXPECT_EQ(setPFocus(f), f);
    EXPECT_TRUE(getPFocusPath(f).empty());
    EXPECT_TRUE(atTop(f));
    EXPECT_FALSE(inDeep(f));
    // Without a focus both questions are answered with false, so a false atTop alone does not mean
    // that the focus is deep.
    EXPECT_FALSE(atTop(TT));
    EXPECT_FALSE(inDeep(TT));
    EXPECT_EQ(clearPFocus(TT), TT);
    // Without a focus there is no place to put B, and the predicate is returned unchanged.
    EXPECT_EQ(repPFocus(B, TT), TT);

    // Down into sub-part 2 of an implication, then sub-part 1 of a conjunction.
    const Pred goal = imp(A, pand({B, C}));
    Pred g = setPFocus(goal);
    g = downPFocus(2, g).second;
    g = downPFocus(1, g).second;
    EXPECT_EQ(focusOf(g), B);
    EXPECT_EQ(getPFocusPath(g), path({2, 1}));
    const auto& as = g.as<Pred::Pfocus>().path;
    ASSERT_EQ(as.size(), 2u);
    // Ancestors are stored innermost first, so the last move, 1, is at the front and the first
    // move, 2, behind it. getPFocusPath returns them the other way round, as {2, 1}.
    EXPECT_EQ(as[0].index, 1);
    EXPECT_EQ(as[1].index, 2);
    EXPECT_TRUE(inDeep(g));
    // The outermost parent is the whole goal with the focus marked in place.
    EXPECT_EQ(as[1].parent, imp(A, pand({Pred::Pfocus{ctxOf(g), B, {}}, C})));
    // Printing a focused predicate shows the whole goal, not just the focused part.
    EXPECT_EQ(predText(g), predText(as[1].parent));
    EXPECT_EQ(clearPFocus(g), goal);

    // Only the focused part changes. Path and context are kept as they are, so the new part sits
    // at the same place in the goal.
    const Pred g2 = repPFocus(Pred::FALSE{}, g);
    EXPECT_EQ(ctxOf(g2), ctxOf(g));
    EXPECT_EQ(getPFocusPath(g2), path({2, 1}));
    EXPECT_EQ(clearPFocus(g2), imp(A, pand({Pred::FALSE{}, C})));

    // A memo gives the same cleared forms, kept or computed again, by node:
    // an equal predicate of other nodes, and more than it keeps in between.
    PredMemo kept;
    // Made by the same moves from the same goal, but with nodes of its own: it equals g while a
    // lookup by node has to treat it as new.
    const Pred twin = downPFocus(1, downPFocus(2, setPFocus(goal)).second).second;
    for (const Pred& p : {g, g2, g, twin, TT, setPFocus(A), setPFocus(B), setPFocus(C), g2, g}) {
        EXPECT_EQ(kept.cleared(p), clearPFocus(p)) << predText(p);
        // Asks for the same node directly after the line above, so this call meets a predicate the
        // memo has just handled.
        EXPECT_EQ(clearPFocusIn(&kept, p), clearPFocus(p)) << predText(p);
    }
}

TEST(FocusModel, Contexts) {
    const FocusCtxt c{Polarity::Pos, {}};
    EXPECT_EQ(ctxtNeg(ctxtNeg(c)), c);
    EXPECT_EQ(ctxtNeg(c).pol, Polarity::Neg);
    // Mixed polarity absorbs negation, whereas positive and negative swap, so two negations
    // restore only what was there before.
    EXPECT_EQ(ctxtNeg(ctxtMxd(c)).pol, Polarity::Mxd);
    // Levels are added at the front. Going down adds an empty one and the push then adds x, which
    // leaves the innermost binder first.
    const FocusCtxt d = ctxtPush(Names{"x"}, ctxtDn(nullCtxt));
    EXPECT_EQ(d.pol, Polarity::Pos);
    EXPECT_EQ(d.bound, (List<Names>{Names{"x"}, Names{}}));
}

TEST(FocusModel, ListsAndPairs) {
    // Positions count from 1. Numbers outside 1 to 3 give an empty result and do not stop the
    // program, so the moves can refuse them.
    const List<Pred> abc{A, B, C};
    EXPECT_EQ(downList(3, abc), C);
    for (std::int32_t n : {4, 0, -1}) EXPECT_FALSE(downList(n, abc).has_value()) << n;
    EXPECT_FALSE(downList(1, List<Pred>{}).has_value());

    const ESubstPairs four{{"a", num(1)}, {"b", Expr::Efocus{num(2), {}}}, {"c", num(3)}, {"d", num(4)}};
    // The second argument is the number of the first pair. Pair 3 gains the focus and pair 2 loses
    // the one it had, since within one list at most one replacement may be focused.
    const ESubstPairs f3 = focusOnE(3, 1, four);
    EXPECT_EQ(f3[1].second, num(2));
    EXPECT_EQ(f3[2].second, Expr(Expr::Efocus{num(3), {}}));
    EXPECT_EQ(f3[0].second, num(1));
    // No pair has number 0, so this call just removes the focus that is there.
    const ESubstPairs f0 = focusOnE(0, 1, f3);
    for (const auto& [n, e] : f0) EXPECT_FALSE(e.is<Expr::Efocus>()) << n;
    // Counting starts at 5 here, so the first pair matches. This lets the list pairs continue the
    // numbering after the ordinary ones.
    EXPECT_EQ(focusOnE(5, 5, ESubstPairs{{"a", num(1)}, {"b", num(2)}})[0].second, Expr(Expr::Efocus{num(1), {}}));
    const PSubstPairs ps = focusOnP(2, 2, PSubstPairs{{"P", A}});
    EXPECT_EQ(ps[0].second, setPFocus(A));
}

TEST(FocusModel, ExpressionFocus) {
    EXPECT_EQ(setEFocus(num(1)), Expr(Expr::Efocus{num(1), {}}));
    EXPECT_TRUE(getEFocusPath(num(1)).empty());
    const Expr e = plus(num(1), Expr::App{"f", var("x")});
    Expr f = setEFocus(e);
    f = downEFocus(2, f).second;
    f = downEFocus(1, f).second;
    // In 1 + f(x), move 2 reaches f(x) and move 1 its argument, so the focus is on x.
    EXPECT_EQ(getEFocus(f), var("x"));
    EXPECT_EQ(getEFocusPath(f), path({2, 1}));
    const Expr f2 = repEFocus(num(7), f);
    EXPECT_EQ(clearEFocus(f2), plus(num(1), Expr::App{"f", num(7)}));
    // Replacing and clearing tolerate an expression without a focus, while reading the focus of
    // one stops the program.
    EXPECT_EQ(repEFocus(num(7), var("y")), var("y"));
    EXPECT_EQ(clearEFocus(var("y")), var("y"));
}

TEST(FocusModelDeathTest, ReadersNeedAFocus) {
    EXPECT_DEATH(getEFocus(num(1)), "getEFocus");
    EXPECT_DEATH(getPFocus(TT), "getPFocus");
}

// ---- Substitution focus ------------------------------------------------------------------------

TEST(FocusSubst, SetGetClearReplace) {
    const Expr a = var("a"), b = var("b"), c = var("c");
    const ESubst s = esub({{"x", a}, {"y", b}}, {{"ls", c}});
    const ESubst s2 = setESFocus(2, s);
    EXPECT_EQ(s2, esub({{"x", a}, {"y", Expr::Efocus{b, {}}}}, {{"ls", c}}, 2));
    const ESubst s3 = setESFocus(3, s2);
    // Moving from y to ls leaves the old wrapper on y in place. The marker alone decides which
    // replacement is focused, so readers must go by it and not search for a wrapper.
    EXPECT_EQ(s3, esub({{"x", a}, {"y", Expr::Efocus{b, {}}}}, {{"ls", Expr::Efocus{c, {}}}}, 3));
    EXPECT_EQ(getESFocus(s3), c);
    // There are three replacements, so 0 and 4 name none and the substitution is returned
    // unchanged.
    for (std::int32_t k : {0, 4}) EXPECT_EQ(setESFocus(k, s), s) << k;
    EXPECT_EQ(setESFocus(2, s2), s2);
    // Clearing removes both wrappers, the current one on ls and the leftover on y, and sets the
    // marker back to 0.
    EXPECT_EQ(clearESFocus(s3), s);
    EXPECT_EQ(clearESFocus(s), s);
    EXPECT_EQ(repSFocus(var("q"), s), s);

    // A replacement focused one level down inside a Bin.
    const Expr e1 = var("e1"), e2 = var("e2");
    const Expr deep = downEFocus(1, setEFocus(plus(e1, e2))).second;
    // The marker is set by hand to go with the prepared focus; without it the substitution would
    // count as unfocused and the replacement below would do nothing.
    const ESubst sd = esub({{"x", deep}}, {}, 1);
    EXPECT_EQ(getESFocus(sd), e1);
    const ESubst sr = repSFocus(var("q"), sd);
    // The replacement goes in at the depth of its own focus: only e1 inside e1 + e2 becomes q, and
    // the marker stays at 1.
    EXPECT_EQ(sr.focus, 1);
    EXPECT_EQ(getESFocus(sr), var("q"));
    EXPECT_EQ(clearESFocus(sr), esub({{"x", plus(var("q"), e2)}}));

    const PSubst p1 = setPSFocus(1, psub({{"P", A}}));
    EXPECT_EQ(getPSFocus(p1), A);
    EXPECT_EQ(clearPSFocus(p1), psub({{"P", A}}));
}

TEST(FocusSubst, GetPFocusNarrowsFinerFoci) {
    const Expr x = var("x");
    const Pred o = Pred::Obs{Type::Z{}, plus(x, num(1))};
    Pred f = setPFocus(o);
    f = downPFocus(1, f).second;  // the whole expression
    f = downPFocus(1, f).second;  // x
    // The focused expression is wrapped in an observation again, with the type of the original
    // one, because laws are matched against predicates.
    EXPECT_EQ(getPFocus(f), Pred(Pred::Obs{Type::Z{}, x}));
    // The path has no ancestors here; the focus inside the expression is what makes it deep.
    EXPECT_TRUE(inDeep(f));
    EXPECT_FALSE(atTop(f));

    Pred d = setPFocus(Pred::Defd{Type::Z{}, plus(x, num(1))});
    d = downPFocus(1, d).second;
    d = downPFocus(1, d).second;
    // A finer focus inside a definedness does not count as deep, unlike the same moves inside the
    // observation above.
    EXPECT_FALSE(inDeep(d));
    EXPECT_TRUE(focusOf(d).as<Pred::Defd>().e.is<Expr::Efocus>());
    // A law at a definedness sees the whole expression, as it replaces it.
    EXPECT_EQ(getPFocus(d), Pred(Pred::Defd{Type::Z{}, plus(x, num(1))}));

    const Pred sub = Pred::Sub{A, esub({{"x", num(1)}, {"y", num(2)}})};
    // Number 1 is the body, so 3 means the second replacement, and the marker becomes 2.
    Pred sf = downPFocus(3, setPFocus(sub)).second;
    EXPECT_EQ(focusOf(sf).as<Pred::Sub>().sub.focus, 2);
    EXPECT_EQ(getPFocus(sf), sub);
}

// ---- Predicate moves: every group of forms ------------------------------------------------------

// Sideways, as the proof window does it: up, then down into the neighbour.
std::pair<bool, Pred> sideways(std::int32_t d, const Pred& f) {
    // Needed because upPFocus at the top still returns 1, which would look like a move from
    // sub-part 1.
    if (atTop(f)) return {false, f};
    auto [n, up] = upPFocus(f);
    // Zero stands for no focus, but also for a sub-part entered with number 0; neither is moved
    // sideways here.
    if (n == 0) return {false, f};
    // If the neighbour does not exist, the second member is the focus on the parent and not f.
    // Callers should keep it only when the first member is true.
    return downPFocus(n + d, up);
}

// One move from p with number n. The last two members give the polarity and the names bound that
// the child must have when p itself stands under a negation.
struct DownCase {
    const char* name;
    Pred p;
    std::int32_t n;
    Pred child;
    Polarity pol;
    Names level;
};

TEST(FocusMoves, DownUpAndSidewaysOverEveryForm) {
    // Each case sits under a negation, so its own polarity is Neg.
    const List<LElem> elems{LElem::LVar{"x"}, LElem::LExpr{var("e")}, LElem::LType{Type::Z{}}, LElem::LPred{A}};
    const Pred lang = langOf(elems.toVector());
    // A universal closure has no list of variables, so its level comes from the body: x and y, in
    // that order although y is written first.
    const Pred univ = Pred::Univ{obs(plus(var("y"), var("x")))};
    // Starting from Neg, a flip gives Pos: antecedents, the operand of a negation and the range of
    // a Forall flip, while the range of an Exists does not. Both sides of an equivalence and the
    // condition of an If are mixed. List variables such as ls do not appear in the level.
    const std::vector<DownCase> cases = {
        {"Not", Pred::Not{A}, 5, A, Polarity::Pos, {}},
        {"And", pand({A, B, C}), 3, C, Polarity::Neg, {}},
        {"Or", Pred::Or{List<Pred>{A, B}}, 1, A, Polarity::Neg, {}},
        {"Pset", Pred::Pset{List<Pred>{A, B}}, 2, B, Polarity::Neg, {}},
        {"Imp-1", imp(A, B), 1, A, Polarity::Pos, {}},
        {"Imp-2", imp(A, B), 2, B, Polarity::Neg, {}},
        {"NDC-1", Pred::NDC{A, B}, 1, A, Polarity::Pos, {}},
        {"NDC-2", Pred::NDC{A, B}, 2, B, Polarity::Neg, {}},
        {"RfdBy-1", Pred::RfdBy{A, B}, 1, A, Polarity::Neg, {}},
        {"RfdBy-2", Pred::RfdBy{A, B}, 2, B, Polarity::Pos, {}},
        {"Eqv", Pred::Eqv{A, B}, 2, B, Polarity::Mxd, {}},
        {"If-1", Pred::If{C, A, B}, 1, A, Polarity::Neg, {}},
        {"If-2", Pred::If{C, A, B}, 2, C, Polarity::Mxd, {}},
        {"If-3", Pred::If{C, A, B}, 3, B, Polarity::Neg, {}},
        {"Forall-1", Pred::Forall{qv({"x", "y"}, {"ls"}), A, B}, 1, A, Polarity::Pos, Names{"x", "y"}},
        {"Forall-2", Pred::Forall{qv({"x", "y"}, {"ls"}), A, B}, 2, B, Polarity::Neg, Names{"x", "y"}},
        {"Exists-1", Pred::Exists{qv({"y", "x"}), A, B}, 1, A, Polarity::Neg, Names{"y", "x"}},
        {"Exists1-2", Pred::Exists1{qv({"x"}), A, B}, 2, B, Polarity::Neg, Names{"x"}},
        {"Univ", univ, 4, univ.as<Pred::Univ>().p, Polarity::Neg, Names{"x", "y"}},
        {"Psetc-1", Pred::Psetc{Names{"P"}, A, B}, 1, A, Polarity::Neg, {}},
        {"Pforall", Pred::Pforall{Names{"P"}, A}, -2, A, Polarity::Neg, {}},
        {"Pexists", Pred::Pexists{Names{"P"}, A}, 1, A, Polarity::Neg, {}},
        {"Peabs", Pred::Peabs{"e", A}, 3, A, Polarity::Neg, {}},
        {"Ppabs", Pred::Ppabs{"P", A}, 1, A, Polarity::Neg, {}},
        {"Papp-2", Pred::Papp{A, B}, 2, B, Polarity::Neg, {}},
        {"Sub-body", Pred::Sub{A, esub({{"x", num(1)}})}, 1, A, Polarity::Neg, {}},
        {"Lang-1", lang, 1, obs(var("e")), Polarity::Mxd, {}},
        {"Lang-2", lang, 2, A, Polarity::Mxd, {}},
    };
    for (const DownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pred goal = Pred::Not{c.p};
        const Pred at = downPFocus(1, setPFocus(goal)).second;  // the focus on c.p
        ASSERT_EQ(focusOf(at), c.p);
        auto [moved, f] = downPFocus(c.n, at);
        ASSERT_TRUE(moved);
        EXPECT_EQ(focusOf(f), c.child);
        EXPECT_EQ(ctxOf(f).pol, c.pol);
        // Two moves were made, so there are two levels: the one for this form in front, and the
        // empty one from the outer negation behind it.
        EXPECT_EQ(ctxOf(f).bound, (List<Names>{c.level, Names{}}));
        const auto& as = f.as<Pred::Pfocus>().path;
        ASSERT_EQ(as.size(), 2u);
        EXPECT_EQ(as[0].index, c.n);
        // The ancestor entry holds the context of the parent, not of the child. That is what lets
        // a move up restore the exact earlier focus without computing polarity or bound names
        // again.
        EXPECT_EQ(as[0].ctx, ctxOf(at));
        EXPECT_EQ(clearPFocus(f), goal);
        // Up gives back the number and the very same focus.
        auto [n, back] = upPFocus(f);
        EXPECT_EQ(n, c.n);
        EXPECT_EQ(back, at);
        // Left and right land where a direct move to the neighbour does.
        for (std::int32_t d : {-1, 1}) EXPECT_EQ(sideways(d, f), downPFocus(c.n + d, at)) << d;
    }
}

TEST(FocusMoves, RefusedNumbersLeaveTheFocus) {
    const Pred lang = langOf({LElem::LVar{"x"}, LElem::LExpr{var("e")}, LElem::LType{Type::Z{}}, LElem::LPred{A}});
    struct Case {
        Pred p;
        std::vector<std::int32_t> ns;
    };
    // The limits follow from the number of sub-parts. The substitution with three replacements
    // takes 1 to 4, so 5 is refused; with none, 2 is already too many. Predicate substitutions and
    // atoms take no number at all.
    const std::vector<Case> cases = {
        {pand({A, B, C}), {0, 4, -1}},
        {imp(A, B), {0, 3}},
        {Pred::If{C, A, B}, {0, 4}},
        {Pred::Forall{qv({"x"}), A, B}, {3, 0}},
        {Pred::Papp{A, B}, {3}},
        {Pred::Psetc{Names{"P"}, A, B}, {0, 3}},
        {lang, {0, 3, -1}},
        {Pred::Sub{A, esub({{"x", num(1)}, {"y", num(2)}}, {{"ls", num(3)}})}, {5, 0, -1}},
        {Pred::Sub{A, esub({})}, {2}},
        {TT, {1}},
        {Pred::FALSE{}, {1}},
        {A, {1}},
        {Pred::Perror{"e"}, {1}},
        {Pred::Pfocus{nullCtxt, A, {}}, {1}},
        {Pred::Psub{A, psub({{"P", B}})}, {1, 2}},
    };
    for (const Case& c : cases) {
        const Pred f = setPFocus(Pred::Not{c.p});
        const Pred at = downPFocus(1, f).second;
        for (std::int32_t n : c.ns) {
            auto [moved, g] = downPFocus(n, at);
            EXPECT_FALSE(moved) << predText(c.p) << " " << n;
            // The first member reports the refusal, and the focus handed back is equal to the one
            // given, so a caller may go on with it.
            EXPECT_EQ(g, at);
        }
    }
    EXPECT_EQ(downPFocus(1, A), (std::pair<bool, Pred>{false, A}));
    EXPECT_EQ(upPFocus(A), (std::pair<std::int32_t, Pred>{0, A}));
    const Pred t = setPFocus(pand({A, B}));
    // At the top the result is 1 with the same focus, which cannot be told from a real move out of
    // sub-part 1 by the number alone. Callers that need the difference have to ask atTop first.
    EXPECT_EQ(upPFocus(t), (std::pair<std::int32_t, Pred>{1, t}));
    // Forms that take any number record it as given, 0 included.
    const Pred nf = setPFocus(Pred::Not{A});
    auto [m0, g0] = downPFocus(0, nf);
    ASSERT_TRUE(m0);
    EXPECT_EQ(ctxOf(g0).pol, Polarity::Neg);
    // A recorded 0 comes back as 0 although the move succeeded, so zero by itself does not prove
    // that there was no focus.
    EXPECT_EQ(upPFocus(g0), (std::pair<std::int32_t, Pred>{0, nf}));
}

TEST(FocusMoves, Sideways) {
    const Pred goal = pand({A, imp(B, C), Pred::If{C, A, B}});
    Pred f = downPFocus(1, setPFocus(goal)).second;
    EXPECT_FALSE(sideways(-1, f).first);  // no member 0
    auto [r1, f2] = sideways(1, f);
    ASSERT_TRUE(r1);
    EXPECT_EQ(focusOf(f2), imp(B, C));
    // The path is {2}, not {1, 2}: a sideways move replaces the last step.
    EXPECT_EQ(getPFocusPath(f2), path({2}));
    // Into the antecedent, then right to the consequent: the polarity follows.
    Pred g = downPFocus(1, f2).second;
    EXPECT_EQ(ctxOf(g).pol, Polarity::Neg);
    // Going up restores the positive context of the implication, and going down computes the
    // consequent's afresh, so the negative polarity of the antecedent is not carried over.
    g = sideways(1, g).second;
    EXPECT_EQ(focusOf(g), C);
    EXPECT_EQ(ctxOf(g).pol, Polarity::Pos);
    // The consequent is the last sub-part, and number 3 does not exist in an implication.
    EXPECT_FALSE(sideways(1, g).first);
    g = sideways(-1, g).second;
    EXPECT_EQ(focusOf(g), B);
    // Across the conditional: then, condition, else.
    Pred h = sideways(1, f2).second;
    h = downPFocus(1, h).second;
    EXPECT_EQ(focusOf(h), A);
    h = sideways(1, h).second;
    EXPECT_EQ(focusOf(h), C);
    EXPECT_EQ(ctxOf(h).pol, Polarity::Mxd);
    h = sideways(1, h).second;
    EXPECT_EQ(focusOf(h), B);
    // The first 3 is the conditional within the conjunction, the second its else part; the
    // sideways moves inside changed just the second number.
    EXPECT_EQ(getPFocusPath(h), path({3, 3}));
    EXPECT_EQ(clearPFocus(h), goal);
    // At the top there is no parent in which a neighbour could be looked for.
    EXPECT_FALSE(sideways(1, setPFocus(goal)).first);
}

TEST(FocusMoves, ObservationsAndExpressions) {
    const Expr x = var("x"), y = var("y");
    const Expr e = Expr::App{"f", plus(x, y)};
    const Pred goal = pand({A, Pred::Obs{Type::Z{}, e}});
    const Pred at = downPFocus(2, setPFocus(goal)).second;
    // Any number focuses the whole expression; the predicate focus stays.
    auto [m1, o1] = downPFocus(9, at);
    ASSERT_TRUE(m1);
    EXPECT_EQ(focusOf(o1), Pred(Pred::Obs{Type::Z{}, Expr::Efocus{e, {}}}));
    // The polarity becomes mixed on entering an expression, where the notion of a positive or
    // negative position no longer applies.
    EXPECT_EQ(ctxOf(o1).pol, Polarity::Mxd);
    EXPECT_EQ(ctxOf(o1).bound, ctxOf(at).bound);
    // The only ancestor is the conjunction. The focus in the expression is kept inside the
    // observation itself, so entering it adds no entry.
    EXPECT_EQ(o1.as<Pred::Pfocus>().path.size(), 1u);
    EXPECT_TRUE(inDeep(o1));
    // App accepts any number and records it; Bin takes 1 and 2.
    auto [m2, o2] = downPFocus(7, o1);
    ASSERT_TRUE(m2);
    auto [m3, o3] = downPFocus(2, o2);
    ASSERT_TRUE(m3);
    // Moves 9, 7 and 2 lead through the whole expression and the argument of f to the right
    // operand, y.
    EXPECT_EQ(getPFocus(o3), Pred(Pred::Obs{Type::Z{}, y}));
    EXPECT_FALSE(downPFocus(3, o2).first);
    EXPECT_FALSE(downPFocus(1, o3).first);  // a Var has no sub-parts
    // Right from y to x inside the expression.
    auto [n3, back2] = upPFocus(o3);
    // Inside an expression, too, the number recorded on the way down is returned on the way up, so
    // right or left can be worked out from it.
    EXPECT_EQ(n3, 2);
    EXPECT_EQ(back2, o2);
    auto [m4, o4] = downPFocus(1, back2);
    ASSERT_TRUE(m4);
    EXPECT_EQ(getPFocus(o4), Pred(Pred::Obs{Type::Z{}, x}));
    // All the way up: the expression focus goes.
    auto [k1, u1] = upPFocus(o4);
    EXPECT_EQ(k1, 1);
    auto [k2, u2] = upPFocus(u1);
    // The 7 used to enter the argument of f is returned as given, not normalised to 1.
    EXPECT_EQ(k2, 7);
    EXPECT_EQ(u2, o1);
    auto [k3, u3] = upPFocus(u2);
    // Leaving the expression reports 1 although it was entered with 9; the number of that first
    // step is not recorded.
    EXPECT_EQ(k3, 1);
    // Leaving the expression gives the context of the parent entry.
    EXPECT_EQ(u3, mkPFocus(nullCtxt, Pred::Obs{Type::Z{}, e}, at.as<Pred::Pfocus>().path));
    EXPECT_EQ(clearPFocus(u3), goal);

    // An Obs at the top: up from its expression gives nullCtxt back.
    const Pred topObs = downPFocus(1, setPFocus(obs(x))).second;
    EXPECT_EQ(upPFocus(topObs), (std::pair<std::int32_t, Pred>{1, setPFocus(obs(x))}));

    // TypeOf keeps its asserted type through the moves.
    const Pred ty = Pred::TypeOf{Type::Z{}, plus(x, y), Type::B{}};
    // Two moves are needed to reach x: the first puts the focus on the whole sum, the second on
    // its left operand.
    const Pred tf = downPFocus(1, downPFocus(1, setPFocus(ty)).second).second;
    EXPECT_EQ(focusOf(tf).as<Pred::TypeOf>().asserted, Type(Type::B{}));
    EXPECT_EQ(clearPFocus(upPFocus(upPFocus(tf).second).second), ty);
}

TEST(FocusMoves, ComprehensionsAndConditionalsInExpressions) {
    const Pred p = pv("p");
    const Expr e = var("e"), e2 = var("e2");
    for (const Expr& comp : {Expr(Expr::Setc{qv({"x"}), p, e}), Expr(Expr::Seqc{qv({"x"}), p, e})}) {
        const Expr f = setEFocus(comp);
        // Sub-part 1 of a comprehension is its predicate, which an expression focus cannot hold,
        // so only the element with number 2 can be entered.
        EXPECT_FALSE(downEFocus(1, f).first);
        auto [moved, g] = downEFocus(2, f);
        ASSERT_TRUE(moved);
        const Expr edited = repEFocus(e2, g);
        auto [n, up] = upEFocus(edited);
        EXPECT_EQ(n, 2);
        // Moving up after an edit rebuilds the parent around the new element, with the same result
        // as replacing that sub-part directly.
        EXPECT_EQ(up, setEFocus(nthEReplace(2, e2, comp)));
    }
    const Expr cond = Expr::Cond{p, num(1), num(2)};
    EXPECT_EQ(getEFocus(downEFocus(1, setEFocus(cond)).second), num(1));
    EXPECT_EQ(getEFocus(downEFocus(3, setEFocus(cond)).second), num(2));
    // Number 2 is the condition of the conditional and is skipped, not reassigned, so the else
    // part keeps number 3 here as in nthEReplace.
    EXPECT_FALSE(downEFocus(2, setEFocus(cond)).first);
    EXPECT_FALSE(downEFocus(4, setEFocus(cond)).first);
    const Expr bin = plus(num(1), num(2));
    for (std::int32_t n : {0, 3, -1}) EXPECT_FALSE(downEFocus(n, setEFocus(bin)).first) << n;
    // None of these forms offers an expression as a sub-part, so a focus on them can only move up.
    for (const Expr& atom : {Expr(Expr::Map{}), Expr(Expr::The{qv({"x"}), p, p}), var("v"), num(1), Expr(Expr::T{}),
                             Expr(Expr::F{}), Expr(Expr::Evar{"E"}), Expr(Expr::Eerror{"m"})})
        EXPECT_FALSE(downEFocus(1, setEFocus(atom)).first) << exprText(atom);
    EXPECT_EQ(downEFocus(1, num(1)), (std::pair<bool, Expr>{false, num(1)}));
    EXPECT_EQ(upEFocus(num(1)), (std::pair<std::int32_t, Expr>{0, num(1)}));
    // The convention matches that of predicates: 1 and the same focus at the top, 0 when there is
    // no focus.
    EXPECT_EQ(upEFocus(setEFocus(num(1))), (std::pair<std::int32_t, Expr>{1, setEFocus(num(1))}));
    const List<Expr> es{num(1), setEFocus(bin)};
    // The move is made inside the element that already has a focus. This list has none, so the
    // move is refused whatever the number.
    EXPECT_EQ(downES(1, List<Expr>{num(1), num(2)}).first, false);
    auto [moved, es2] = downES(2, es);
    ASSERT_TRUE(moved);
    EXPECT_EQ(es2[0], num(1));
    EXPECT_EQ(getEFocus(es2[1]), num(2));
}

TEST(FocusMoves, IntoAndOutOfSubstitutions) {
    const Expr a = var("a"), b = plus(var("b"), num(1)), c = var("c");
    // From outside, the body has number 1, x has 2, y has 3 and ls has 4. The marker inside the
    // substitution counts replacements only and is therefore one less.
    const Pred sub = Pred::Sub{A, esub({{"x", a}, {"y", b}}, {{"ls", c}})};
    const Pred goal = imp(B, sub);
    const Pred at = downPFocus(2, setPFocus(goal)).second;  // on the Sub, polarity Pos
    // Refers to the path held in at, which is const and outlives every use below.
    const auto& as = at.as<Pred::Pfocus>().path;

    // 1 enters the body, with one more ancestor and an empty level.
    auto [mb, body] = downPFocus(1, at);
    ASSERT_TRUE(mb);
    EXPECT_EQ(focusOf(body), A);
    EXPECT_EQ(ctxOf(body), ctxtDn(ctxOf(at)));
    EXPECT_EQ(upPFocus(body), (std::pair<std::int32_t, Pred>{1, at}));

    // 1 + k enters replacement k: marker k, polarity Mxd, no ancestor added.
    for (std::int32_t k = 1; k <= 3; ++k) {
        auto [moved, f] = downPFocus(1 + k, at);
        ASSERT_TRUE(moved) << k;
        const auto& s = focusOf(f).as<Pred::Sub>().sub;
        EXPECT_EQ(s.focus, k);
        EXPECT_EQ(ctxOf(f).pol, Polarity::Mxd);
        EXPECT_EQ(ctxOf(f).bound, ctxOf(at).bound);
        // The path is as long as before, since the marker and the wrapper in the replacement
        // already say where the focus is.
        EXPECT_EQ(f.as<Pred::Pfocus>().path.size(), as.size());
        EXPECT_EQ(getPFocus(f), sub);
        // Up from the top of the replacement: 1 + k, marker 0, the parent's context.
        auto [n, g] = upPFocus(f);
        EXPECT_EQ(n, 1 + k);
        EXPECT_EQ(focusOf(g), sub);
        EXPECT_EQ(ctxOf(g), as[0].ctx);
        // Right: up, then into replacement k + 1.
        if (k < 3) {
            // Here n is 1 + k, so n + 1 enters replacement k + 1. From x, with n equal to 2, this
            // is move 3 into y.
            EXPECT_EQ(focusOf(downPFocus(n + 1, g).second).as<Pred::Sub>().sub.focus, k + 1);
        }
    }

    // With marker 2, down 1 goes inside replacement 2, not into the body.
    const Pred r2 = downPFocus(3, at).second;
    auto [md, deep] = downPFocus(1, r2);
    ASSERT_TRUE(md);
    // Replacement 2 is b + 1, so the move 1 inside it lands on b.
    EXPECT_EQ(getESFocus(focusOf(deep).as<Pred::Sub>().sub), var("b"));
    // Once a replacement is focused, numbers refer to its sub-parts. A sum has two, so 3 is
    // refused even though the same number entered y from outside.
    EXPECT_FALSE(downPFocus(3, r2).first);
    // Edit deep inside, come up one level (marker kept), then out.
    const ESubst ds = focusOf(deep).as<Pred::Sub>().sub;
    // repPFocus replaces the whole focused Sub, so the edit is made in its substitution first and
    // a new Sub is built around it; marker and inner focus come along.
    const Pred edited = repPFocus(Pred::Sub{A, repSFocus(var("q"), ds)}, deep);
    auto [j, up1] = upPFocus(edited);
    EXPECT_EQ(j, 1);
    EXPECT_EQ(focusOf(up1).as<Pred::Sub>().sub.focus, 2);
    EXPECT_EQ(ctxOf(up1), ctxOf(r2));
    auto [j2, up2] = upPFocus(up1);
    // Leaving replacement 2 returns 3, the number that would enter it again from the Sub.
    EXPECT_EQ(j2, 3);
    EXPECT_EQ(clearPFocus(up2), imp(B, Pred::Sub{A, esub({{"x", a}, {"y", plus(var("q"), num(1))}}, {{"ls", c}})}));

    // A Sub at the top of the goal leaves its replacement with nullCtxt.
    const Pred topSub = downPFocus(2, setPFocus(sub)).second;
    EXPECT_EQ(upPFocus(topSub).second, setPFocus(sub));
}

TEST(FocusMoves, PredicateSubstitutionReturnsToItsParent) {
    const Pred ps = Pred::Psub{A, psub({{"P", B}})};
    const Pred goal = pand({C, ps});
    const Pred top = setPFocus(goal);
    auto [moved, at] = downPFocus(2, top);
    ASSERT_TRUE(moved);
    EXPECT_EQ(focusOf(at), ps);
    // Never entered.
    for (std::int32_t n : {1, 2, 0}) EXPECT_EQ(downPFocus(n, at), (std::pair<bool, Pred>{false, at}));
    // Up returns to the conjunction, as for every other form.
    EXPECT_EQ(upPFocus(at), (std::pair<std::int32_t, Pred>{2, top}));
    // Sideways works across it.
    EXPECT_EQ(focusOf(sideways(-1, at).second), C);
    // At the top of the goal a Psub focus stays where it is.
    const Pred alone = setPFocus(ps);
    // As at any top, the result is 1 with the focus unchanged.
    EXPECT_EQ(upPFocus(alone), (std::pair<std::int32_t, Pred>{1, alone}));
    EXPECT_EQ(downPSFocus(1, alone), (std::pair<bool, Pred>{false, alone}));
}

TEST(FocusMoves, PathsAndTransformations) {
    const Pred goal = imp(A, pand({B, C}));
    const Pred top = setPFocus(goal);
    // An empty path succeeds without moving, so a focus at the top can be restored by the same
    // call as any other.
    EXPECT_EQ(ddownPFocus(path({}), top), (std::pair<bool, Pred>{true, top}));
    auto [ok, f] = ddownPFocus(path({2, 1}), top);
    ASSERT_TRUE(ok);
    EXPECT_EQ(focusOf(f), B);
    // A path that runs out of sub-parts stops at the last level reached.
    auto [ok2, g] = ddownPFocus(path({1, 1}), top);
    // Move 1 reaches A, which has no sub-parts, so the second move fails. The result is false, but
    // the focus stays on A and is not put back to the top.
    EXPECT_FALSE(ok2);
    EXPECT_EQ(focusOf(g), A);
    EXPECT_EQ(ctxOf(g).pol, Polarity::Neg);

    // localPFapp: at the focus only; path and context kept.
    const auto negate = [](const Pred& p) { return Pred(Pred::Not{p}); };
    const Pred lf = localPFapp(negate, f);
    EXPECT_EQ(getPFocusPath(lf), getPFocusPath(f));
    EXPECT_EQ(ctxOf(lf), ctxOf(f));
    EXPECT_EQ(clearPFocus(lf), imp(A, pand({Pred::Not{B}, C})));
    // Without a focus the function is applied to the whole predicate.
    EXPECT_EQ(localPFapp(negate, A), Pred(Pred::Not{A}));

    // globalPFapp: the whole goal, the focus put back along its path.
    const auto id = [](const Pred& p) { return p; };
    EXPECT_EQ(globalPFapp(id, f), f);
    const auto toTrue = [](const Pred&) { return Pred(Pred::TRUE{}); };
    // TRUE has no sub-parts, so the old path fails at its first step and the focus remains at the
    // top.
    EXPECT_EQ(globalPFapp(toTrue, f), setPFocus(TT));
    const auto swap = [](const Pred& p) {
        const auto& i = p.as<Pred::Imp>();
        return Pred(Pred::Imp{i.right, i.left});
    };
    const Pred sw = globalPFapp(swap, f);
    EXPECT_EQ(getPFocusPath(sw), path({2}));  // the old path no longer fits all the way
    EXPECT_EQ(focusOf(sw), A);
    EXPECT_EQ(globalPFapp(negate, A), Pred(Pred::Not{A}));
}

// globalPFapp hands f the goal with the finer focus of the focused part as
// its only focus (a stale one elsewhere taken out) and keeps that focus: an
// expression focus inside a focused observation, a focused replacement.
TEST(FocusMoves, GlobalTransformationKeepsTheFinerFocusOnly) {
    const Expr ab = plus(var("a"), var("b"));
    // The three moves are the first conjunct, its whole expression, and the right operand b.
    const Pred inExpr = ddownPFocus(path({1, 1, 2}), setPFocus(pand({obs(ab), B}))).second;
    const Pred focusedObs = focusOf(inExpr);
    ASSERT_EQ(getEFocus(focusedObs.as<Pred::Obs>().e), var("b"));
    // Filled by the function below on each call, so that the tests can inspect what globalPFapp
    // handed over as well as what it returned.
    Pred seen;
    const auto look = [&](const Pred& p) {
        seen = p;
        return p;
    };
    EXPECT_EQ(globalPFapp(look, inExpr), inExpr);
    EXPECT_EQ(seen, pand({focusedObs, B}));
    EXPECT_EQ(clearPFocusButFiner(inExpr), seen);
    // Lists the moves into the expression as well, which the ancestor path does not hold: that
    // would end at the first conjunct.
    EXPECT_EQ(focusMoves(inExpr), path({1, 1, 2}));

    // A copy of the focused observation, focus and all, in the second
    // conjunct (as a step may leave one): taken out, the focus kept.
    const Pred twice = ddownPFocus(path({1, 1, 2}), setPFocus(pand({obs(ab), focusedObs}))).second;
    const Pred after = globalPFapp(look, twice);
    EXPECT_EQ(seen, pand({focusedObs, obs(ab)}));
    // The focus put back is the one along the path; the cleared copy in the second conjunct does
    // not affect it.
    EXPECT_EQ(focusOf(after), focusedObs);

    // A focused replacement of a substitution, entered by its number.
    const Pred sub = Pred::Sub{A, esub({{"x", var("c")}, {"y", ab}})};
    // Move 2 reaches the substitution, 3 its second replacement a + b, and 1 the left operand a.
    const Pred inRepl = ddownPFocus(path({2, 3, 1}), setPFocus(imp(B, sub))).second;
    EXPECT_EQ(globalPFapp(look, inRepl), inRepl);
    EXPECT_EQ(getESFocus(focusOf(inRepl).as<Pred::Sub>().sub), var("a"));
    EXPECT_EQ(focusMoves(inRepl), path({2, 3, 1}));

    // f moves the focused observation away from the path: no focus is left
    // below the one put back.
    const auto swap = [](const Pred& p) {
        const auto& a = p.as<Pred::And>();
        return pand({a.ps[1], a.ps[0]});
    };
    // After the swap the first conjunct is B. The old path reaches it and stops there, and the
    // observation, now second, has lost its inner focus.
    const Pred moved = globalPFapp(swap, inExpr);
    EXPECT_EQ(moved, ddownPFocus(path({1}), setPFocus(pand({B, obs(ab)}))).second);
}

// The moves of one group take the whole focus; downPFocus and upPFocus hand
// over to them. Given a focus on another form they stop.
TEST(FocusMoves, GroupMovesTakeTheFocus) {
    const Pred sub = Pred::Sub{A, esub({{"x", plus(var("a"), var("b"))}})};
    const Pred onSub = downPFocus(2, setPFocus(imp(B, sub))).second;
    // The group move uses the same numbers as the general one, so 2 is the first replacement while
    // the Sub is entered from outside.
    EXPECT_EQ(downESFocus(2, onSub), downPFocus(2, onSub));
    const Pred inRepl = downESFocus(2, onSub).second;
    EXPECT_EQ(upESFocus(inRepl), upPFocus(inRepl));
    const Pred deeper = downESFocus(1, inRepl).second;
    // A reference to the focused replacement with its wrapper, which upESFocusPrime takes as an
    // argument instead of finding it through the marker.
    const Expr& r = focusOf(deeper).as<Pred::Sub>().sub.vsubs[0].second;
    EXPECT_EQ(upESFocusPrime(deeper, r), upPFocus(deeper));
    EXPECT_EQ(upESFocusPrime(deeper, r).first, 1);

    const Pred onObs = downPFocus(1, setPFocus(pand({obs(plus(var("a"), var("b"))), B}))).second;
    const Pred inExpr = downOFocus(9, onObs).second;
    EXPECT_EQ(inExpr, downPFocus(9, onObs).second);
    // Back on the observation with the context of the parent's entry.
    EXPECT_EQ(upOFocus(inExpr), (std::pair<std::int32_t, Pred>{1, mkPFocus(nullCtxt, focusOf(onObs),
                                                                           onObs.as<Pred::Pfocus>().path)}));
    // With no focus inside the expression, the observation is left like any other form, towards
    // its parent.
    EXPECT_EQ(upOFocus(onObs), upPFocus(onObs));
}

TEST(FocusMovesDeathTest, GroupMovesNeedTheirForm) {
    const Pred onA = setPFocus(A);
    EXPECT_DEATH(downESFocus(1, onA), exactly("downESFocus: not a focus on a Sub"));
    EXPECT_DEATH(upESFocusPrime(onA, var("x")), exactly("upESFocus': not a focus on a Sub"));
    // This call has no focus at all, while the others have one on a plain variable. Both cases
    // stop the program, so the form must be checked before a group move is called directly.
    EXPECT_DEATH(upPSFocus(A), exactly("upPSFocus: not a focus on a Psub"));
    EXPECT_DEATH(downOFocus(1, onA), exactly("downOFocus: not a focus on an observation"));
}

// A path is followed at once into expressions and substitution replacements
// too, with the same result as the single moves.
TEST(FocusMoves, PathsThroughExpressionsAndSubstitutions) {
    const Expr deepSum = plus(var("a"), plus(var("b"), plus(var("c"), var("d"))));
    const Pred goal = pand({A, imp(obs(deepSum), Pred::Sub{B, esub({{"x", deepSum}})})});
    const Pred top = setPFocus(goal);
    // In turn these reach d in the observation, c in the replacement of x, and the body B. The
    // last one goes a step past d and has to fail.
    for (const auto& ns : std::vector<std::vector<std::int32_t>>{
             {2, 1, 1, 2, 2, 2}, {2, 2, 2, 2, 2, 1}, {2, 2, 1}, {2, 1, 1, 2, 2, 2, 1}}) {
        Pred f = top;
        bool moved = true;
        for (std::int32_t n : ns) {
            std::tie(moved, f) = downPFocus(n, f);
            // Stops at the first refusal, so that f is the last level reached, which is also where
            // ddownPFocus is expected to stop.
            if (!moved) break;
        }
        EXPECT_EQ(ddownPFocus(path(ns), top), (std::pair<bool, Pred>{moved, f})) << testing::PrintToString(ns);
    }
    // The focus on d inside the observation, its ancestors in step.
    const Pred f = ddownPFocus(path({2, 1, 1, 2, 2, 2}), top).second;
    const auto& e = focusOf(f).as<Pred::Obs>().e.as<Expr::Efocus>();
    EXPECT_EQ(e.focus, var("d"));
    EXPECT_EQ(clearEFocus(focusOf(f).as<Pred::Obs>().e), deepSum);
    // Only the moves inside the sum are counted. The two predicate moves and the step onto the
    // whole expression, {2, 1, 1}, are not part of the expression's own path.
    EXPECT_EQ(getEFocusPath(focusOf(f).as<Pred::Obs>().e), path({2, 2, 2}));
}

}  // namespace
}  // namespace pel
