// Completion: the store path, theorem recording in its order, the options,
// saving the theory, laws made during a proof, and ending a play.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Focus.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofDisplay.h"
#include "gui/proof/ProofLifecycle.h"
#include "test_proof_lifecycle_fixture.h"
#include "theories/Proofs.h"

namespace pel {
namespace {

using testing::LifecycleGui;
namespace fs = std::filesystem;

// Drives proofs to their end and checks what remains in the cell, in the shared log and on disk. A
// goal of TRUE under reduction is complete as soon as setAndCheckProofState looks at it; that call
// then announces success, drops the proof theories, hides the window and records the theorem in
// the theory beneath. Two options decide whether the theorem also becomes a law and whether the
// theory is saved to a .teoric file. The later tests run saving, law recording and repainting by
// themselves, then cover play, where endPlay turns an open-ended derivation into a named theorem.
// Dialog answers must be queued before the call that opens the dialog.
const SideCond kTrue{SideCond::SCtrue{}};

// The theory is taken by value, so the caller's original is untouched. tupdate returns a new trie,
// which has to be assigned back to take effect.
Theory withConjecture(Theory t, const std::string& n, const Pred& p) {
    t.conjectures = tupdate(n, Law{p, kTrue}, t.conjectures);
    return t;
}

// A proof of conjecture n of theory th, goal TRUE, under Reduce: complete as
// soon as it is checked.
Proof trivialProof(const LifecycleGui& g, const std::string& th, const std::string& n) {
    Proof p{th, n, Pred(Pred::TRUE{}), kTrue, Strategy{Strategy::NoStrategy{}}, false, "tester"};
    // The strategy is set through setStrategy, not written into the record, because it is worked
    // out from the goal and the theories on the stack.
    return setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first;
}

// Gives each test a fresh cell with a proof of c1 under way. T holds the conjecture and lies
// between the proof's own theory and the root, so it is the theory that must receive the theorem.
struct ProofCompletion : ::testing::Test {
    LifecycleGui g;
    void SetUp() override {
        setMstk(g.cell, TheoryStack{newPLT("c1"), withConjecture(nmdNullPrfCtxt("T"), "c1", Pred(Pred::TRUE{})),
                                    rootTheory()});
        startProof(g.cell, "T", "c1", Pred(Pred::TRUE{}), kTrue);
        // Starting the proof also logs refreshes. They are cleared because at() finds the first
        // matching line, which would otherwise come from the start and not from the completion.
        g.log->clear();
    }
    // Index 0 is the top of the stack. Once the proof theories are gone that is T, so call this
    // after completion.
    Theory top() const { return getMstk(g.cell)[0]; }
};

TEST_F(ProofCompletion, BothOptionsOnRecordsSavesAndPromotes) {
    // Answers the "Success !" box. Both options are on in a new cell, so nothing needs setting
    // here.
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    // While "Success !" is up, the goal panel still paints the completed proof.
    std::string goalAtSuccess;
    // Runs while the box is open, the one moment when the panel's text can be sampled: after the
    // call the proof has left the cell. Had it been cleared too early, getCurrprfOrDummy would
    // supply the dummy and its name would appear in the text.
    g.dialogs->onCall = [&](const DialogCall& call) {
        if (call.caption == "Success !") goalAtSuccess = goalPanelText(getVb(g.cell), getCurrprfOrDummy(g.cell));
    };
    setAndCheckProofState(g.cell, trivialProof(g, "T", "c1"), List<RankedMatch>{});
    EXPECT_NE(goalAtSuccess.find("'c1'"), std::string::npos) << goalAtSuccess;
    EXPECT_EQ(goalAtSuccess.find("-dummy-"), std::string::npos) << goalAtSuccess;

    EXPECT_FALSE(getCurrprf(g.cell));
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"T", "_ROOT"}));
    // Order: cheer, goal repaint, "Success !", Theories pane, hide, law.
    const long proven = g.at("proofStatus.text Conjecture 'c1' has been proven!");
    // at() gives -1 for a line that is not in the log, which would satisfy a less-than check. With
    // this one known to be 0 or more, every later position in the chain must be a real one as
    // well.
    ASSERT_GE(proven, 0);
    EXPECT_LT(proven, g.at("goal.refresh"));
    EXPECT_LT(g.at("goal.refresh"), g.at("dialog Info Success !"));
    EXPECT_LT(g.at("dialog Info Success !"), g.at("top.refresh"));
    EXPECT_LT(g.at("top.refresh"), g.at("proof.hide"));
    EXPECT_LT(g.at("proof.hide"), g.at("proofStatus.text Theorem 'c1' added to laws"));
    const auto& info = std::get<MessageRequest>(g.dialogs->calls.back().request);
    EXPECT_EQ(info.message, "Proof Complete !\nConjecture now a Theorem");
    ASSERT_EQ(g.sound->played.size(), 1u);
    EXPECT_NE(g.sound->played[0].find("cheer"), std::string::npos);

    const Theory t = top();
    // The entry moves: it is found among the theorems and is gone from the conjectures, and the
    // new law stands first in the list.
    EXPECT_TRUE(tlookup(t.theorems, "c1"));
    EXPECT_FALSE(tlookup(t.conjectures, "c1"));
    ASSERT_GE(t.laws.size(), 1u);
    EXPECT_EQ(t.laws[0].first, "c1");
    EXPECT_EQ(t.modified, ModLevel::Transient);  // no modification mark
    EXPECT_EQ(t.thrySeqNo, 1);                   // the law raised the version
    EXPECT_TRUE(fs::exists(g.dir / "T.teoric"));
    EXPECT_FALSE(fs::is_empty(g.dir / "History"));
}

