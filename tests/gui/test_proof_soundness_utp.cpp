// Steps that once turned false goals into theorems, driven through the proof
// window's keys: each must now be refused or keep the goal's meaning. A
// law's binders (new on the replacement's side, or dropped from the
// pattern's) keep the focus's variables where they were; the observations
// of the UTP laws stay fixed; applying an abstraction reaches into the
// constructs of its body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/UTP.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "tests/support/gui/PropertyModel.h"
#include "theories/Theories.h"
#include "BuiltinStacks.h"
#include "test_proof_commands_fixture.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::setsStack;
using testing::rStack;
using testing::utpStack;
using testing::xyzStack;


// A proof window over the stack.
struct StackGui : testing::StackGui {
    using testing::StackGui::StackGui;

    // One level up, the focus moved to a side, "m": the law's listed number
    // there, or 0.
    std::size_t listedAt(char32_t side, const std::string& law) {
        up();
        key(side);
        key(U'm');
        return listed(law);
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
};

// ---- A law's binders -----------------------------------------------------------------------

// Left to right the replacement's new binder gets a fresh name by default,
// and a typed name that would capture is refused and asked again.
TEST(BinderSoundness, ANewBinderDoesNotCaptureAVariableOfTheFocus) {
    struct Case {
        const char* goal;
        const char* law;
    };
    for (const Case& c : {Case{"({x} = {0}) == (forall x @ (x in {x}) == (x in {0}))", "set-extensionality"},
                          Case{"({x} subseteq {0}) == (forall x @ (x in {x}) => (x in {0}))", "DEF-subseteq"}}) {
        StackGui g(setsStack());
        g.start(g.parse(c.goal));
        g.key(U'1');
        g.key(U'm');
        ASSERT_TRUE(g.apply(c.law)) << c.goal;
        EXPECT_EQ(g.focus(), c.law == std::string("set-extensionality") ? "forall x0 @ (x0 in {x}) == (x0 in {0})"
                                                                         : "forall x0 @ (x0 in {x}) => (x0 in {0})");
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << c.goal;

        // The law's own name typed: refused, then a good name taken.
        StackGui h(setsStack());
        h.start(h.parse(c.goal));
        h.key(U'1');
        h.key(U'm');
        ASSERT_TRUE(h.apply(c.law, {"x", "w"}));
        EXPECT_EQ(h.proofStatus->text.substr(0, 8), "Name 'x'");
        EXPECT_NE(h.focus().find("forall w @"), std::string::npos) << h.focus();
        EXPECT_EQ(h.steps(), 1);
    }
    // The intermediate names of ";" in XYZDesign: xm stays free.
    StackGui x(xyzStack());
    x.start(x.parse("(x' = xm) ; (x = 1)"));
    x.key(U'm');
    ASSERT_TRUE(x.apply("DEF ; xyz"));
    const Names free = predFreeOVars(clearPFocus(currProofPred(x.proof())));
    EXPECT_NE(std::find(free.begin(), free.end(), "xm"), free.end()) << x.goal();
    // And in R, tr0 stays free.
    StackGui r(rStack());
    r.start(r.parse("(tr' = tr0) ; (tr = tr0)"));
    r.key(U'm');
    ASSERT_TRUE(r.apply("DEF-R-;"));
    const Names rfree = predFreeOVars(clearPFocus(currProofPred(r.proof())));
    EXPECT_NE(std::find(rfree.begin(), rfree.end(), "tr0"), rfree.end()) << r.goal();
}

// A meta-variable of the goal may hold any name its side condition does not
// rule out: a binder over it is refused unless the condition keeps a name
// clear.
TEST(BinderSoundness, ABinderOverAMetaVariableNeedsANameItCannotHold) {
    // A law that binds a new v over A, with nothing said of v and A.
    Theory t = nmdNullPrfCtxt("T");
    t.syntaxDeps = Names{"Logic"};
    const Pred law = Pred::Eqv{Pred::And{List<Pred>{Pred::Pvar{"A"}, Pred::TRUE{}}},
                               Pred::Exists{QVars{Names{"v"}, Names{}}, Pred::TRUE{}, Pred::Pvar{"A"}}};
    t.laws = LawTable{NamedLaw{"new-binder", Law{law, SideCond::SCtrue{}}}};
    StackGui g(TheoryStack{t, logicProofContext(), rootTheory()});
    g.start(g.parse("P /\\ TRUE == TRUE"));
    g.key(U'1');
    g.key(U'm');
    ASSERT_TRUE(g.apply("new-binder"));
    EXPECT_EQ(g.proofStatus->text, noBinderNameNote("v"));
    EXPECT_EQ(g.steps(), 0);
    // With v kept out of P by the goal's condition, v itself is offered.
    StackGui h(TheoryStack{t, logicProofContext(), rootTheory()});
    h.start(h.parse("P /\\ TRUE == TRUE"), StrategyChoice{StrategyChoice::SSRed{}},
            SideCond::SCnotFreeIn{MType::PredM, Names{"v"}, "P"});
    h.key(U'1');
    h.key(U'm');
    ASSERT_TRUE(h.apply("new-binder"));
    EXPECT_EQ(h.steps(), 1) << h.proofStatus->text;
    EXPECT_EQ(h.dialogs->calls.back().defaultText, "v");

    // "DEF ; xyz" says its intermediate names are fresh for P and Q: on
    // predicate variables it applies where the goal's condition says so.
    StackGui x(xyzStack());
    x.start(x.parse("P ; Q == TRUE"));
    x.key(U'1');
    x.key(U'm');
    EXPECT_EQ(x.listed("DEF ; xyz"), 0u);
    const Names obs{"ok", "ok'", "x", "x'", "y", "y'", "z", "z'"};
    StackGui y(xyzStack());
    y.start(y.parse("P ; Q == TRUE"), StrategyChoice{StrategyChoice::SSRed{}},
            SideCond::SCAnd{List<SideCond>{SideCond::SCareTheFreeOf{MType::PredM, obs, "P"},
                                           SideCond::SCareTheFreeOf{MType::PredM, obs, "Q"}}});
    y.key(U'1');
    y.key(U'm');
    ASSERT_TRUE(y.apply("DEF ; xyz"));
    EXPECT_EQ(y.steps(), 1) << y.proofStatus->text;
    EXPECT_NE(y.focus().find("exists okm,xm,ym,zm @"), std::string::npos) << y.focus();
}

// Right to left, a binder the replacement drops must not let a variable of
// the focus come out free.
TEST(BinderSoundness, ADroppedBinderDoesNotFreeAVariableOfTheFocus) {
    struct Case {
        TheoryStack stack;
        const char* goal;
        const char* law;
    };
    for (const Case& c :
         {Case{setsStack(), "(forall w @ (w in {w}) == (w in {0})) == ({w} = {0})", "set-extensionality"},
          Case{setsStack(), "(forall w @ (w in {w}) => (w in {0})) == ({w} subseteq {0})", "DEF-subseteq"},
          Case{xyzStack(),
               "(exists okm,xm,ym,zm @ ((A /\\ (x' = xm))[ okm,xm,ym,zm//ok',x',y',z' ]) /\\ "
               "(B[ okm,xm,ym,zm//ok,x,y,z ])) == TRUE",
               "DEF ; xyz"}}) {
        StackGui g(c.stack);
        g.start(g.parse(c.goal));
        g.key(U'1');
        g.key(U'm');
        EXPECT_EQ(g.listed(c.law), 0u) << c.goal;
    }
    // Where nothing escapes the law still applies: here A and B are over the
    // observations alone.
    StackGui x(xyzStack());
    const Names obs{"ok", "ok'", "x", "x'", "y", "y'", "z", "z'"};
    x.start(x.parse("(exists okm,xm,ym,zm @ ((A /\\ (x' = y))[ okm,xm,ym,zm//ok',x',y',z' ]) /\\ "
                    "(B[ okm,xm,ym,zm//ok,x,y,z ])) == TRUE"),
            StrategyChoice{StrategyChoice::SSRed{}},
            SideCond::SCAnd{List<SideCond>{SideCond::SCareTheFreeOf{MType::PredM, obs, "A"},
                                           SideCond::SCareTheFreeOf{MType::PredM, obs, "B"}}});
    x.key(U'1');
    x.key(U'm');
    EXPECT_NE(x.listed("DEF ; xyz"), 0u);
    StackGui g(setsStack());
    g.start(g.parse("(forall w @ (w in {y}) == (w in {0})) == ({y} = {0})"));
    g.key(U'1');
    g.key(U'm');
    ASSERT_TRUE(g.apply("set-extensionality"));
    g.closeBySame();
    EXPECT_TRUE(g.proved()) << g.goal();
}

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
        for (const char32_t side : c.sides)
            EXPECT_EQ(g.listedAt(side, c.law), 0u) << c.goal << ": " << c.law << " at " << g.focus();
    }
}

