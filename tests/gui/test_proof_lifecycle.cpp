// Proof lifecycle: the proof's own theories, setProofTheories, start,
// abandon, and the small shared operations.
#include <gtest/gtest.h>

#include "engine/Focus.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/state/LumvaleStateNotify.h"
#include "gui/proof/ProofLifecycle.h"
#include "test_proof_lifecycle_fixture.h"
#include "theories/Citations.h"
#include "theories/Printing.h"
#include "theories/Proofs.h"

namespace pel {
namespace {

using testing::LifecycleGui;

// Checks how proof-local theories are told apart from ordinary ones on a stack, how a proof's
// theories are fetched from the reserve stack, and how a proof starts and is abandoned. The stack
// functions take theories built from a name alone and are judged by the list of names they return,
// so wrong order fails as well as wrong content. The lifecycle tests work on a LifecycleGui cell,
// where makePLT comes before startProof and a dialog answer is queued before the call that asks
// for it. Windows, status fields and dialogs write to one shared log, which is what makes order
// testable. The closing tests cover focus rewrites, match filters and substitution parsing.
Theory named(const std::string& n) { return nmdNullPrfCtxt(n); }

std::vector<std::string> names(const TheoryStack& s) {
    std::vector<std::string> out;
    for (const Theory& t : s) out.push_back(t.thryName);
    return out;
}

// Fills in a Proof directly, with a true side condition, no strategy and done false. No cell is
// involved, so the result can go straight to functions that take a proof as a value.
Proof proofOf(const std::string& thname, const std::string& pname, const Pred& goal) {
    return Proof{thname, pname, goal, SideCond(SideCond::SCtrue{}), Strategy{Strategy::NoStrategy{}}, false, "me"};
}

// Names beginning _HYP_ or _PLT_ go while they form an unbroken run from the top. In the fourth
// case Logic ends the run, so _PLT_d beneath it survives.
TEST(ProofTheories, DropOnlyTheRunOfProofLocalAndHypothesisTheories) {
    struct Case {
        std::vector<std::string> stack;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {{"_HYP_c", "_PLT_c", "Logic", "_ROOT"}, {"Logic", "_ROOT"}},
        {{"_PLT_c", "_ROOT"}, {"_ROOT"}},
        {{"_ROOT"}, {"_ROOT"}},
        {{"_PLT_c", "Logic", "_PLT_d", "_ROOT"}, {"Logic", "_PLT_d", "_ROOT"}},
        {{}, {}},
    };
    for (const Case& k : cases) {
        std::vector<Theory> ts;
        for (const std::string& n : k.stack) ts.push_back(named(n));
        EXPECT_EQ(names(dropProofTheories(TheoryStack(ts))), k.left);
        // The two functions must split the stack between them. In the first case 4 names minus 2
        // left gives a run of 2, _HYP_c and _PLT_c. The cast keeps the iterator offset signed.
        std::vector<std::string> run(k.stack.begin(), k.stack.end() - static_cast<long>(k.left.size()));
        EXPECT_EQ(names(proofTheoriesOnTop(TheoryStack(ts))), run);
    }
}

TEST(ProofTheories, RemoveSPCKeepsTheRootTheoryAndTheReserveStack) {
    LifecycleGui g;
    setMstk(g.cell, TheoryStack{named("_HYP_c"), named("_PLT_c"), logicProofContext(), rootTheory()});
    setRstk(g.cell, TheoryStack{named("A")});
    removeSPC(g.cell);
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"Logic", "_ROOT"}));
    EXPECT_EQ(getRstk(g.cell).size(), 1u);
    // Dropping proof theories does not count as a change to the stack, so the flag still reads
    // false.
    EXPECT_FALSE(getStkMod(g.cell));

    // Here the root theory lies directly under the proof theory, and it must stop the removal
    // rather than be taken with it.
    setMstk(g.cell, TheoryStack{named("_PLT_c"), rootTheory()});
    removeSPC(g.cell);
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"_ROOT"}));
}

