// Proof files: the unfinished-proof file across a restart, the proof
// import, proof scripts and proof files, and their failures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/Focus.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofFiles.h"
#include "gui/proof/ProofLifecycle.h"
#include "latex/export/PrettyProof.h"
#include "persist/Reader.h"
#include "syntax/Print.h"
#include "persist/Writers.h"
#include "test_proof_lifecycle_fixture.h"
#include "theories/Proofs.h"

namespace pel {
namespace {

using testing::LifecycleGui;
namespace fs = std::filesystem;

// The trivial side condition, given to the proofs and laws that the tests below build by hand.
const SideCond kTrue{SideCond::SCtrue{}};

// Names are listed from the front of the stack, so a comparison with an expected list checks the
// order of the theories as well as their presence.
std::vector<std::string> names(const TheoryStack& s) {
    std::vector<std::string> out;
    for (const Theory& t : s) out.push_back(t.thryName);
    return out;
}

// One recorded step: the focused part of the current predicate rewritten by
// f, justified as a simplification.
Proof step(const Proof& p, const std::function<Pred(const Pred&)>& f) {
    // The new predicate is made from the current one with its focus marks, and the path recorded
    // below is read from the result. So f must leave the focus at the part the step is meant to
    // rewrite.
    const Pred next = f(currProofPred(p));
    return addProofStep(next, Justification{ProofRel::EQV, getPFocusPath(next), Inference{Inference::ISimplify{}}, {}},
                        p);
}

// A proof of c1 in Logic, goal (A \/ FALSE) /\ TRUE == A, left to right.
Proof c1Proof(LifecycleGui& g) {
    // The proof is first made with no strategy, and setStrategy then replaces that with the chosen
    // one. No step is recorded yet.
    Proof p{"Logic", "c1", g.pred("(A \\/ FALSE) /\\ TRUE == A"), kTrue, Strategy{Strategy::NoStrategy{}}, false,
            "tester"};
    // The strategy is set up against the main stack that g holds at this moment, so a test that
    // needs another stack has to install it before calling. Only the proof of the returned pair is
    // kept.
    return setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSL2R{}}, p).first;
}

// The cases go from no file, through an empty and an unreadable one, to a good bundle and one
// whose theory is missing. Each load gets the same workspace w, so no case depends on what an
// earlier load returned.
TEST(ActiveProof, TheFiveMessages) {
    LifecycleGui g;
    const Workspace w = g.cell.peek().workspace;
    const std::string dir = g.dir.string();
    EXPECT_EQ(loadActiveProof(dir, w).second, "no active proof found");
    // An empty folder name gives the same answer as a folder without the file.
    EXPECT_EQ(loadActiveProof("", w).second, "no active proof found");

    // The result of a save is the text of a failure, so an empty optional means that the file was
    // written.
    ASSERT_FALSE(saveActiveProof(g.cell));  // no proof: an empty file
    EXPECT_EQ(fs::file_size(g.dir / "_ACALAI.cruthu"), 0u);
    // An empty file means that there was no proof when it was saved, and its message differs from
    // that of an absent file by the missing word "found".
    EXPECT_EQ(loadActiveProof(dir, w).second, "no active proof");

    // The second literal is split because a hex escape takes in all hex digits that follow it, and
    // the "E" would be read as one.
    for (const std::string bad : {"v 2.2\n^junk\n", "\x7f" "ELF\x01\x02", "v 2.2\n^c\n!PX\n."}) {
        writeTestFile(g.dir / "_ACALAI.cruthu", bad);
        const auto [ws, msg] = loadActiveProof(dir, w);
        // A search with rfind from position 0 can match at the start alone, so this tests the
        // prefix. The rest of the message depends on what the reader found wrong.
        EXPECT_EQ(msg.rfind("No active proof: ", 0), 0u) << msg;
        EXPECT_FALSE(ws.currProof);
        // A failed load hands back the stacks it was given, so the caller can adopt the returned
        // workspace whatever the outcome.
        EXPECT_EQ(names(ws.theories.mainStack), names(w.theories.mainStack));
    }

    const Proof p = c1Proof(g);
    // The bundle holds the theory "_PLT_c1" alone. Logic and _ROOT, expected in the stack below,
    // have to be joined to it by the load.
    writeTestFile(g.dir / "_ACALAI.cruthu", dumpPLT(ProofBundle{p, TheoryStack{newPLT("c1")}}));
    {
        const auto [ws, msg] = loadActiveProof(dir, w);
        EXPECT_EQ(msg, "Active Proof Loaded");
        ASSERT_TRUE(ws.currProof);
        EXPECT_EQ(names(ws.theories.mainStack), (std::vector<std::string>{"_PLT_c1", "Logic", "_ROOT"}));
    }
    // The copy differs from p in its theory name alone. Neither the bundle nor the workspace has a
    // theory "Sets", so the load must refuse it and name it in the message.
    Proof elsewhere = p;
    elsewhere.thname = "Sets";
    writeTestFile(g.dir / "_ACALAI.cruthu", dumpPLT(ProofBundle{elsewhere, TheoryStack{newPLT("c1")}}));
    {  // Refused: a copy is kept beside the file, which the next save writes anew.
        const auto [ws, msg] = loadActiveProof(dir, w);
        EXPECT_EQ(msg, "Active proof not restored, missing theories : Sets (kept in " +
                           (g.dir / "_ACALAI-kept.cruthu").string() + ")");
        EXPECT_FALSE(ws.currProof);
        EXPECT_EQ(names(ws.theories.mainStack), names(w.theories.mainStack));
        // The kept copy must match the refused file byte for byte, as the next save replaces the
        // original.
        EXPECT_EQ(readTestFile(g.dir / "_ACALAI-kept.cruthu"),
                  dumpPLT(ProofBundle{elsewhere, TheoryStack{newPLT("c1")}}));
    }
    // The file is never changed by reading it.
    EXPECT_EQ(readTestFile(g.dir / "_ACALAI.cruthu"),
              dumpPLT(ProofBundle{elsewhere, TheoryStack{newPLT("c1")}}));
}