// Where the theories declare observations (R), b and b' are none of them:
// ";" does not compose over them, and the laws of b and b' do not apply.
TEST(UtpSoundness, ObservationLawsNeedTheObservationsInForce) {
    StackGui g(rStack());
    g.start(g.parse("(P /\\ b') ; Q == P ; (b /\\ Q)"));
    for (const char32_t side : {U'1', U'2'}) EXPECT_EQ(g.listedAt(side, "post-/\\-;-/\\-pre"), 0u) << g.focus();
    // The condition law of b still applies: b is any undashed condition.
    StackGui h(rStack());
    h.start(h.parse("(ok /\\ P) ; Q == ok /\\ (P ; Q)"));
    h.key(U'1');
    h.key(U'm');
    ASSERT_TRUE(h.apply("*b-/\\-;"));
    h.closeBySame();
    EXPECT_TRUE(h.proved()) << h.goal();
}

// Nor does a law-reduce proof start from them there: in R the instance
// (Q /\ b') ; Q == Q ; (b /\ Q) is false. In UTP it starts.
TEST(UtpSoundness, LawReduceNeedsTheLawsObservationsInForce) {
    for (const bool inR : {true, false}) {
        StackGui g(inR ? rStack() : utpStack());
        g.start(g.parse("Q ; Q == Q"));
        g.dialogs->defaultTextEntries = true;
        g.dialogs->answer(DialogAnswer::yes());  // restart the proof under the new strategy
        g.dialogs->answer(DialogAnswer::entered("post-/\\-;-/\\-pre"));
        setProofStrategy(g.cell, StrategyChoice{StrategyChoice::SSLwR{}});
        const bool started = std::holds_alternative<Strategy::LawReduce>(g.proof().plan.alt);
        EXPECT_EQ(started, !inR) << g.proofStatus->text;
        if (inR) {
            EXPECT_EQ(g.proofStatus->text, kRecheckRefused);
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

// [[ ]] binds every variable of its body, in every step: "s", "S", "x"
// and "a" leave a closure as it is, and "DEF xyz-univ" does not apply to
// one whose body may have a free variable besides the observations (there
// [[ ]] and the quantifier over the observations differ).
TEST(UtpSoundness, TheClosureBindsEveryVariableOfItsBody) {
    struct Case {
        const char* goal;
        std::u32string keys;  // to the step, the step last
        std::string answer;   // the step's dialog
    };
    const Case cases[] = {
        {"([[ (x = c) \\/ (c = 1) ]])[2//c] == [[ (x = c) \\/ (c = 1) ]]", U"1s", ""},
        {"(forall c @ [[ x = c ]] /\\ (c = 1)) == (forall b @ [[ x = c ]] /\\ (b = 1))", U"1S", "b/c"},
        {"(forall c @ [[ x = c ]]) == [[ x = c ]]", U"1x", ""},
        {"(!\\ c @ [[ x = c ]]) 2 == [[ x = c ]]", U"1a", ""},
    };
    // Each goal holds in the finite models, where [[ ]] closes over every
    // variable that matters.
    property::StackMeaning meaning;
    meaning.universe = property::makeUniverse(3, 1, 3);
    meaning.alphabet = {"ok", "x", "y", "z"};
    property::Rand rand(48);
    for (const Case& c : cases) {
        StackGui g(xyzStack());
        const property::Meant goal{g.parse(c.goal), envPreds(xyzStack())};
        EXPECT_EQ(property::compare(rand, meaning, {property::Model{}}, goal, {Pred::TRUE{}, goal.defs}).verdict,
                  property::Verdict::Same)
            << c.goal;
        g.start(goal.p);
        if (!c.answer.empty()) g.dialogs->answer(DialogAnswer::entered(c.answer));
        for (char32_t k : c.keys) g.key(k);
        EXPECT_EQ(g.steps(), 1) << c.goal;
        g.key(U'm');
        EXPECT_EQ(g.listed("DEF xyz-univ"), 0u) << c.goal << " at " << g.focus();
        g.closeBySame();
        EXPECT_TRUE(g.proved()) << c.goal << ": " << g.goal();
    }

    // "DEF xyz-univ" on a closure over c, before and after the substitution
    // of the first case, and over a predicate variable that may hold c.
    struct Refused {
        const char* goal;
        std::u32string keys;
        SideCond side;
    };
    const Refused refused[] = {
        {"([[ (x = c) \\/ (c = 1) ]])[2//c] == [[ (x = c) \\/ (c = 1) ]]", U"11", SideCond::SCtrue{}},
        {"([[ (x = c) \\/ (c = 1) ]])[2//c] == [[ (x = c) \\/ (c = 1) ]]", U"1s", SideCond::SCtrue{}},
        {"[[ P ]] == (forall ok,ok',x,x',y,y',z,z' @ P)", U"1", SideCond::SCtrue{}},
        {"[[ P ]] == (forall ok,ok',x,x',y,y',z,z' @ P)", U"1",
         SideCond::SCnotFreeIn{MType::PredM, Names{"c"}, "P"}},
    };
    for (const Refused& r : refused) {
        StackGui g(xyzStack());
        g.start(g.parse(r.goal), StrategyChoice{StrategyChoice::SSRed{}}, r.side);
        for (char32_t k : r.keys) g.key(k);
        g.key(U'm');
        EXPECT_EQ(g.listed("DEF xyz-univ"), 0u) << r.goal << " at " << g.focus();
    }
    // Where the goal's condition has the observations cover P, it applies.
    StackGui h(xyzStack());
    h.start(h.parse("[[ P ]] == (forall ok,ok',x,x',y,y',z,z' @ P)"), StrategyChoice{StrategyChoice::SSRed{}},
            SideCond::SCcoverTheFreeOf{MType::PredM, Names{"ok", "ok'", "x", "x'", "y", "y'", "z", "z'"}, "P"});
    h.key(U'1');
    h.key(U'm');
    ASSERT_TRUE(h.apply("DEF xyz-univ"));
    h.closeBySame();
    EXPECT_TRUE(h.proved()) << h.goal();
}

// A substitution written after an observation in parentheses is one over
// its expression: "s" at the observation, or at its expression, carries it
// out.
TEST(UtpSoundness, ASubstitutionOverOneObservationIsCarriedOut) {
    for (const TheoryStack& s : {xyzStack(), TheoryStack{logicProofContext(), rootTheory()}})
        for (const std::u32string keys : {U"1s", U"11s"}) {
            StackGui g(s);
            g.start(g.parse("((z = 1)[3//z]) == (3 = 1)"));
            for (char32_t k : keys) g.key(k);
            EXPECT_EQ(g.steps(), 1);
            EXPECT_EQ(g.goal(), "(3 = 1) == (3 = 1)");
            g.closeBySame();
            EXPECT_TRUE(g.proved()) << g.goal();
        }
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

// A binder of the body reaches the argument, as it reaches P: the
// argument's tr0 is the quantifier's. A construct that names a variable of
// the argument among its elements may bind it around the argument, as its
// definition says; "a" refuses that one.
TEST(UtpSoundness, AnApplicationUnderABinderOfItsArgumentsVariable) {
    StackGui g(rStack());
    g.start(g.parse("(!! P @ (exists tr0 @ P ; JAY))(tr0 = tr) == TRUE"));
    g.key(U'1');
    g.key(U'a');
    EXPECT_EQ(g.steps(), 1);
    EXPECT_EQ(g.focus(), "exists tr0 @  (tr0 = tr) ; JAY ");

    StackGui h(rStack());
    const Pred asg = Pred::Lang{"asg", 1, List<LElem>{LElem::LVar{"tr"}, LElem::LPred{Pred::Pvar{"P"}}},
                                List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{":="}, SynSpec::SSNull{}}};
    h.start(Pred::Eqv{Pred::Papp{Pred::Ppabs{"P", asg}, h.parse("tr0 = tr")}, Pred::TRUE{}});
    h.key(U'1');
    h.key(U'a');
    EXPECT_EQ(h.proofStatus->text, kApplicationHeld);
    EXPECT_EQ(h.steps(), 0);
}

}  // namespace
}  // namespace pel

namespace pel {
namespace {

// A theorem over the condition b, "(b /\ P) ; Q == b /\ (P ; Q)", reused as
// a law: ";" takes the dashed names of its left operand for its intermediate
// state, so b may stand for another condition but not for c', which would
// move out of that state ("c' /\ P ; Q" is not "c' /\ (P ; Q)").
TEST(UtpSoundness, AnUndashedVariableUnderSequenceHoldsNoDashedName) {
    StackGui g(utpStack());
    const Pred law = g.parse("(b /\\ P) ; Q == b /\\ (P ; Q)");
    setMstk(g.cell, addLaw("b-out-of-seq", Law{law, SideCond{SideCond::SCtrue{}}}, getMstk(g.cell)));

    g.start(g.parse("(c' /\\ P) ; Q == c' /\\ (P ; Q)"));
    g.key(U'1');
    g.key(U'm');
    EXPECT_EQ(g.listed("b-out-of-seq"), 0u) << g.focus();

    g.start(g.parse("(c /\\ P) ; Q == c /\\ (P ; Q)"));
    g.key(U'1');
    g.key(U'm');
    ASSERT_TRUE(g.apply("b-out-of-seq")) << g.focus();
    g.closeBySame();
    EXPECT_TRUE(g.proved()) << g.goal();
}

}  // namespace
}  // namespace pel
