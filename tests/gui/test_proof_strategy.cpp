// Proof strategies: compatibility refusals, set-up of the stacks, the
// law-reduce and induction dialogs with the re-check of the completed
// binding, and predicate play.
#include <gtest/gtest.h>

#include <map>

#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "test_proof_lifecycle_fixture.h"
#include "theories/Printing.h"
#include "theories/Proofs.h"
#include "theories/TheoryStacks.h"

namespace pel {
namespace {

using testing::LifecycleGui;

// Trivially true side-condition, for goals and laws that carry no proviso.
// LawReduceRechecksTheSideConditionWithTheNamesSupplied also compares against it, to be sure its
// law has a real one.
const SideCond kTrue{SideCond::SCtrue{}};

StrategyChoice red() { return StrategyChoice{StrategyChoice::SSRed{}}; }
StrategyChoice l2r() { return StrategyChoice{StrategyChoice::SSL2R{}}; }
StrategyChoice both() { return StrategyChoice{StrategyChoice::SSRB{}}; }
StrategyChoice lawRed() { return StrategyChoice{StrategyChoice::SSLwR{}}; }
StrategyChoice ind() { return StrategyChoice{StrategyChoice::SSInd{}}; }
// Wraps another choice, so assume(red()) is what the status line reports as "Assume, then Reduce".
StrategyChoice assume(StrategyChoice k) { return StrategyChoice{StrategyChoice::SSAss{std::move(k)}}; }

struct Strategies : ::testing::Test {
    LifecycleGui g;
    // Puts a fresh Logic-over-root stack in place before opening conjecture "c", so a test may
    // call this again for a second goal. The log is cleared last, because tests that compare it
    // whole must see only the calls made after set-up.
    void start(const std::string& goal) {
        setMstk(g.cell, TheoryStack{logicProofContext(), rootTheory()});
        makePLT(g.cell, "c");
        startProof(g.cell, "Logic", "c", g.pred(goal), kTrue);
        g.log->clear();
    }
    // Returns a copy, so a proof taken before a call can be compared with the one after it. There
    // must be a current proof, since the optional is dereferenced unchecked; tests that expect
    // none ask getCurrprf directly.
    Proof proof() const { return *getCurrprf(g.cell); }
    bool noStrategy() const { return std::holds_alternative<Strategy::NoStrategy>(proof().plan.alt); }
};

TEST_F(Strategies, IncompatibleChoicesAreRefused) {
    struct Case {
        std::string goal;
        StrategyChoice k;
        std::string text;
    };
    // Each goal lacks the shape its strategy works on: A => B is no equivalence, A == B has no
    // antecedent to assume, and in A => C the consequent is no equivalence with two sides to
    // reduce.
    const Case cases[] = {
        {"A => B", l2r(), "Lhs-to-Rhs"},
        {"A == B", assume(red()), "Assume, then Reduce"},
        {"A => C", assume(both()), "Assume, then Reduce-Both"},
    };
    for (const Case& k : cases) {
        start(k.goal);
        const auto before = g.mainNames();
        setProofStrategy(g.cell, k.k);
        EXPECT_EQ(g.proofStatus->text, "Cannot use " + k.text + " with " + predText(g.pred(k.goal)));
        EXPECT_TRUE(noStrategy());
        EXPECT_EQ(g.mainNames(), before);
        // Answers are queued ahead of the call that consumes them; this one is for abandonProof,
        // so that the next case starts without a proof.
        g.dialogs->answer(DialogAnswer::yes());
        abandonProof(g.cell);
    }
}

TEST_F(Strategies, AcceptedChoiceDropsTheProofTheoriesAndReports) {
    start("A == B");
    // One dummy match is planted so that the count of 0 below shows the strategy change emptied
    // the list, rather than that it was never filled.
    setMatches(g.cell, List<RankedMatch>{RankedMatch{}});
    setProofStrategy(g.cell, l2r());
    EXPECT_TRUE(std::holds_alternative<Strategy::Lhs2Rhs>(proof().plan.alt));
    EXPECT_EQ(g.proofStatus->text, "Proof Strategy now Lhs-to-Rhs");
    EXPECT_EQ(getMatches(g.cell).size(), 0u);
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"Logic", "_ROOT"}));
    // The whole log is compared, so an additional refresh or a different order fails the test.
    EXPECT_EQ(g.log->lines, (std::vector<std::string>{"proofStatus.text Proof Strategy now Lhs-to-Rhs",
                                                      "proof.refresh", "proof.refresh", "top.refresh"}));
}