TEST(ProofTheories, FixSpecialTheories) {
    LifecycleGui g;
    const TheoryStack m = getMstk(g.cell);
    const Proof reduce = proofOf("Logic", "c", g.pred("A"));
    // With nothing supplied, a proof that assumes no hypothesis gets just the theory named after
    // its pname, c.
    EXPECT_EQ(names(fixSpecialTheories(m, reduce, {})), (std::vector<std::string>{"_PLT_c"}));
    const TheoryStack withPLT{named("_PLT_c"), named("_HYP_c")};
    // When both special theories are supplied they come back in the order given, even with _PLT_c
    // on top.
    EXPECT_EQ(names(fixSpecialTheories(m, reduce, withPLT)), names(withPLT));

    const Proof imp = proofOf("Logic", "c", g.pred("A => B"));
    // Assuming the antecedent is what calls for a hypothesis theory, so the goal has to be an
    // implication. setStrategy returns a pair, and the proof carrying the strategy is its first
    // half.
    const Proof assume = setStrategy(m, StrategyChoice{StrategyChoice::SSAss{StrategyChoice{StrategyChoice::SSRed{}}}},
                                     imp)
                             .first;
    const std::vector<std::string> got = names(fixSpecialTheories(m, assume, {}));
    // The size is asserted before indexing. The new hypothesis theory must sit above _PLT_c, and
    // it is recognised by the form of its name, not by an exact spelling.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(isHYPName(got[0]));
    EXPECT_EQ(got[1], "_PLT_c");
    // A hypothesis theory already supplied suppresses the new one.
    EXPECT_EQ(names(fixSpecialTheories(m, assume, TheoryStack{named("_HYP_c")})),
              (std::vector<std::string>{"_HYP_c", "_PLT_c"}));
}

TEST(ProofTheories, KeepOnlyProofTheoriesOfASavedList) {
    const TheoryStack saved{named("_PLT_c"), named("_HYP_c"), rootTheory(), named("Logic")};
    EXPECT_EQ(names(keepProofTheories(saved)), (std::vector<std::string>{"_PLT_c", "_HYP_c"}));
    // _ROOT is chosen over Logic because it comes first in the list among the ordinary names.
    EXPECT_EQ(firstOrdinaryTheory(saved)->thryName, "_ROOT");
    // A stack made up of proof theories alone has no ordinary theory, and the result is an empty
    // optional.
    EXPECT_FALSE(firstOrdinaryTheory(TheoryStack{named("_PLT_c")}));
}

// Theories move one at a time from the front of the reserve stack to the top of the Main stack,
// until nothing the proof needs is missing or the reserve is used up. The input space is left
// alone and the outcome is returned in r.space.
TEST(SetProofTheories, Cases) {
    LifecycleGui g;
    const Proof p = proofOf("T", "c", g.pred("A"));
    {  // T on the Main stack, citing nothing: nothing moves.
        // The space goes in with its flag set to true and comes back false: the result tells
        // whether this call moved a theory, not what the flag held before.
        const ProofTheories r = setProofTheories(p, TheorySpace{TheoryStack{named("T"), rootTheory()}, {}, true});
        EXPECT_TRUE(r.allPresent);
        EXPECT_EQ(r.missing.size(), 0u);
        EXPECT_FALSE(r.space.stkModified);
        EXPECT_EQ(names(r.space.mainStack), (std::vector<std::string>{"T", "_ROOT"}));
    }
    {  // Reserve [A, B, T]: all three come over, order reversed.
        // Pushing A gives [A, _ROOT], then B gives [B, A, _ROOT], then T gives [T, B, A, _ROOT].
        // The search has to pass A and B to reach T, which is why they move too.
        const ProofTheories r = setProofTheories(
            p, TheorySpace{TheoryStack{rootTheory()}, TheoryStack{named("A"), named("B"), named("T")}, false});
        EXPECT_TRUE(r.allPresent);
        EXPECT_TRUE(r.space.stkModified);
        EXPECT_EQ(names(r.space.mainStack), (std::vector<std::string>{"T", "B", "A", "_ROOT"}));
        EXPECT_EQ(r.space.reserveStack.size(), 0u);
    }
    {  // T nowhere: A moves anyway, T reported missing.
        // The whole reserve is tried before T is given up, and theories moved on the way are not
        // put back.
        const ProofTheories r =
            setProofTheories(p, TheorySpace{TheoryStack{rootTheory()}, TheoryStack{named("A")}, false});
        EXPECT_FALSE(r.allPresent);
        EXPECT_EQ(r.missing, List<std::string>{"T"});
        EXPECT_TRUE(r.space.stkModified);
        EXPECT_EQ(names(r.space.mainStack), (std::vector<std::string>{"A", "_ROOT"}));
    }
    {  // Stops as soon as nothing is missing: C stays in reserve.
        // T comes off first and leaves nothing missing, so the loop ends before C is looked at.
        const ProofTheories r = setProofTheories(
            p, TheorySpace{TheoryStack{rootTheory()}, TheoryStack{named("T"), named("C")}, false});
        EXPECT_EQ(names(r.space.reserveStack), (std::vector<std::string>{"C"}));
    }
}