TEST_F(ProofCompletion, BothOptionsOffLeavesTheTheoryModified) {
    // With both options off the theorem is still recorded, but no law is made and no file is
    // written.
    setAPT(g.cell, false);
    setAST(g.cell, false);
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    setAndCheckProofState(g.cell, trivialProof(g, "T", "c1"), List<RankedMatch>{});
    const Theory t = top();
    EXPECT_TRUE(tlookup(t.theorems, "c1"));
    EXPECT_EQ(t.laws.size(), 0u);
    // The theorem is not on disk yet, so the theory keeps a modification mark.
    EXPECT_EQ(t.modified, ModLevel::Log);
    EXPECT_FALSE(fs::exists(g.dir / "T.teoric"));
    // This remains the last status text, since the message about an added law never follows.
    EXPECT_EQ(g.proofStatus->text, "Conjecture 'c1' has been proven!");
}

TEST_F(ProofCompletion, IncompleteProofIsOnlyStored) {
    Proof p = trivialProof(g, "T", "c1");
    // FALSE does not reduce to TRUE, so the check finds the proof unfinished.
    p.goal = Pred(Pred::FALSE{});
    // The strategy must be set again, because the one from trivialProof was made for the goal
    // TRUE.
    p = setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first;
    const List<RankedMatch> ms{RankedMatch{0, LawMatch{}, "x"}};
    setAndCheckProofState(g.cell, p, ms);
    ASSERT_TRUE(getCurrprf(g.cell));
    EXPECT_FALSE(getCurrprf(g.cell)->done);
    EXPECT_EQ(getMatches(g.cell), ms);
    // Storing an unfinished proof touches no window, status field or dialog; proof and matches
    // just replace what the cell held.
    EXPECT_TRUE(g.log->lines.empty());
}

TEST(CompletionRoot, ARootConjectureEndsInTheRootTheory) {
    LifecycleGui g;
    // The root theory itself owns the conjecture. It must survive the removal of proof theories
    // and then take the theorem, the law and the save like any other theory.
    Theory root = withConjecture(rootTheory(), "r1", Pred(Pred::TRUE{}));
    setMstk(g.cell, TheoryStack{root});
    makePLT(g.cell, "r1");
    startProof(g.cell, "_ROOT", "r1", Pred(Pred::TRUE{}), kTrue);
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    setAndCheckProofState(g.cell, trivialProof(g, "_ROOT", "r1"), List<RankedMatch>{});

    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"_ROOT"}));
    const Theory t = getMstk(g.cell)[0];
    EXPECT_TRUE(tlookup(t.theorems, "r1"));
    EXPECT_FALSE(tlookup(t.conjectures, "r1"));
    EXPECT_EQ(t.laws[0].first, "r1");
    EXPECT_TRUE(fs::exists(g.dir / "_ROOT.teoric"));
}