TEST(ActiveProof, AFolderOrAPipeIsNoFileAndIsNeverWaitedOn) {
    LifecycleGui g;
    const Workspace w = g.cell.peek().workspace;
    fs::create_directories(g.dir / "_ACALAI.cruthu");
    EXPECT_EQ(loadActiveProof(g.dir.string(), w).second, "no active proof found");
    // The folder has to go first, because mkfifo fails on a path that already exists.
    fs::remove(g.dir / "_ACALAI.cruthu");
    // Opening a pipe for reading blocks until some process opens it for writing, and none does
    // here. A load that opened it without first looking at the kind of file would hang the test.
    ASSERT_EQ(::mkfifo((g.dir / "_ACALAI.cruthu").c_str(), 0600), 0);
    EXPECT_EQ(loadActiveProof(g.dir.string(), w).second, "no active proof found");
}

// The proof passes through three workspaces: it is saved from g, loaded into a fresh one, and
// finished in h with the loaded workspace.
TEST(ActiveProof, SurvivesARestart) {
    LifecycleGui g;
    makePLT(g.cell, "c1");
    startProof(g.cell, "Logic", "c1", g.pred("(A \\/ FALSE) /\\ TRUE == A"), kTrue);
    // This proof, with its strategy and two steps, takes the place of the one just started when
    // setAndCheckProofState stores it.
    Proof p = c1Proof(g);
    p = step(p, [](const Pred& q) { return bndrSplitPred(q); });
    p = step(p, [](const Pred& q) { return stripPred(q); });
    setAndCheckProofState(g.cell, p, List<RankedMatch>{});
    // Two steps must not complete the proof. A completed one is cleared from the workspace, as the
    // end of this test shows, and there would be nothing left to save.
    ASSERT_TRUE(getCurrprf(g.cell)) << predText(currProofPred(p));
    ASSERT_FALSE(saveActiveProof(g.cell));
    EXPECT_TRUE(fs::exists(g.dir / "_ACALAI.cruthu"));

    // A fresh workspace: root on Main, Logic on the Reserve stack.
    Workspace fresh = rootWS("tester");
    // Logic is in reserve, so the load has to bring it to the main stack, between "_PLT_c1" and
    // "_ROOT". That changes the stacks, which is why stkModified is expected to be set.
    fresh.theories.reserveStack = TheoryStack{logicProofContext()};
    const auto [ws, msg] = loadActiveProof(g.dir.string(), fresh);
    EXPECT_EQ(msg, "Active Proof Loaded");
    EXPECT_EQ(names(ws.theories.mainStack), (std::vector<std::string>{"_PLT_c1", "Logic", "_ROOT"}));
    EXPECT_TRUE(ws.theories.stkModified);
    ASSERT_TRUE(ws.currProof);
    const Proof& back = *ws.currProof;
    EXPECT_EQ(back.goal, p.goal);
    EXPECT_EQ(proofLength(back), 2);
    // The current predicate is compared with the one the first workspace holds, so the steps must
    // come back with their results and not just in the right number.
    EXPECT_EQ(currProofPred(back), currProofPred(*getCurrprf(g.cell)));

    // The proof can be finished in the restored workspace.
    LifecycleGui h;
    setWS(h.cell, ws);
    // The answer is queued before the call that needs it: completing the proof shows an
    // information dialog.
    h.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    // The third step completes the proof, so the state check records the theorem and clears the
    // current proof.
    const Proof fin = step(back, [](const Pred& q) { return tdyPred(TidySpec::Tflt, q); });
    setAndCheckProofState(h.cell, fin, List<RankedMatch>{});
    EXPECT_FALSE(getCurrprf(h.cell)) << predText(currProofPred(fin));
    EXPECT_TRUE(tlookup(getMstk(h.cell)[0].theorems, "c1"));
    EXPECT_EQ(h.proofStatus->text, "Theorem 'c1' added to laws");
}