TEST(Lifecycle, StartProofStoresAndShowsTheProof) {
    LifecycleGui g;
    // The proof's own theory has to be on the stack before startProof is called; makePLT puts it
    // on top of the two theories the fixture provides.
    makePLT(g.cell, "c1");
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"_PLT_c1", "Logic", "_ROOT"}));
    startProof(g.cell, "Logic", "c1", g.pred("A == A"), SideCond(SideCond::SCtrue{}));
    const std::optional<Proof> p = getCurrprf(g.cell);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->thname, "Logic");
    EXPECT_EQ(p->pname, "c1");
    // The prover is not an argument of startProof. It is the user name the fixture gave the cell's
    // workspace.
    EXPECT_EQ(p->prover, "tester");
    EXPECT_FALSE(p->done);
    EXPECT_TRUE(std::holds_alternative<Strategy::NoStrategy>(p->plan.alt));
    EXPECT_EQ(g.proofFrame->title, "Proof of Logic$c1");
    EXPECT_TRUE(g.proofFrame->shown);
    EXPECT_EQ(g.proofStatus->text, "Proof of 'Logic$c1' started");
    // The title is set before the frame is shown, so the window does not appear under an old
    // title.
    EXPECT_LT(g.at("proof.title Proof of Logic$c1"), g.at("proof.show"));
    EXPECT_LT(g.at("proof.refresh"), g.at("top.refresh"));
}

TEST(Lifecycle, AbandonAsksAndDropsTheProofTheories) {
    LifecycleGui g;
    makePLT(g.cell, "c1");
    startProof(g.cell, "Logic", "c1", g.pred("A == A"), SideCond(SideCond::SCtrue{}));

    g.dialogs->answer(DialogAnswer::no());
    abandonProof(g.cell);
    EXPECT_TRUE(getCurrprf(g.cell));
    // Refusing leaves all three theories in place, so the proof can go on as before.
    EXPECT_EQ(g.mainNames().size(), 3u);

    g.dialogs->answer(DialogAnswer::yes());
    abandonProof(g.cell);
    EXPECT_FALSE(getCurrprf(g.cell));
    EXPECT_FALSE(g.proofFrame->shown);
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"Logic", "_ROOT"}));
    // This inspects the first question, the one answered with no. Its default is no, so a careless
    // confirmation does not throw the proof away.
    const auto& q = std::get<YesNoRequest>(g.dialogs->calls[0].request);
    EXPECT_EQ(q.caption, "Abandon Proof");
    EXPECT_EQ(q.message, "Are you sure you want to abandon ?");
    EXPECT_FALSE(q.defaultYes);

    // With no proof it does nothing (no question asked).
    abandonProof(g.cell);
    // Two questions came from the two calls made while a proof was active; the third call added
    // none.
    EXPECT_EQ(g.dialogs->calls.size(), 2u);
    EXPECT_TRUE(g.dialogs->done());
}

// The main window's word on the unfinished proof follows the proof as it
// begins and ends; a window on the proof's own theory closes with it.
TEST(Lifecycle, TheMainWindowAndTheTheoryWindowsFollowTheProof) {
    LifecycleGui g;
    // The last argument names the phrase within the text that describes the proof. Starting a
    // proof removes that phrase and the comma before it, leaving the text to end in "|ok".
    noteWithProofState(g.cell, "Welcome, tester, to P, Theories loaded : |ok, no active proof", "no active proof");
    makePLT(g.cell, "c1");
    startProof(g.cell, "Logic", "c1", g.pred("A == A"), SideCond(SideCond::SCtrue{}));
    EXPECT_EQ(g.status->text, "Welcome, tester, to P, Theories loaded : |ok");

    // The note is set again with a different phrase, to show that abandoning removes whichever
    // phrase was registered and not one fixed wording.
    noteWithProofState(g.cell, "Filespace 'A' - Theories loaded : |ok, Active Proof Loaded", "Active Proof Loaded");
    auto plt = FakeWindow::frame("plt-window", g.log);
    auto logic = FakeWindow::frame("logic-window", g.log);
    // Windows are kept in a trie keyed by theory name. Only the entry for the proof's own theory
    // may disappear; Logic's window stays open and has its title renewed.
    setThryFrames(g.cell, tupdate("Logic", TW{logic->handle(), {}, {}},
                                  tupdate("_PLT_c1", TW{plt->handle(), {}, {}}, Trie<TW>{})));
    g.dialogs->answer(DialogAnswer::yes());
    abandonProof(g.cell);
    EXPECT_EQ(g.status->text, "Filespace 'A' - Theories loaded : |ok");
    EXPECT_TRUE(g.logged("plt-window.close"));
    EXPECT_FALSE(g.logged("logic-window.close"));
    EXPECT_EQ(logic->title, "Theory 'Logic$" + std::to_string(logicProofContext().thrySeqNo) + "'");
    // The entry has to go along with the window, or the trie would keep a handle to a closed
    // frame.
    EXPECT_FALSE(tlookup(getThryFrames(g.cell), std::string("_PLT_c1")));
}