TEST(CompletionRoot, WithNoTheoryBelowTheProofTheoriesNothingIsRecorded) {
    LifecycleGui g;
    // Once the proof theory is dropped the stack is empty, so there is no theory to record in.
    setMstk(g.cell, TheoryStack{newPLT("c")});
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    ::testing::internal::CaptureStdout();
    setTheorem(g.cell, "c", trivialProof(g, "T", "c"));
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The complaint goes to standard output, hence the capture. The rest of the ending still
    // happens: the proof is cleared and the window hidden.
    EXPECT_NE(out.find("MAIN STACK IS EMPTY"), std::string::npos);
    EXPECT_EQ(getMstk(g.cell).size(), 0u);
    EXPECT_FALSE(getCurrprf(g.cell));
    EXPECT_TRUE(g.logged("proof.hide"));
}

TEST(SaveTopTheory, AFailedArchiveAlertsAndKeepsTheTheoryModified) {
    LifecycleGui g;
    FileState f = getFileState(g.cell);
    // Points the file space at a folder that was never created, which makes the write fail.
    f.currentFileSpace.dir = (g.dir / "no-such-folder").string();
    setFileState(g.cell, f);
    Theory t = nmdNullPrfCtxt("T");
    t.modified = ModLevel::Log;
    setMstk(g.cell, TheoryStack{t, rootTheory()});
    saveTopTheory(g.cell);
    // The mark must outlive a failed save, or the unsaved change would no longer be noticed.
    EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Log);
    EXPECT_NE(g.proofStatus->text.find("no-such-folder"), std::string::npos) << g.proofStatus->text;
    EXPECT_EQ(g.sound->played.size(), 1u);  // the alert cue

    g.log->clear();
    // The lambda changes the folder in a copy of f and leaves the other settings as they were, so
    // the retry differs in the folder alone.
    setFileState(g.cell, [&] { FileState ok = f; ok.currentFileSpace.dir = g.dir.string(); return ok; }());
    saveTopTheory(g.cell);
    EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Transient);
    EXPECT_TRUE(g.logged("top.refresh"));
}

TEST(SaveTopTheory, NoFileSpaceFolderWritesNothingAnywhere) {
    LifecycleGui g;
    FileState f = getFileState(g.cell);
    f.currentFileSpace.dir = "";
    setFileState(g.cell, f);
    Theory t = nmdNullPrfCtxt("NoFolderT");
    t.modified = ModLevel::Log;
    setMstk(g.cell, TheoryStack{t, rootTheory()});
    saveTopTheory(g.cell);
    EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Log);
    EXPECT_EQ(g.proofStatus->text, "Theory 'NoFolderT' not archived: no file space folder");
    // Looks in the working directory, where a bare file name would end up.
    EXPECT_FALSE(std::filesystem::exists("NoFolderT.teoric"));
}

TEST(RecordLaw, LandsInTheFirstOrdinaryTheory) {
    LifecycleGui g;
    // Two proof theories lie above T, so the law has to pass index 0 and 1 and land at index 2,
    // not in the root below.
    setMstk(g.cell, TheoryStack{newPLT("c"), nmdNullPrfCtxt("_HYP_c"), nmdNullPrfCtxt("T"), rootTheory()});
    recordLaw(g.cell, "L", Pred(Pred::TRUE{}), kTrue);
    const TheoryStack s = getMstk(g.cell);
    EXPECT_EQ(s[0].laws.size(), 0u);
    EXPECT_EQ(s[1].laws.size(), 0u);
    ASSERT_EQ(s[2].laws.size(), 1u);
    EXPECT_EQ(s[2].laws[0].first, "L");
    EXPECT_EQ(s[2].modified, ModLevel::Upgrade);
    EXPECT_EQ(g.proofStatus->text, "Theorem 'L' added to laws");
}

TEST(RepaintTheory, OnlyAnOpenWindowIsRepainted) {
    LifecycleGui g;
    auto tw = FakeWindow::frame("twLogic", g.log);
    setThryFrames(g.cell, tupdate("Logic", TW{tw->handle(), {}, {}}, Trie<TW>{}));
    // Sets has no window in the trie, so the call has no effect. The top theory, Logic, has one
    // and gets exactly one refresh.
    repaintNamedTheory(g.cell, "Sets");
    EXPECT_TRUE(g.log->lines.empty());
    repaintTopTheory(g.cell);
    EXPECT_EQ(g.log->lines, (std::vector<std::string>{"twLogic.refresh"}));
}