TEST_F(Strategies, AssumeThenReducePushesTheHypothesisTheory) {
    start("A => C");
    setProofStrategy(g.cell, assume(red()));
    EXPECT_EQ(g.proofStatus->text, "Proof Strategy now Assume, then Reduce");
    const auto names = g.mainNames();
    // The count is asserted before indexing. It is three again because the hypothesis theory
    // stands on top of Logic and _ROOT, where the l2r choice leaves just those two.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(isHYPName(names[0]));
    EXPECT_EQ(names[1], "Logic");

    // Here the consequent is an equivalence, so the choice refused for A => C above is accepted.
    start("A => (B == C)");
    setProofStrategy(g.cell, assume(both()));
    EXPECT_EQ(g.proofStatus->text, "Proof Strategy now Assume, then Reduce-Both");
}

TEST_F(Strategies, RestartAsksFirst) {
    start("A == B");
    // No answer is queued for this first choice: the plan is still NoStrategy, so there is nothing
    // to scrap and no question. The question comes with the second choice.
    setProofStrategy(g.cell, l2r());
    const Proof before = proof();
    g.dialogs->answer(DialogAnswer::no());
    setProofStrategy(g.cell, red());
    EXPECT_EQ(proof(), before);
    const auto& q = std::get<YesNoRequest>(g.dialogs->calls.back().request);
    EXPECT_EQ(q.caption, "Restart Proof ?");
    EXPECT_EQ(q.message, "This will scrap the current proof ! Are you sure?");
    // The preselected button is No, so confirming without reading keeps the proof.
    EXPECT_FALSE(q.defaultYes);

    g.dialogs->answer(DialogAnswer::yes());
    setProofStrategy(g.cell, red());
    EXPECT_TRUE(std::holds_alternative<Strategy::Reduce>(proof().plan.alt));
}

// start is not called, so no proof is current; the request must neither touch the windows nor
// create a proof.
TEST_F(Strategies, NothingWithoutAProof) {
    setProofStrategy(g.cell, red());
    EXPECT_TRUE(g.log->lines.empty());
    EXPECT_FALSE(getCurrprf(g.cell));
}

TEST_F(Strategies, LawReduceRefusals) {
    start("A");
    g.dialogs->answer(DialogAnswer::entered("no-such-law"));
    setProofStrategy(g.cell, lawRed());
    EXPECT_EQ(g.proofStatus->text, "Cannot LawReduce - no such law :no-such-law");
    const auto& q = std::get<TextRequest>(g.dialogs->calls[0].request);
    EXPECT_EQ(q.caption, "LawReduce");
    EXPECT_EQ(q.message, "Goal:-\nA\n\nEnter name of law from which to reduce:\n");

    // The refused attempt left the plan at NoStrategy, so no restart question takes this answer
    // and it reaches the law name dialog. This law exists; the cancel queued next then falls to
    // the dialog asking for a name the match left unbound.
    g.dialogs->answer(DialogAnswer::entered("/\\-idem"));
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::TextEntry));
    setProofStrategy(g.cell, lawRed());
    EXPECT_EQ(g.proofStatus->text, "aborted by user");
    EXPECT_TRUE(noStrategy());
    // The abort leaves all three theories on the stack; an accepted choice would have dropped the
    // proof's own.
    EXPECT_EQ(g.mainNames().size(), 3u);
}

TEST_F(Strategies, LawReduceAsksTheNamesAndStartsFromTheLaw) {
    start("A");
    g.dialogs->answer(DialogAnswer::entered("/\\-idem"));
    g.dialogs->answer(DialogAnswer::entered("A"));
    setProofStrategy(g.cell, lawRed());
    const Proof pr = proof();
    const auto* lr = std::get_if<Strategy::LawReduce>(&pr.plan.alt);
    ASSERT_TRUE(lr) << g.proofStatus->text;
    // The law is recorded under a qualified name, theory first and law name last, joined by "$".
    // The part between is left open here; the induction test shows a full one, N$0$induction-n.
    EXPECT_EQ(lr->law.rfind("Logic$", 0), 0u);
    EXPECT_NE(lr->law.find("$/\\-idem"), std::string::npos);
    EXPECT_EQ(g.dialogs->calls[1].caption, "User Binding");
    EXPECT_EQ(g.proofStatus->text, "Proof Strategy now Reduce-Law");
}

TEST_F(Strategies, LawReduceRechecksTheSideConditionWithTheNamesSupplied) {
    start("forall x @ x = y");
    // forall-alpha: the new bound name must not be free in the body.
    const std::optional<FoundLaw> law = fullLawLookup("forall-alpha", getMstk(g.cell));
    ASSERT_TRUE(law);
    // A law with a trivial side-condition could never fail the re-check, and the test would then
    // show nothing.
    ASSERT_NE(law->law.second, kTrue);
    g.dialogs->answer(DialogAnswer::entered("forall-alpha"));
    // Every name answered as "x"; y, which may not share x's name, then as
    // "y", which A := x may hold.
    for (int i = 0; i < 3; ++i) g.dialogs->answer(DialogAnswer::entered("x"));
    g.dialogs->answer(DialogAnswer::entered("y"));
    setProofStrategy(g.cell, lawRed());
    // Each dialog was answered and accepted, so the refusal comes from checking the side-condition
    // against the completed binding, not from any single answer.
    EXPECT_EQ(g.proofStatus->text, "Match not applied: side-condition fails for the names supplied");
    EXPECT_TRUE(noStrategy());
}