// The bundle carries a "_ROOT" of its own while the workspace already has one. The loaded stack
// must hold it once, at the bottom.
TEST(ActiveProof, AnOldFileHoldingTheRootTheoryDoesNotDuplicateIt) {
    LifecycleGui g;
    setMstk(g.cell, TheoryStack{rootTheory()});
    Proof p{"_ROOT", "r", Pred(Pred::FALSE{}), kTrue, Strategy{Strategy::NoStrategy{}}, false, "t"};
    writeTestFile(g.dir / "_ACALAI.cruthu", dumpPLT(ProofBundle{p, TheoryStack{newPLT("r"), rootTheory()}}));
    const auto [ws, msg] = loadActiveProof(g.dir.string(), g.cell.peek().workspace);
    EXPECT_EQ(msg, "Active Proof Loaded");
    EXPECT_EQ(names(ws.theories.mainStack), (std::vector<std::string>{"_PLT_r", "_ROOT"}));
}

// The first half reads a saved file back, and the second blocks the places a save could write to
// and expects the failure as text.
TEST(ActiveProof, SaveWritesTheProofTheoriesWithTheRecordsBelowAndReportsFailure) {
    LifecycleGui g;
    setMstk(g.cell, TheoryStack{newPLT("c"), rootTheory()});
    setCurrprf(g.cell, Proof{"_ROOT", "c", Pred(Pred::FALSE{}), kTrue, Strategy{Strategy::NoStrategy{}}, false, "t"});
    ASSERT_FALSE(saveActiveProof(g.cell));
    Loaded<ProofBundle> back = loadPLT(readTestFile(g.dir / "_ACALAI.cruthu").value_or(""));
    ASSERT_TRUE(back.v);
    // The root theory is written along with the proof's own theory, although a workspace normally
    // has it already.
    EXPECT_EQ(names(back.v->second), (std::vector<std::string>{"_PLT_c", "_ROOT"}));

    fs::create_directories(g.dir / "_ACALAI.cruthu.part~");  // the temporary file cannot be made
    // The file saved above is removed so that a folder can take its name. With both the temporary
    // name and the final name taken by folders, neither a write through a temporary file nor a
    // direct one can succeed.
    fs::remove(g.dir / "_ACALAI.cruthu");
    fs::create_directories(g.dir / "_ACALAI.cruthu");
    const std::optional<std::string> failed = saveActiveProof(g.cell);
    ASSERT_TRUE(failed);
    // The wording of the failure is left open, but it must name the file.
    EXPECT_NE(failed->find("_ACALAI.cruthu"), std::string::npos) << *failed;
}

// ---- Export and import ------------------------------------------------------------------------

struct ProofFileCmds : ::testing::Test {
    // The test framework makes a new fixture object for each test, so no stack, queued answer or
    // recorded call passes from one test to the next.
    LifecycleGui g;
    void SetUp() override {
        // From the front: the proof's own theory, its hypothesis theory, then Logic and the root
        // below them. The stack is installed before c1Proof runs, since that sets the strategy
        // against it.
        setMstk(g.cell, TheoryStack{newPLT("c1"), nmdNullPrfCtxt("_HYP_c1"), logicProofContext(), rootTheory()});
        setCurrprf(g.cell, c1Proof(g));
        // The data folder holds the style file of exported LaTeX, as shipped.
        fs::create_directories(g.dir / "data");
        fs::copy_file(shippedStyle(), g.dir / "data" / "pelmora-export.sty");
        // The file state is read, changed in one field and written back, which keeps its other
        // settings.
        FileState files = getFileState(g.cell);
        files.appUserDir = (g.dir / "data").string();
        setFileState(g.cell, files);
    }
    std::string path(const std::string& n) const { return (g.dir / n).string(); }
    // The shipped file is found from the test data folder, two levels up and then down into
    // gui/data.
    static fs::path shippedStyle() { return fs::path(PELMORA_TEST_DATA_DIR) / ".." / ".." / "gui" / "data" / "pelmora-export.sty"; }
};