// ---- Play endings -------------------------------------------------------------------------

Proof playProof(const LifecycleGui& g, const Pred& left, const Pred& reached) {
    // A play goal is an equivalence whose right side is the placeholder variable "_". Working left
    // to right starts from the left side, and setProofPred then puts the proof at the predicate
    // supposedly reached.
    Proof p{"Logic", "Playtime", Pred(Pred::Eqv{left, Pred(Pred::Pvar{"_"})}), kTrue,
            Strategy{Strategy::NoStrategy{}}, false, "tester"};
    p = setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSL2R{}}, p).first;
    return setProofPred(reached, p);
}

TEST(PlayEnding, Cases) {
    LifecycleGui g;
    const Pred a = g.pred("A /\\ B");
    {
        const auto [ok, t] = playEnding({}, playProof(g, a, setPFocus(Pred(Pred::TRUE{}))));
        ASSERT_TRUE(ok);
        EXPECT_EQ(t.goal, a);
        EXPECT_TRUE(t.done);
        EXPECT_EQ(t.pname, "");
    }
    {  // Focus on a TRUE part of a larger predicate: the whole is the result.
        const Pred reached = downPFocus(2, setPFocus(g.pred("B /\\ TRUE"))).second;
        const auto [ok, t] = playEnding({}, playProof(g, a, reached));
        ASSERT_TRUE(ok);
        EXPECT_EQ(t.goal, Pred(Pred::Eqv{a, g.pred("B /\\ TRUE")}));
    }
    {  // Not a play goal, or not left to right.
        Proof p = playProof(g, a, setPFocus(a));
        // The goal loses its placeholder here, while the second proof keeps it and loses its
        // strategy. Either lack is enough for a refusal.
        p.goal = a;
        EXPECT_FALSE(playEnding({}, p).first);
        Proof q = playProof(g, a, setPFocus(a));
        q.plan = Strategy{Strategy::NoStrategy{}};
        EXPECT_FALSE(playEnding({}, q).first);
    }
}

TEST(EndPlay, RefusalsAndTheTheorem) {
    LifecycleGui g;
    endPlay(g.cell);  // no proof: nothing
    EXPECT_TRUE(g.log->lines.empty());

    const Pred a = g.pred("A /\\ B");
    setCurrprf(g.cell, Proof{"Logic", "c", a, kTrue, Strategy{Strategy::NoStrategy{}}, false, "t"});
    // An ordinary proof is refused before any name is asked for, so no dialog answer is needed.
    endPlay(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Play-ending not possible for this proof.");

    setMstk(g.cell, TheoryStack{newPLT("Playtime"), logicProofContext(), rootTheory()});
    setCurrprf(g.cell, playProof(g, a, setPFocus(g.pred("B"))));
    // An empty name stops the ending but keeps the proof, so the user can try again.
    g.dialogs->answer(DialogAnswer::entered(""));
    endPlay(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Play-ending requires a theorem name");
    EXPECT_TRUE(getCurrprf(g.cell));

    // Turns off one option; the law is still made, as the last checks on the theory show.
    setAST(g.cell, false);
    g.dialogs->answer(DialogAnswer::entered("ab"));
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    endPlay(g.cell);
    // Searched for in the log, because a later message may have replaced it in the status field.
    EXPECT_TRUE(g.logged("proofStatus.text Play ended as theorem : ab"));
    EXPECT_FALSE(getCurrprf(g.cell));
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"Logic", "_ROOT"}));
    const std::optional<Proof> thm = tlookup(getMstk(g.cell)[0].theorems, "ab");
    ASSERT_TRUE(thm);
    // The placeholder has been filled with the predicate reached, B, and the focus mark is gone.
    EXPECT_EQ(thm->goal, Pred(Pred::Eqv{a, g.pred("B")}));
    EXPECT_EQ(getMstk(g.cell)[0].laws[0].first, "ab");
    // Index 1 is the second name prompt; index 0 was the one answered with an empty name.
    const auto& q = std::get<TextRequest>(g.dialogs->calls[1].request);
    EXPECT_EQ(q.caption, "Theorem Name : ");
    EXPECT_EQ(q.message, "End Play");
}

}  // namespace
}  // namespace pel