// Answers every "User Binding" dialog with a chosen name, or its default.
struct NamingDialogs : testing::LifecycleDialogs {
    using LifecycleDialogs::LifecycleDialogs;
    // Maps the default text a dialog offers to the name to give instead. Keying on the default
    // makes the answers independent of the order in which the names are asked.
    std::map<std::string, std::string> names;
    std::optional<std::string> enterText(const TextRequest& r) override {
        if (r.caption != "User Binding") return LifecycleDialogs::enterText(r);
        // The base class is bypassed for these dialogs, so the call has to be recorded here for
        // the list of calls to stay complete.
        calls.push_back(DialogCall{DialogKind::TextEntry, r.caption, r.message, r.defaultText, r});
        auto it = names.find(r.defaultText);
        return it == names.end() ? r.defaultText : it->second;
    }
};

TEST(LawReduceRecheck, AcceptedLawKeepsItsInstantiatedSideCondition) {
    auto log = std::make_shared<CallLog>();
    auto frame = FakeWindow::frame("proof", log);
    auto st = FakeStatus::make("proofStatus", log);
    auto dialogs = std::make_shared<NamingDialogs>(log);
    StateCell c(initialState(rootWS("t"), emptyFS(), setDefaultStyles(), frame->handle(), frame->handle(), st->handle()),
                dialogs, nullptr);
    setPrfSts(c, st->handle());
    setMstk(c, TheoryStack{newPLT("c"), logicProofContext(), rootTheory()});
    // std::get throws if the text does not parse, which ends the test here instead of starting a
    // proof on a bad goal.
    const Pred goal = std::get<Pred>(predTextParser(getMstk(c), "t", "forall x @ Q"));
    // The goal itself promises that w is not free in Q, which is what the instantiated law will
    // need.
    const SideCond side{SideCond::SCnotFreeIn{MType::PredM, Names{"w"}, "Q"}};
    startProof(c, "Logic", "c", goal, side);
    // (forall x @ A) == A, provided x is not free in A.
    dialogs->answer(DialogAnswer::entered("forall-vac"));
    // With A := Q and x := w, the law's proviso "x not free in A" becomes "w not free in Q",
    // exactly the goal's own side-condition, so the law is accepted.
    dialogs->names = {{"A", "Q"}, {"x", "w"}};
    setProofStrategy(c, lawRed());
    const Proof p = *getCurrprf(c);
    const auto* lr = std::get_if<Strategy::LawReduce>(&p.plan.alt);
    ASSERT_TRUE(lr) << st->text;
    EXPECT_EQ(showSideCond(lr->sc), "notinP Q w");  // not the law's own "notinP A x"

    // Under a goal that says nothing of Q the condition cannot be shown.
    startProof(c, "Logic", "c", goal, SideCond(SideCond::SCtrue{}));
    // The name map still holds A := Q and x := w, so only the goal's side-condition differs from
    // the accepted run.
    dialogs->answer(DialogAnswer::entered("forall-vac"));
    setProofStrategy(c, lawRed());
    EXPECT_EQ(st->text, "Match not applied: side-condition fails for the names supplied");
}

TEST_F(Strategies, InductionRefusals) {
    start("A");
    g.dialogs->answer(DialogAnswer::entered("induction-none"));
    setProofStrategy(g.cell, ind());
    EXPECT_EQ(g.proofStatus->text, "Induction law not found :induction-none");
    const auto& q = std::get<TextRequest>(g.dialogs->calls[0].request);
    EXPECT_EQ(q.caption, "Induction");
    EXPECT_EQ(q.defaultText, "induction-");
    EXPECT_EQ(q.message, "Goal :- \n  A\n\nEnter name of induction law:\n");

    // This law can be found, as the law-reduce tests show, so the refusal is about its kind and
    // not its name.
    g.dialogs->answer(DialogAnswer::entered("/\\-idem"));
    setProofStrategy(g.cell, ind());
    EXPECT_EQ(g.proofStatus->text, "Law '/\\-idem' is not an induction law");
}