TEST_F(ProofFileCmds, ExportHoldsTheProofsOwnTheoriesAndTheRecordsOfThoseBelow) {
    g.dialogs->answer(DialogAnswer::savePath(path("p.cruthu")));
    exportProof(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Proof exported to " + path("p.cruthu"));
    Loaded<ProofBundle> back = loadPLT(readTestFile(g.dir / "p.cruthu").value_or(""));
    ASSERT_TRUE(back.v);
    // Both proofs go through makeLive, so that they are compared in the same form.
    EXPECT_EQ(makeLive(back.v->first), makeLive(c1Proof(g)));
    EXPECT_EQ(names(back.v->second), (std::vector<std::string>{"_PLT_c1", "_HYP_c1", "Logic", "_ROOT"}));
    // Index 2 is Logic, which lies below the proof's own theories. It is exported as a record
    // only, without its theorems.
    EXPECT_TRUE(back.v->second[2].theorems.isNull());
    const auto& q = std::get<FileRequest>(g.dialogs->calls[0].request);
    EXPECT_EQ(q.message, "Export Proof");
    EXPECT_EQ(q.directory, g.dir.string());
    ASSERT_EQ(q.filters.size(), 2u);
    EXPECT_EQ(q.filters[0].description, " Proof Files");
    EXPECT_TRUE(q.overwritePrompt);

    // Neither the hypothesis theory nor Logic is on the stack now, although the proof names Logic
    // as its theory. The export must still succeed and write just the two that are there.
    setMstk(g.cell, TheoryStack{newPLT("c1"), rootTheory()});
    g.dialogs->answer(DialogAnswer::savePath(path("q.cruthu")));
    exportProof(g.cell);
    EXPECT_EQ(names(loadPLT(readTestFile(g.dir / "q.cruthu").value_or("")).v->second),
              (std::vector<std::string>{"_PLT_c1", "_ROOT"}));
}

TEST_F(ProofFileCmds, ExportCancelledOrFailing) {
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::FileSave));
    exportProof(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Proof export aborted: no file selected");

    // A folder at the chosen path makes the write fail. The message is checked up to the system's
    // reason, and the folder must still be there afterwards.
    fs::create_directories(g.dir / "adir");
    g.dialogs->answer(DialogAnswer::savePath(path("adir")));
    exportProof(g.cell);
    EXPECT_EQ(g.proofStatus->text.rfind("Unable to write " + path("adir") + ": ", 0), 0u) << g.proofStatus->text;
    EXPECT_TRUE(fs::is_directory(g.dir / "adir"));
}