TEST(FocusRewrites, NoFocusOrFocusBelowTheTopChangesNothing) {
    LifecycleGui g;
    const Pred all = g.pred("forall x @ P");
    EXPECT_EQ(stripPred(all), all);  // no focus at all
    const Pred focusedTop = setPFocus(all);
    // The stripped result still carries a focus mark, which the freshly parsed P does not, so the
    // mark is cleared before comparing.
    EXPECT_EQ(clearPFocus(stripPred(focusedTop)), g.pred("P"));
    // Focus on the quantifier below the top of a conjunction.
    const Pred conj = setPFocus(g.pred("Q /\\ (forall x @ P)"));
    // Moves the focus to the second conjunct, the quantifier. The flag tells whether the move was
    // possible and must hold for the next check to mean anything.
    const auto [moved, down] = downPFocus(2, conj);
    ASSERT_TRUE(moved);
    EXPECT_EQ(stripPred(down), down);
    // The conjunction could be simplified to A, but without a focus simpPred has no place to work
    // and returns it unchanged.
    EXPECT_EQ(simpPred(g.pred("A /\\ TRUE")), g.pred("A /\\ TRUE"));
}

TEST(FocusRewrites, RedFocusReducesOnlyDefinedApplications) {
    LifecycleGui g;
    const MatchContext mctx = getMCtxt(g.cell);
    const SideCond sc(SideCond::SCtrue{});
    const Pred undefinedApp = setPFocus(Pred(Pred::Papp{Pred(Pred::Pvar{"Q"}), g.pred("A")}));
    EXPECT_EQ(redFocus(mctx, sc, List<Trie<Pred>>{}, undefinedApp), undefinedApp);
    // Same application, now with Q defined as B. The check asks that something changed, not what
    // the result looks like.
    Trie<Pred> defs = tupdate("Q", g.pred("B"), Trie<Pred>{});
    EXPECT_NE(redFocus(mctx, sc, List<Trie<Pred>>{defs}, undefinedApp), undefinedApp);
}

TEST(MatchHelpers, GetMatchAndFilters) {
    RankedMatch a{1, LawMatch{MatchType::LEqv, Binding{}, {}}, "a"};
    RankedMatch b{2, LawMatch{MatchType::TREqv, Binding{}, {}}, "b"};
    const List<RankedMatch> ms{a, b};
    // Match numbers start at 1, so with two matches both 0 and 3 fall outside and give an empty
    // result.
    EXPECT_FALSE(getMatch(0, ms));
    EXPECT_FALSE(getMatch(1, List<RankedMatch>{}));
    EXPECT_EQ(getMatch(2, ms)->law, "b");
    EXPECT_FALSE(getMatch(3, ms));
    EXPECT_TRUE(noTREqv(a));
    EXPECT_FALSE(noTREqv(b));
    EXPECT_TRUE(onlyTREqv(b));
    EXPECT_EQ(matchMenuSize, 20);
    EXPECT_EQ(proofFileName(), "_ACALAI.cruthu");
}

TEST(MatchHelpers, MkESubsReadsASubstitutionOrGivesTheEmptyOne) {
    LifecycleGui g;
    const TheoryStack s = getMstk(g.cell);
    const ESubst ok = mkESubs(s, "z//y");
    EXPECT_EQ(ok.vsubs.size(), 1u);
    // Empty, blank, unbalanced, half-finished and non-text input all give the empty substitution
    // instead of an error, so a caller cannot tell bad input from no input. The offending string
    // is printed on failure.
    for (const char* bad : {"", "   ", "))((", "x //", "\x01\xff"}) EXPECT_EQ(mkESubs(s, bad), ESubst{}) << bad;
}

}  // namespace
}  // namespace pel