// Adds a theory N above Logic holding one induction law, Q => (forall n @ P). The goal A can match
// P, while Q occurs only in the antecedent and stays unbound, so the user has to be asked for it.
struct Induction : Strategies {
    void SetUp() override {
        Theory t = nmdNullPrfCtxt("N");
        t.syntaxDeps = Names{"Logic"};
        const Pred law = g.pred("Q => (forall n @ P)");
        t.laws = LawTable{NamedLaw{"induction-n", Law{law, kTrue}}};
        setMstk(g.cell, TheoryStack{newPLT("c"), t, logicProofContext(), rootTheory()});
        startProof(g.cell, "N", "c", g.pred("A"), kTrue);
        g.log->clear();
    }
};

TEST_F(Induction, EmptyVariableIsRefused) {
    g.dialogs->answer(DialogAnswer::entered("induction-n"));
    // An empty entry differs from a cancel: the dialog was confirmed, but with no variable name,
    // and it gets its own message.
    g.dialogs->answer(DialogAnswer::entered(""));
    setProofStrategy(g.cell, ind());
    EXPECT_EQ(g.proofStatus->text, "no ivar given");
    const auto& q = std::get<TextRequest>(g.dialogs->calls[1].request);
    EXPECT_EQ(q.caption, "Induction Variable");
    EXPECT_EQ(q.defaultText, "n");
}

TEST_F(Induction, SetUpTracesAndStartsFromTheInstantiatedLaw) {
    g.dialogs->answer(DialogAnswer::entered("induction-n"));
    g.dialogs->answer(DialogAnswer::entered("k"));
    g.dialogs->answer(DialogAnswer::entered("Q"));  // Q is unbound: asked
    g.dialogs->answer(DialogAnswer::entered("k"));  // and the quantified variable
    ::testing::internal::CaptureStderr();
    setProofStrategy(g.cell, ind());
    // Capture ends before the first assertion that can leave the test early; otherwise stderr
    // would stay redirected.
    const std::string err = ::testing::internal::GetCapturedStderr();
    const Proof pr = proof();
    const auto* lr = std::get_if<Strategy::LawReduce>(&pr.plan.alt);
    ASSERT_TRUE(lr) << g.proofStatus->text;
    EXPECT_EQ(lr->law, "N$0$induction-n");
    // The labels cannot stand in for one another: "ilaw'=" is not found inside "ilaw''=", because
    // a second quote comes where the equals sign should be.
    for (const char* label : {"ilaw'=", "fmatch=", "ilaw''=", "ilaw'''="})
        EXPECT_NE(err.find(label), std::string::npos) << label << " in " << err;
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"N", "Logic", "_ROOT"}));
}

TEST_F(Strategies, PlayRefusals) {
    g.dialogs->answer(DialogAnswer::entered(""));
    predPlay(g.cell);
    EXPECT_EQ(g.proofStatus->text, "No predicate supplied");
    // The second operator has no operands, so parsing must fail. Only the message's prefix is
    // checked, leaving the parser's wording free.
    g.dialogs->answer(DialogAnswer::entered("A /\\ /\\"));
    predPlay(g.cell);
    EXPECT_EQ(g.proofStatus->text.rfind("Parse failed: ", 0), 0u) << g.proofStatus->text;
    EXPECT_FALSE(getCurrprf(g.cell));
}

TEST_F(Strategies, PlayStartsALeftToRightProofOfTheOrdinaryTopTheory) {
    g.dialogs->answer(DialogAnswer::entered("A /\\ B"));
    predPlay(g.cell);
    const Proof p = proof();
    EXPECT_EQ(p.thname, "Logic");
    EXPECT_EQ(p.pname, "Playtime");
    EXPECT_EQ(p.goal, Pred(Pred::Eqv{g.pred("A /\\ B"), Pred(Pred::Pvar{"_"})}));
    EXPECT_TRUE(std::holds_alternative<Strategy::Lhs2Rhs>(p.plan.alt));
    EXPECT_EQ(g.proofStatus->text, "Play predicate loaded, strategy set to LHS->RHS");
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"Logic", "_ROOT"}));
}

TEST_F(Strategies, PlayDuringAProofAsksFirst) {
    start("A == B");
    setProofStrategy(g.cell, l2r());
    const Proof before = proof();
    // Only the refusal is queued, since predPlay must stop before asking for a predicate. In the
    // second round the yes comes first and the predicate after it.
    g.dialogs->answer(DialogAnswer::no());
    predPlay(g.cell);
    EXPECT_EQ(proof(), before);

    g.dialogs->answer(DialogAnswer::yes());
    g.dialogs->answer(DialogAnswer::entered("A"));
    predPlay(g.cell);
    EXPECT_EQ(proof().pname, "Playtime");
    EXPECT_EQ(proof().thname, "Logic");
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"Logic", "_ROOT"}));
}

}  // namespace
}  // namespace pel