TEST_F(ProofFileCmds, ScriptsAreWrittenAndFailuresReported) {
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::FileSave));
    writeCurrProof(g.cell);
    EXPECT_EQ(g.proofStatus->text, "no output file selected");

    g.dialogs->answer(DialogAnswer::savePath(path("s.txt")));
    writeCurrProof(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Proof of 'c1' written to " + path("s.txt"));
    const std::string script = readTestFile(g.dir / "s.txt").value_or("");
    // The proof has no steps, so the script is headed as incomplete, with the theory and the law
    // joined by "$".
    EXPECT_EQ(script.rfind("Incomplete Proof for 'Logic$c1'\n", 0), 0u) << script;
    // Call 0 was the cancelled dialog, so the request for the written script is call 1.
    const auto& q = std::get<FileRequest>(g.dialogs->calls[1].request);
    EXPECT_EQ(q.message, "Write Proof Script (ASCII Text)");
    EXPECT_TRUE(q.changeDir);
    EXPECT_EQ(q.filters[0].description, "ASCII Text");

    // A failing write keeps what stood there and shows no success.
    fs::create_directories(g.dir / "keep.tex");
    g.dialogs->answer(DialogAnswer::savePath(path("keep.tex")));
    outputLaTeXProof(g.cell, "c1", c1Proof(g), g.proofStatus->handle(), g.goalPane->handle());
    EXPECT_EQ(g.proofStatus->text.rfind("Unable to write ", 0), 0u) << g.proofStatus->text;
    EXPECT_TRUE(fs::is_directory(g.dir / "keep.tex"));
    // The style file is put beside a script only once that script has been written, so a failed
    // write leaves none behind.
    EXPECT_FALSE(fs::exists(g.dir / "pelmora-export.sty"));

    g.dialogs->answer(DialogAnswer::savePath(path("s.tex")));
    outputLaTeXProof(g.cell, "c1", c1Proof(g), g.proofStatus->handle(), g.goalPane->handle());
    EXPECT_EQ(g.proofStatus->text, "Proof of 'c1' written to " + path("s.tex"));
    EXPECT_NE(readTestFile(g.dir / "s.tex").value_or("").find("ppproof"), std::string::npos);
    // The style file comes from the data folder, where SetUp placed a copy of the shipped one, so
    // the two texts must be equal.
    EXPECT_EQ(readTestFile(g.dir / "pelmora-export.sty"), readTestFile(shippedStyle()));

    // Without a proof the command must stop before it asks for a file, as no answer is queued. The
    // message goes to the main window's status, not to that of the proof window.
    unsetCurrprf(g.cell);
    writeCurrProof(g.cell);
    EXPECT_EQ(g.status->text, "No current proof to write");
}

TEST_F(ProofFileCmds, LaTeXScriptKeepsAUsersStyleFileAndSaysWhenItHasNone) {
    fs::create_directories(g.dir / "mine");
    // This text differs from the shipped style file, so an overwrite by the export would show in
    // the comparison below.
    writeTestFile(g.dir / "mine" / "pelmora-export.sty", "% edited");
    g.dialogs->answer(DialogAnswer::savePath(path("mine/p.tex")));
    outputLaTeXProof(g.cell, "c1", c1Proof(g), g.proofStatus->handle(), g.goalPane->handle());
    EXPECT_EQ(g.proofStatus->text, "Proof of 'c1' written to " + path("mine/p.tex"));
    EXPECT_EQ(readTestFile(g.dir / "mine" / "pelmora-export.sty"), "% edited");

    // No shipped copy to take it from: the script is written, and the alert says why the style file is not.
    fs::remove(g.dir / "data" / "pelmora-export.sty");
    g.dialogs->answer(DialogAnswer::savePath(path("p.tex")));
    outputLaTeXProof(g.cell, "c1", c1Proof(g), g.proofStatus->handle(), g.goalPane->handle());
    EXPECT_EQ(g.proofStatus->text, "Proof of 'c1' written to " + path("p.tex") +
                                       ", but its style file is missing: cannot read '" + path("data/pelmora-export.sty") +
                                       "': No such file or directory");
    EXPECT_TRUE(fs::exists(g.dir / "p.tex"));
    EXPECT_FALSE(fs::exists(g.dir / "pelmora-export.sty"));
}

// One law is placed in the hypothesis theory and another in the proof's own theory, to tell which
// of the two tables reaches the printer.
TEST_F(ProofFileCmds, LaTeXScriptTakesTheLawsOfTheHypothesisTheoriesOnly) {
    Theory hyp = nmdNullPrfCtxt("_HYP_c1");
    hyp.laws = LawTable{NamedLaw{"c1.hyp.1", Law{g.pred("Hypo"), kTrue}}};
    Theory plt = newPLT("c1");
    plt.laws = LawTable{NamedLaw{"local.law", Law{g.pred("Loco"), kTrue}}};
    setMstk(g.cell, TheoryStack{plt, hyp, logicProofContext(), rootTheory()});
    g.dialogs->answer(DialogAnswer::savePath(path("h.tex")));
    outputLaTeXProof(g.cell, "c1", c1Proof(g), g.proofStatus->handle(), g.goalPane->handle());
    const std::string tex = readTestFile(g.dir / "h.tex").value_or("");
    // The expected text is printed from the hypothesis laws alone, with the same precedences and
    // layout. Comparing whole texts catches any effect of the other table.
    const std::string expected = pprint_proof(List<LawTable>{hyp.laws}, getPrec(g.cell), getLayout(g.cell),
                                              c1Proof(g));
    EXPECT_EQ(tex, expected);
}

