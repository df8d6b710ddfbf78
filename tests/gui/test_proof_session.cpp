// A whole proof through the command functions the keys and menus call, with
// scripted dialogs: Logic's conjecture c1 proved Lhs-to-Rhs by "m" and "l".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "builtin/Logic.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMenus.h"
#include "support/TestFiles.h"
#include "syntax/Print.h"
#include "theories/TextParsers.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

using testing::FakeGui;

// Makes the folder and its History subfolder on disk, then returns an otherwise empty file state
// pointing at it. The archive check at the end of the test searches this same folder.
FileState fileSpaceIn(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "History");
    FileState fs = emptyFS();
    fs.currentFileSpace = FileSpace{"session", dir.string()};
    return fs;
}

// The listed number of the match whose replacement is shortest.
std::size_t shortestReplacement(const List<RankedMatch>& ms) {
    // Numbers count from 1, so 0 is left to mean that no match offers a replacement. The strict
    // comparison keeps the earliest of equals: printed lengths 5, 3, 3 give 2.
    std::size_t best = 0, bestLen = SIZE_MAX;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        // Skipped entries still use up their index, so the result stays the position in the full
        // list; front() on an empty list would be undefined.
        if (ms[i].match.repl.empty()) continue;
        const std::size_t len = predText(ms[i].match.repl.front()).size();
        if (len < bestLen) best = i + 1, bestLen = len;
    }
    return best;
}

TEST(ProofSession, LogicConjectureProvedThroughTheCommands) {
    const TempFolder tmp("proof_session_fs");
    FakeGui g(fileSpaceIn(tmp.path));
    auto proofFrame = FakeWindow::frame("proof", g.log);
    auto goal = FakeWindow::pane("goal", g.log, proofFrame->handle());
    auto matches = FakeWindow::pane("matches", g.log, proofFrame->handle());
    auto proofStatus = FakeStatus::make("proofStatus", g.log);
    setPrfFrm(g.cell, proofFrame->handle());
    setPrfSts(g.cell, proofStatus->handle());
    setGWin(g.cell, goal->handle());
    setMWin(g.cell, matches->handle());
    g.dialogs->acknowledgeMessages = true;

    // Set before the parse, which reads the conjecture against this stack. Its two theories are
    // also the size expected once the proof is over.
    setMstk(g.cell, List<Theory>{logicProofContext(), rootTheory()});
    const auto parsed = predTextParser(getMstk(g.cell), "c1", "A /\\ (A \\/ B) \\/ FALSE == A");
    ASSERT_FALSE(convFailed(parsed)) << convMsg(parsed);
    const Pred c1 = convVal(parsed);
    setConjectures(g.cell, tupdate("c1", Law{c1, SideCond::SCtrue{}}, getTopTheory(g.cell).conjectures));

    // As the theory window starts a proof.
    makePLT(g.cell, "c1");
    startProof(g.cell, "Logic", "c1", c1, SideCond::SCtrue{});
    ASSERT_TRUE(getCurrprf(g.cell));
    EXPECT_TRUE(proofFrame->shown);

    ASSERT_TRUE(runMenuItem(g.cell, mkProofSetupMenu(g.cell), "&L2R"));
    // A finished proof clears the current proof and ends the loop. The bound of 8 stops a run that
    // never gets there, and the assertion after the loop then fails.
    for (int step = 0; step < 8 && getCurrprf(g.cell); ++step) {
        runProofCommand(g.cell, *keyToCommand(Key::character(U'm')));
        // Taking the shortest replacement shrinks the left side towards the lone A on the right.
        const std::size_t n = shortestReplacement(getMatches(g.cell));
        ASSERT_GT(n, 0u) << proofStatus->text;
        // Queued before the "l" command runs, because that command asks for the match number while
        // it executes.
        g.dialogs->answer(DialogAnswer::entered(std::to_string(n)));
        runProofCommand(g.cell, *keyToCommand(Key::character(U'l')));
    }
    ASSERT_FALSE(getCurrprf(g.cell)) << "not proved";

    // The proof status field reads the success message (and then, with
    // auto-promotion on, the new law's note).
    const auto& lines = g.log->lines;
    // Searched in the log because the status field keeps only its latest text, by now the
    // promotion note.
    const auto proven = std::find(lines.begin(), lines.end(), "proofStatus.text Conjecture 'c1' has been proven!");
    EXPECT_NE(proven, lines.end());
    EXPECT_EQ(proofStatus->text, "Theorem 'c1' added to laws");
    bool cheered = false;
    for (const std::string& p : g.sound->played) cheered = cheered || p.find("cheer") != std::string::npos;
    EXPECT_TRUE(cheered);
    bool success = false;
    for (const DialogCall& call : g.dialogs->calls)
        success = success || (call.kind == DialogKind::Info && call.caption == "Success !");
    EXPECT_TRUE(success);
    // Read back by name after the proof: c1 must have moved from the conjectures to the theorems,
    // and joined the laws.
    const std::optional<Theory> logic = doTheoryLookup("Logic", g.cell);
    ASSERT_TRUE(logic);
    EXPECT_TRUE(tlookup(logic->theorems, "c1"));
    bool isLaw = false;
    for (const NamedLaw& l : logic->laws) isLaw = isLaw || l.first == "c1";
    EXPECT_TRUE(isLaw);
    EXPECT_FALSE(tlookup(logic->conjectures, "c1"));
    EXPECT_EQ(getMstk(g.cell).size(), 2u);  // the proof-local theory dropped
    bool archived = false;
    // Looks at the top level only, not inside History, and accepts any file with this extension.
    for (const auto& e : std::filesystem::directory_iterator(getCurrFS(g.cell).dir))
        archived = archived || e.path().extension() == ".teoric";
    EXPECT_TRUE(archived);
    EXPECT_FALSE(proofFrame->shown);
}

}  // namespace
}  // namespace pel
