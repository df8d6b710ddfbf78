// Generating a built-in theory over the user's work: the built-ins read back
// as themselves, what a copy holds beyond the built-in, the question, and
// what Yes and No leave in the file space, on the stacks and in History.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/shell/LumvaleMenus.h"
#include "gui/state/LumvaleStateAccess.h"
#include "gui/theory_window/TheoryWindowGenerate.h"
#include "gui/theory_window/TheoryWindowGenerateCheck.h"
#include "latex/export/LaTeXTest.h"
#include "persist/Archive.h"
#include "persist/Reader.h"
#include "persist/Writers.h"
#include "support/TestFiles.h"
#include "test_state_fixture.h"

namespace pel {
namespace {

namespace fs = std::filesystem;
using testing::FakeGui;

Law law(const std::string& p) { return Law{Pred::Pvar{p}, SideCond::SCtrue{}}; }

// The built-in "T": law l1, conjecture c1.
Theory builtinT() {
    Theory t = nmdNullPrfCtxt("T");
    t.laws = LawTable{{"l1", law("L")}};
    t.conjectures = tupdate("c1", law("C"), t.conjectures);
    return t;
}

// T after the user proved c1 (and it became a law), at the given version.
Theory provedT(std::int32_t version) {
    Theory t = builtinT();
    t.thrySeqNo = version;
    const Proof p{"T", "c1", Pred::Pvar{"C"}, SideCond::SCtrue{}, Strategy{Strategy::NoStrategy{}}, true, "tester"};
    t.theorems = tupdate("c1", p, t.theorems);
    t.conjectures = tblank("c1", t.conjectures);
    t.laws = LawTable{{"c1", law("C")}, {"l1", law("L")}};
    return t;
}

std::optional<Theory> readTheory(const fs::path& p) {
    const auto text = readTestFile(p);
    if (!text) return std::nullopt;
    return loadPX(*text).v;
}

struct Generate : ::testing::Test {
    TempFolder tmp{"pelmora-gen"};
    const fs::path dir = tmp.path;
    FakeGui g{FileState{"", FileSpace{"fs", dir.string()}, {}}};
    void SetUp() override { fs::create_directory(dir / "History"); }
    // The file space holds t as saved (its file and its History copy).
    std::string save(const Theory& t) {
        ::testing::internal::CaptureStdout();
        const ArchiveResult r = archiveProofContext(dir.string(), t);
        ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(r.saved) << r.failure;
        return *readTestFile(dir / (t.thryName + ".teoric"));
    }
    void generate(const Theory& t) {
        ::testing::internal::CaptureStdout();
        genProofCtxt(t, g.cell);
        ::testing::internal::GetCapturedStdout();
    }
    const std::string& question() const { return g.dialogs->calls.back().message; }
};

// Every built-in theory written and read back is itself, so Generate run
// again over its own files asks nothing.
TEST_F(Generate, BuiltinsReadBackAsThemselvesAndAreRewrittenWithoutAQuestion) {
    for (const GenerateEntry& e : generateTable())
        for (const Theory& t : e.theories()) {
            generate(t);
            const auto back = readTheory(dir / (t.thryName + ".teoric"));
            ASSERT_TRUE(back) << t.thryName;
            EXPECT_TRUE(sameTheoryContent(*back, t)) << t.thryName;
        }
    for (const Theory& t : generateAllSequence()) generate(t);  // a dialog would fail the test
    EXPECT_TRUE(g.dialogs->calls.empty());
    EXPECT_EQ(g.status->text, "Proof-Context 'LaTeX-Test$" + std::to_string(ltxTestTheory().thrySeqNo) + "' exported.");
}

TEST(GenerateCheck, WhatACopyHoldsBeyondTheBuiltin) {
    const TheoryExtras proved = theoryExtras(provedT(3), builtinT());
    EXPECT_EQ(proved.theorems, std::vector<std::string>{"c1"});
    EXPECT_EQ(proved.laws, std::vector<std::string>{"c1"});
    EXPECT_TRUE(proved.conjectures.empty());
    EXPECT_FALSE(proved.otherChanges);  // c1 left the conjectures for the theorems
    EXPECT_EQ(extrasText(proved), "1 theorem (c1) and 1 law (c1)");
    Theory dropped = builtinT();
    dropped.conjectures = tblank("c1", dropped.conjectures);
    EXPECT_TRUE(theoryExtras(dropped, builtinT()).otherChanges);
    EXPECT_FALSE(sameTheoryContent(provedT(0), builtinT()));
    Theory later = builtinT();
    later.thrySeqNo = 7;
    later.modified = ModLevel::Upgrade;
    EXPECT_TRUE(sameTheoryContent(later, builtinT()));  // version and level do not count

    struct Case {
        TheoryExtras e;
        std::string text;
    } cases[] = {
        {{{}, {}, {"c2"}, false}, "1 conjecture (c2)"},
        {{{}, {"a", "b", "c", "d"}, {}, false}, "4 laws (a, b, c, ...)"},
        {{{"t"}, {}, {"x", "y"}, false}, "1 theorem (t) and 2 conjectures (x, y)"},
        {{{}, {}, {}, true}, "changes to its tables"},
    };
    for (const Case& c : cases) EXPECT_EQ(extrasText(c.e), c.text);
}

TEST_F(Generate, NoKeepsTheUsersTheory) {
    const std::string mine = save(provedT(0));
    g.dialogs->answer(DialogAnswer::no());
    generate(builtinT());
    ASSERT_EQ(g.dialogs->calls.size(), 1u);
    EXPECT_EQ(g.dialogs->calls[0].caption, "Generate Proof Context");
    EXPECT_EQ(g.dialogs->calls[0].defaultText, "No");
    EXPECT_EQ(question(),
              "The file space's T holds 1 theorem (c1) and 1 law (c1) beyond the built-in T.\n\n"
              "Replace it with the built-in T?\nThe current copy is kept as History/T$0.teoric.");
    EXPECT_EQ(readTestFile(dir / "T.teoric"), mine);
    EXPECT_EQ(g.status->text, "Proof-Context 'T' kept: not replaced by the built-in.");
    EXPECT_TRUE(g.sound->played.empty());
}

// Yes: the user's copy stays in History under its own version, and the
// built-in comes one version above it, so neither History copy replaces the
// other (the built-in's own version 0 would have taken "T$0").
TEST_F(Generate, YesKeepsTheCopyInHistoryAndWritesTheBuiltinAboveIt) {
    const std::string mine = save(provedT(0));
    // A No first: the Yes that follows says what it did instead.
    g.dialogs->answer(DialogAnswer::no());
    generate(builtinT());
    g.dialogs->answer(DialogAnswer::yes());
    generate(builtinT());
    EXPECT_EQ(readTestFile(dir / "History" / "T$0.teoric"), mine);
    const auto now = readTheory(dir / "T.teoric");
    ASSERT_TRUE(now);
    EXPECT_TRUE(sameTheoryContent(*now, builtinT()));
    EXPECT_EQ(now->thrySeqNo, 1);
    EXPECT_EQ(readTestFile(dir / "History" / "T$1.teoric"), readTestFile(dir / "T.teoric"));
    EXPECT_EQ(g.status->text, "Proof-Context 'T$1' exported. The previous copy is kept as History/T$0.teoric.");

    // A History file of that name holding another text is kept too.
    const std::string again = save(provedT(1));
    writeTestFile(dir / "History" / "T$1.teoric", "older");
    g.dialogs->answer(DialogAnswer::yes());
    generate(builtinT());
    EXPECT_NE(question().find("kept as History/T$1~1.teoric"), std::string::npos) << question();
    EXPECT_EQ(readTestFile(dir / "History" / "T$1.teoric"), "older");
    EXPECT_EQ(readTestFile(dir / "History" / "T$1~1.teoric"), again);
    EXPECT_EQ(readTheory(dir / "T.teoric")->thrySeqNo, 2);
}

TEST_F(Generate, AFileThatDoesNotReadIsAskedAboutAndKept) {
    writeTestFile(dir / "T.teoric", "not a theory");
    g.dialogs->answer(DialogAnswer::yes());
    generate(builtinT());
    EXPECT_EQ(question().rfind("The file space's T.teoric does not read as a theory (", 0), 0u) << question();
    EXPECT_NE(question().find("kept as History/T.teoric."), std::string::npos) << question();
    EXPECT_EQ(readTestFile(dir / "History" / "T.teoric"), "not a theory");
    EXPECT_TRUE(sameTheoryContent(*readTheory(dir / "T.teoric"), builtinT()));
}

// A loaded theory is what the user works on: it is asked about, its copy
// (as it would be saved) is kept, and it gives way to the theory written.
TEST_F(Generate, ALoadedTheoryFollowsItsFile) {
    Theory loaded = provedT(0);
    loaded.modified = ModLevel::Upgrade;  // not saved yet
    setMstk(g.cell, TheoryStack{loaded, rootTheory()});
    auto window = FakeWindow::frame("T-window", g.log);
    setThryFrames(g.cell, tupdate("T", TW{window->handle(), {}, {}}, Trie<TW>{}));
    g.log->clear();
    g.dialogs->answer(DialogAnswer::yes());
    generate(builtinT());
    EXPECT_EQ(question().rfind("The loaded T holds 1 theorem (c1)", 0), 0u) << question();
    EXPECT_NE(question().find("The loaded theory is replaced as well.\nThe current copy is kept as History/T$1.teoric."),
              std::string::npos)
        << question();
    const auto kept = readTheory(dir / "History" / "T$1.teoric");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(sameTheoryContent(*kept, loaded));
    const Theory top = getMstk(g.cell)[0];
    EXPECT_TRUE(sameTheoryContent(top, builtinT()));
    EXPECT_EQ(top.thrySeqNo, 2);
    EXPECT_EQ(top.modified, ModLevel::Transient);
    EXPECT_EQ(readTheory(dir / "T.teoric")->thrySeqNo, 2);
    EXPECT_NE(std::find(g.log->lines.begin(), g.log->lines.end(), "top.refresh"), g.log->lines.end());
    EXPECT_EQ(window->title, "Theory 'T$2'");
}

TEST_F(Generate, ALoadedTheoryWithWorkIsNotReplacedDuringAProof) {
    setMstk(g.cell, TheoryStack{provedT(0), rootTheory()});
    setCurrprf(g.cell, Proof{"T", "c9", Pred::Pvar{"P"}, SideCond::SCtrue{}, Strategy{Strategy::NoStrategy{}}, false, "tester"});
    generate(builtinT());
    EXPECT_TRUE(g.dialogs->calls.empty());
    EXPECT_FALSE(fs::exists(dir / "T.teoric"));
    EXPECT_EQ(g.status->text,
              "Proof-Context 'T' not replaced: it is loaded and holds work beyond the built-in, and a proof is in progress");
    EXPECT_EQ(getMstk(g.cell)[0], provedT(0));
}

}  // namespace
}  // namespace pel