TEST_F(ProofFileCmds, ImportRefusalsAndFailures) {
    // SetUp left a proof active, so this import is refused before any dialog opens.
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Cannot load proof while one is currently active");

    unsetCurrprf(g.cell);
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::FileOpen));
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Proof import aborted: no file selected");

    g.dialogs->answer(DialogAnswer::openPath(path("missing.cruthu")));
    importProof(g.cell);
    EXPECT_EQ(g.status->text.rfind("Proof import failed :", 0), 0u);
    EXPECT_NE(g.status->text.find("missing.cruthu"), std::string::npos);

    // A folder or a pipe is refused at once with the reader's message.
    fs::create_directories(g.dir / "adir.cruthu");
    g.dialogs->answer(DialogAnswer::openPath(path("adir.cruthu")));
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Proof import failed :cannot read '" + path("adir.cruthu") + "': Is a directory");
    ASSERT_EQ(::mkfifo((g.dir / "pipe.cruthu").c_str(), 0600), 0);
    g.dialogs->answer(DialogAnswer::openPath(path("pipe.cruthu")));
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Proof import failed :cannot read '" + path("pipe.cruthu") + "': not a regular file");

    // This file can be read, so the failure comes from its content, which does not load as a proof
    // bundle. No current proof may be left behind.
    writeTestFile(g.dir / "law.dlithe", "v 2.2\n^x\n!PV\n.");
    g.dialogs->answer(DialogAnswer::openPath(path("law.dlithe")));
    importProof(g.cell);
    EXPECT_EQ(g.status->text.rfind("Proof import failed :", 0), 0u);
    EXPECT_FALSE(getCurrprf(g.cell));
    // The refused import asked nothing and the cancelled one is call 0, so call 1 is the request
    // that chose the missing file.
    const auto& q = std::get<FileRequest>(g.dialogs->calls[1].request);
    EXPECT_FALSE(q.changeDir);
    EXPECT_TRUE(q.readOnly);
}

TEST_F(ProofFileCmds, ImportBringsTheTheoriesAndShowsTheWindow) {
    // The proof is made while the stack of SetUp is still in place, before the theories are
    // replaced below.
    const Proof p = c1Proof(g);
    writeTestFile(g.dir / "p.cruthu", dumpPLT(ProofBundle{p, TheoryStack{newPLT("c1"), rootTheory()}}));
    unsetCurrprf(g.cell);
    // Only the root is on the main stack and Logic is in reserve. The file brings "_PLT_c1" and a
    // second root, so the import must add the first, fetch Logic and keep one "_ROOT".
    setTheories(g.cell, TheorySpace{TheoryStack{rootTheory()}, TheoryStack{logicProofContext()}, false});
    g.dialogs->answer(DialogAnswer::openPath(path("p.cruthu")));
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Proof imported from " + path("p.cruthu"));
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"_PLT_c1", "Logic", "_ROOT"}));
    EXPECT_TRUE(getStkMod(g.cell));
    EXPECT_TRUE(getCurrprf(g.cell));
    EXPECT_TRUE(g.proofFrame->shown);
    EXPECT_EQ(g.proofFrame->title, "Proof of Logic$c1");
}

TEST_F(ProofFileCmds, ImportingACompleteProofRecordsItWithoutShowingTheWindow) {
    Proof p{"Logic", "c9", Pred(Pred::TRUE{}), kTrue, Strategy{Strategy::NoStrategy{}}, false, "t"};
    // The goal is already TRUE, so under this strategy the proof is complete without a single
    // step.
    p = setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first;
    writeTestFile(g.dir / "done.cruthu", dumpPLT(ProofBundle{p, TheoryStack{newPLT("c9")}}));
    unsetCurrprf(g.cell);
    setMstk(g.cell, TheoryStack{logicProofContext(), rootTheory()});
    setAST(g.cell, false);
    g.dialogs->answer(DialogAnswer::openPath(path("done.cruthu")));
    // Two dialogs are answered in the order they appear: the choice of file, then the notice that
    // the proof is complete.
    g.dialogs->answer(DialogAnswer::ok(DialogKind::Info));
    importProof(g.cell);
    EXPECT_FALSE(getCurrprf(g.cell));
    EXPECT_FALSE(g.proofFrame->shown);
    // Index 0 is Logic here, as the names on the next line show: the theorem went to the theory of
    // the proof, and "_PLT_c9" did not stay on the stack.
    EXPECT_TRUE(tlookup(getMstk(g.cell)[0].theorems, "c9"));
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"Logic", "_ROOT"}));
    EXPECT_EQ(g.status->text, "Proof imported from " + path("done.cruthu"));
}

}  // namespace
}  // namespace pel
