// Loading theories and bundles, exports, and their refusals and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "builtin/Mathematics.h"
#include "gui/state/FileWrite.h"
#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/shell/LumvaleFilesExport.h"
#include "gui/shell/LumvaleFilesLoad.h"
#include "persist/Reader.h"
#include "persist/Writers.h"
#include "test_shell_support.h"
#include "theories/Theory2Txt.h"

namespace pel {
namespace {

using testing::named;
using testing::ShellFolder;

// Covers the three texts built from the same conflicts and impacts: two one-line lists and the
// report shown to the user. The list texts keep the order given and also print entries without
// names; the report does neither.
TEST(ShellBundle, ReportTexts) {
    Conflicts cs{Conflict{ChangeKind::Mod, ComponentKind::LW, "a"}, Conflict{ChangeKind::Del, ComponentKind::LW, "b"}};
    List<Impact> is{Impact{"T", Names{"t2", "t1"}}, Impact{"U", Names{}}};
    // A conflict prints as change kind, hyphen, component kind and name in brackets, joined by
    // commas without spaces.
    EXPECT_EQ(conflictListText(cs), "[Mod-LW(a),Del-LW(b)]");
    EXPECT_EQ(impactListText(is), "[(\"T\",[\"t2\",\"t1\"]),(\"U\",[])]");
    // The names given as t2, t1 come out as t1,t2 here, and U gets no line because its impact
    // names nothing.
    EXPECT_EQ(bundleReportText(cs, is), "CONFLICTS: [Mod-LW(a),Del-LW(b)]\nIMPACT:\nT$ : t1,t2\n\nDO YOU REALLY WANT TO DO THIS?\n");
    // With no named impact left, the IMPACT heading and the blank line before the question still
    // stay.
    EXPECT_EQ(bundleReportText(cs, List<Impact>{Impact{"T", Names{}}}),
              "CONFLICTS: [Mod-LW(a),Del-LW(b)]\nIMPACT:\n\nDO YOU REALLY WANT TO DO THIS?\n");
}

// Answering No must leave the stacks exactly as they were before the load; only the status text
// and the console output tell that a bundle was tried.
TEST(ShellBundle, ConflictsPrintAndDeclineLeavesAll) {
    testing::ShellGui g;
    // The answer is queued before the call, since the question is asked while reportImpact is
    // still running.
    g.dialogs->answer(DialogAnswer::no());
    Conflicts cs{Conflict{ChangeKind::Del, ComponentKind::LW, "b"}};
    ::testing::internal::CaptureStdout();
    // The stack passed in already has T on top: it is what would be installed on Yes. The empty
    // third argument means that no theory is demoted.
    reportImpact(named("T"), TheoryStack{named("T"), rootTheory()}, {}, cs, List<Impact>{Impact{"T", Names{}}},
                 getSts(g.cell), g.cell);
    // The console gets the plain list texts, so T appears with its empty name list although the
    // report would skip it.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "CONF:[Del-LW(b)]\nIMPACT:[(\"T\",[])]\n");
    EXPECT_EQ(g.dialogs->calls[0].caption, "Law Conflict");
    EXPECT_EQ(g.dialogs->calls[0].defaultText, "No");
    EXPECT_EQ(g.status->text, "Law conflicts, Bundle declined");
    // A fresh ShellGui holds one theory on the Main stack. The offered stack has two, so a size of
    // 1 proves it was not installed.
    EXPECT_EQ(getMstk(g.cell).size(), 1u);
    EXPECT_FALSE(getStkMod(g.cell));
}

// Answering Yes installs the merged stack on Main and the demoted theories on Reserve, raising the
// modification mark of those demoted theories that the impact list shows as affected.
TEST(ShellBundle, AcceptedConflictsRaiseDemotedTheoriesToLog) {
    testing::ShellGui g;
    g.dialogs->answer(DialogAnswer::yes());
    Conflicts cs{Conflict{ChangeKind::Del, ComponentKind::LW, "b"}};
    // U is affected through u1 while V has an impact entry without names, so the two demoted
    // theories take different paths.
    reportImpact(named("T"), TheoryStack{named("T"), rootTheory()}, TheoryStack{named("U"), named("V")}, cs,
                 List<Impact>{Impact{"T", Names{}}, Impact{"U", Names{"u1"}}, Impact{"V", Names{}}}, getSts(g.cell),
                 g.cell);
    EXPECT_EQ(g.status->text, "Bundle loaded, DESPITE CONFLICTS");
    // T is raised to Log although its own impact is empty: the merged theory does not depend on
    // the impact list for its mark.
    EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Log);
    EXPECT_EQ(getRstk(g.cell)[0].modified, ModLevel::Log);
    // An entry with an empty name list does not count as an impact, so V keeps the mark it came
    // with.
    EXPECT_EQ(getRstk(g.cell)[1].modified, ModLevel::Transient);
    EXPECT_TRUE(getStkMod(g.cell));
}

// A bundle is a pair of files with the same base name, and picking either one must load the same
// merged theory.
TEST(ShellBundle, LoadFromEitherFileStoresMergedAtLog) {
    ShellFolder tmp;
    Theory t = named("Bun");
    // writeWholeFile returns something that tests true on failure, hence ASSERT_FALSE: without
    // both files the loop below would say nothing about bundles.
    ASSERT_FALSE(writeWholeFile(tmp.sub("Bun-1.uttxt"), theory2txt(TheoryStack{rootTheory()}, t)));
    ASSERT_FALSE(writeWholeFile(tmp.sub("Bun-1.teoric"), dumpPX(t)));
    // Each pass builds a new ShellGui; otherwise the second load would meet the Bun placed by the
    // first.
    for (const char* chosen : {"Bun-1.teoric", "Bun-1.uttxt"}) {
        testing::ShellGui g(testing::spaceAt("fs", tmp.path));
        g.dialogs->answer(DialogAnswer::openPath(tmp.sub(chosen)));
        loadTheoryBundle(g.cell);
        EXPECT_EQ(g.status->text, "Bundle loaded, no conflicts") << chosen;
        // The starting theory plus the bundle makes 2.
        ASSERT_EQ(getMstk(g.cell).size(), 2u);
        EXPECT_EQ(getMstk(g.cell)[0].thryName, "Bun");
        // The theory was dumped without a modification mark, so Log comes from the bundle load. A
        // lone .teoric file keeps its mark as read, as the loader test below checks.
        EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Log);
        EXPECT_TRUE(getStkMod(g.cell));
        EXPECT_EQ(g.dialogs->calls[0].caption, "Select Theory Bundle (either file)");
    }
}

// One row of the loader table: the file's extension selects the reader, and the other two fields
// give the outcome.
struct LoadCase {
    std::string file;     // chosen path, relative to the folder ("" cancels)
    std::string status;   // expected status text (prefix)
    // True when the theory must land on the Main stack; the same value is expected of the
    // stack-modified mark.
    bool placed;
};

// Runs every row through loadTheory and checks status, stack size and stack mark together, so a
// refusal that still changes the stack would be caught.
TEST(ShellLoad, LoadersAndTheirMessages) {
    ShellFolder tmp;
    ASSERT_FALSE(writeWholeFile(tmp.sub("Good.teoric"), dumpPX(named("Good"))));
    ASSERT_FALSE(writeWholeFile(tmp.sub("Doc.uttxt"), theory2txt(TheoryStack{rootTheory()}, named("Doc"))));
    // The file name is fine here; it is the theory name stored inside, a/b, that cannot serve as a
    // file name. That row therefore gets past reading and is refused afterwards.
    ASSERT_FALSE(writeWholeFile(tmp.sub("Evil.teoric"), dumpPX(named("a/b"))));
    // The three Bad files have accepted extensions but contents that their readers reject, so
    // their rows exercise the readers and not the filename check. Bad.utp opens a consts section
    // and never closes it, which gives the end-of-input message.
    writeTestFile(tmp.sub("Bad.teoric"), "v2.2\n");
    writeTestFile(tmp.sub("Bad.uttxt"), "nonsense");
    writeTestFile(tmp.sub("Bad.utp"), "\\begin{consts}\na \\defs 1\n");
    // Extensions must match in case and stand at the very end. Good.teoric.bak was never written,
    // yet its row expects the filename message and not "cannot read", so the name is judged before
    // the file is opened. The "cannot read" rows stop at the colon, leaving the reason after it
    // unchecked.
    const std::vector<LoadCase> cases = {
        {"", "Theory load : no file selected", false},
        {"Good.TEORIC", "'" + tmp.sub("Good.TEORIC") + "' is not a theory filename, nothing loaded", false},
        {"Good.teoric.bak", "'" + tmp.sub("Good.teoric.bak") + "' is not a theory filename, nothing loaded", false},
        {"Missing.teoric", "load theory failed : cannot read '" + tmp.sub("Missing.teoric") + "': ", false},
        {"Missing.uttxt", "Bad uttxt : cannot read '" + tmp.sub("Missing.uttxt") + "': ", false},
        {"Bad.teoric", "load theory failed : ", false},
        {"Bad.uttxt", "Bad uttxt : ", false},
        {"Bad.utp", "load UTP theory failed : (2147483647,0,\"Unexpected end of input", false},
        {"Missing.utp", "load UTP theory failed : cannot read '" + tmp.sub("Missing.utp") + "': ", false},
        {"Evil.teoric", "'a/b' is not usable as a file name, nothing loaded", false},
        {"Good.teoric", "", true},
        {"Doc.uttxt", "", true},
    };
    for (const LoadCase& lc : cases) {
        testing::ShellGui g(testing::spaceAt("fs", tmp.path));
        // An empty file name stands for closing the dialog without a choice, which is a different
        // answer from an empty path.
        if (lc.file.empty())
            g.dialogs->answer(DialogAnswer::cancel(DialogKind::FileOpen));
        else
            g.dialogs->answer(DialogAnswer::openPath(tmp.sub(lc.file)));
        ::testing::internal::CaptureStdout();
        loadTheory(g.cell);
        std::string out = ::testing::internal::GetCapturedStdout();
        // rfind with position 0 can only match at the start, so it returns 0 for a prefix and npos
        // otherwise. The empty text of the placed rows matches whatever the status says; those
        // rows are judged by the stack checks.
        EXPECT_EQ(g.status->text.rfind(lc.status, 0), 0u) << lc.file << " gave " << g.status->text;
        // The stack starts with one theory, so 2 means placed and 1 means untouched.
        EXPECT_EQ(getMstk(g.cell).size(), lc.placed ? 2u : 1u) << lc.file;
        EXPECT_EQ(getStkMod(g.cell), lc.placed) << lc.file;
        // A failed text parse also reports on the console, ahead of any detail, which is why
        // stdout is captured around the load.
        if (lc.file == "Bad.uttxt") {
            EXPECT_EQ(out.rfind("uttxt fail\n", 0), 0u) << out;
        }
        if (lc.file == "Good.teoric") {
            EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Transient);  // as read
        }
        // Unlike a .teoric file, a theory read from text is marked Log and so counts as modified.
        if (lc.file == "Doc.uttxt") {
            EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Log);
        }
        ASSERT_FALSE(g.dialogs->calls.empty());
        EXPECT_EQ(g.dialogs->calls[0].caption, "Select Theory");
    }
}

// A theory name may occur once over both stacks together, so a clash with Reserve is refused just
// like one with Main.
TEST(ShellLoad, AlreadyHeldNameIsRefused) {
    testing::ShellGui g;
    // T is put on Reserve only; the Main stack has no theory of that name when the refusal is
    // expected.
    setRstk(g.cell, TheoryStack{named("T")});
    EXPECT_FALSE(addTheoryToMain(getSts(g.cell), g.cell, named("T")));
    EXPECT_EQ(g.status->text, "Already have theory called 'T'");
    // N is accepted, and the call also empties Reserve onto Main: N on top, then T, then what Main
    // held before.
    EXPECT_TRUE(addTheoryToMain(getSts(g.cell), g.cell, named("N")));
    EXPECT_TRUE(getRstk(g.cell).empty());  // the Reserve stack comes back under the new theory
    EXPECT_EQ(getMstk(g.cell)[0].thryName, "N");
    EXPECT_EQ(getMstk(g.cell)[1].thryName, "T");
}

// A file whose one token is a million characters long: the status quotes a
// cut of it ("Bad uttxt : " and the reader's message), as short as for a
// token of a hundred.
TEST(ShellLoad, ALongTokenGivesAShortStatus) {
    ShellFolder tmp;
    // Both LaTeX files share this head, naming theory M at version 1, so the bad token comes after
    // a complete theoryid section.
    const std::string latexHead = "\\begin{theoryid}\n  \\theoryNameVersion{M}{1}\n\\end{theoryid}\n";
    // A file is put together as before, then the run character repeated, then after; only the
    // length of the run differs between the two passes.
    struct Case {
        const char* file;
        std::string before;
        char run;
        std::string after;
    };
    const Case cases[] = {
        {"Plus.uttxt", "Plus 1\nSYNTAXFROM\nCONSTDEF\n c ^= ", '+', "\nEND\n"},
        {"Number.utp", latexHead + "\\begin{consts}\n  zero \\defs ", '1', "\n\\end{consts}\n"},
    };
    for (const Case& lc : cases) {
        std::string texts[2];
        // Pass 0 writes 100 characters and pass 1 a million to the same path, so a path quoted in
        // the message cannot make the texts differ.
        for (int k = 0; k < 2; ++k) {
            writeTestFile(tmp.sub(lc.file), lc.before + std::string(k == 0 ? 100 : 1000000, lc.run) + lc.after);
            testing::ShellGui g(testing::spaceAt("fs", tmp.path));
            g.dialogs->answer(DialogAnswer::openPath(tmp.sub(lc.file)));
            ::testing::internal::CaptureStdout();
            loadTheory(g.cell);
            ::testing::internal::GetCapturedStdout();
            texts[k] = g.status->text;
            // Both lengths must fail to load: the short one is the yardstick for the message and
            // not a good file.
            EXPECT_EQ(getMstk(g.cell).size(), 1u) << lc.file;
        }
        // At least twenty characters of the token must show before the dots, so the cut still lets
        // the user recognise it.
        EXPECT_NE(texts[0].find(std::string(20, lc.run) + "..."), std::string::npos) << texts[0];
        // Full equality also rules out a length or count in the message that grows with the token.
        EXPECT_EQ(texts[1], texts[0]) << lc.file;
    }
}

// The check for an active proof comes before the dialog in both loaders, so the user is never
// asked for a file that would then be refused.
TEST(ShellLoad, RefusedDuringProofWithoutDialog) {
    testing::ShellGui g;
    // Any current proof will do, since its contents play no part in the refusal.
    setCurrprf(g.cell, dummyProof());
    loadTheory(g.cell);
    EXPECT_EQ(g.status->text, "Cannot load theory during proof");
    loadTheoryBundle(g.cell);
    EXPECT_EQ(g.status->text, "Cannot load theory during proof");
    EXPECT_TRUE(g.dialogs->calls.empty());
    EXPECT_EQ(getMstk(g.cell).size(), 1u);
    // the debugging reader loads nothing and stays allowed
    g.dialogs->answer(DialogAnswer::cancel(DialogKind::FileOpen));
    // The proof is still active, yet the status is that of a cancelled dialog, which shows the
    // dialog was reached.
    loadTheoryDebug(g.cell);
    EXPECT_EQ(g.status->text, "Theory debug : no file selected");
}

// The debugging reader refuses .teoric, which loadTheory accepts. The path need not exist, because
// the extension alone decides.
TEST(ShellLoad, DebugRefusesOtherKinds) {
    testing::ShellGui g;
    g.dialogs->answer(DialogAnswer::openPath("/x/T.teoric"));
    loadTheoryDebug(g.cell);
    EXPECT_EQ(g.status->text, "'/x/T.teoric' is not a theory filename, nothing loaded");
    EXPECT_EQ(g.dialogs->calls[0].caption, "Select Theory (Debug)");
}

// The style file of exported LaTeX as the program ships it.
std::string shippedStyle() { return readTestFile(std::string(PELMORA_TEST_DATA_DIR) + "/../../gui/data/pelmora-export.sty").value_or(""); }

// A data folder holding the shipped style file, as scripts/run.sh lays it out.
void shipStyle(const ShellFolder& data) { writeTestFile(data.sub("pelmora-export.sty"), shippedStyle()); }

// LaTeX export uses the theory's present version, while text and bundle exports use the next one:
// version 3 gives T-3.utp but T-4.uttxt and T-4.teoric. None of them changes the theory on the
// stack.
TEST(ShellExport, NamesAndVersions) {
    ShellFolder tmp, data;
    shipStyle(data);
    testing::ShellGui g(testing::spaceAt("fs", tmp.path, data.path));
    Theory t = named("T", ModLevel::Log, 3);
    setMstk(g.cell, TheoryStack{t, rootTheory()});
    EXPECT_EQ(*latexExportPath(tmp.path, t).path, tmp.sub("T-3.utp"));
    EXPECT_EQ(*textExportPath(tmp.path, t).path, tmp.sub("T-4.uttxt"));
    // The base has no extension because the bundle writes two files from it.
    EXPECT_EQ(*bundleExportBase(tmp.path, t).path, tmp.sub("T-4"));
    exportLaTeXTheory(t, g.cell);
    EXPECT_EQ(g.status->text, "Theory 'T' exported to " + tmp.sub("T-3.utp"));
    exportTexTTheory(TheoryStack{rootTheory()}, t, g.cell);
    EXPECT_EQ(g.status->text, "Theory 'T' exported to " + tmp.sub("T-4.uttxt"));
    exportTheoryBundle(TheoryStack{rootTheory()}, t, g.cell);
    EXPECT_EQ(g.status->text, "Theory 'T' exported to bundle " + tmp.sub("T-4"));
    EXPECT_TRUE(testing::exists(tmp.sub("T-3.utp")));
    // The style file is copied from the data folder next to the exported .utp.
    EXPECT_EQ(readTestFile(tmp.sub("pelmora-export.sty")), shippedStyle());
    // The raised version must be inside the file too and not just in its name.
    EXPECT_EQ(readTestFile(tmp.sub("T-4.uttxt")).value_or("").rfind("T 4\n", 0), 0u);
    Loaded<Theory> saved = loadPX(readTestFile(tmp.sub("T-4.teoric")).value_or(""));
    ASSERT_TRUE(saved.v);
    EXPECT_EQ(saved.v->thrySeqNo, 4);
    // The exports number a copy. The stack keeps version 3 and the Log mark, so an export does not
    // count as saving.
    EXPECT_EQ(getMstk(g.cell)[0].thrySeqNo, 3);
    EXPECT_EQ(getMstk(g.cell)[0].modified, ModLevel::Log);
}

// Adding 1 to the largest std::int32_t would overflow, so the two exports that raise the version
// must refuse at that value.
TEST(ShellExport, TextAndBundleRefuseATheoryAtTheHighestVersion) {
    ShellFolder tmp;
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    Theory t = named("T", ModLevel::Log, std::numeric_limits<std::int32_t>::max());
    const std::string refusal = "Export refused: theory \"T\": version 2147483647 is the highest a theory can have";
    exportTexTTheory(TheoryStack{rootTheory()}, t, g.cell);
    EXPECT_EQ(g.status->text, refusal);
    exportTheoryBundle(TheoryStack{rootTheory()}, t, g.cell);
    EXPECT_EQ(g.status->text, refusal);
    // An empty folder shows that the refusal comes before any writing, so not even half a bundle
    // is left.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path));
}

// 7QC52Lists as built in: its syntax theories do not declare the list
// operators of six of its conjectures, so the text and bundle exports write
// them and alert, naming them; the files are written all the same.
TEST(ShellExport, EntriesThatDoNotReadBackAreNamed) {
    ShellFolder tmp;
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    const Theory& t = theory7QC52Lists();
    // The theories beneath, top first. Lists is not among them, so its operator declarations are
    // not available to the export.
    const TheoryStack below{theorySets(), theoryArithmetic(), theoryEquality(), rootTheory()};
    // This tail follows the path in both messages, with the entries in alphabetical order.
    const std::string lost =
        ", but 6 entries do not read back in its own syntax: conjecture cat-nil-r-unit, conjecture cons-not-null, "
        "conjecture len-cat-morphism, conjecture pfx-cat, conjecture pfx-refl, conjecture ssub-inv-cat";
    // The version is taken from the theory plus one, so the expected path follows the built-in
    // theory's number.
    const std::string base = tmp.sub("7QC52Lists-" + std::to_string(t.thrySeqNo + 1));
    exportTexTTheory(below, t, g.cell);
    EXPECT_EQ(g.status->text, "Theory '7QC52Lists' exported to " + base + ".uttxt" + lost);
    // One sound per alert: the count goes to 1, then 2, and stays at 2 after the plain export at
    // the end.
    EXPECT_EQ(g.sound->played.size(), 1u);
    exportTheoryBundle(below, t, g.cell);
    EXPECT_EQ(g.status->text, "Theory '7QC52Lists' exported to bundle " + base + lost);
    EXPECT_EQ(g.sound->played.size(), 2u);
    EXPECT_TRUE(testing::exists(base + ".uttxt"));
    EXPECT_TRUE(testing::exists(base + ".teoric"));
    // Lists declares those operators itself: every entry reads, and the note is plain.
    exportTexTTheory(below, theoryLists(), g.cell);
    EXPECT_EQ(g.status->text, "Theory 'Lists' exported to " + tmp.sub("Lists-" + std::to_string(theoryLists().thrySeqNo + 1) + ".uttxt"));
    EXPECT_EQ(g.sound->played.size(), 2u);
}

// A style file already in the working folder wins over the shipped one, and lacking any style file
// does not stop the export.
TEST(ShellExport, LaTeXKeepsAUsersStyleFileAndSaysWhenItHasNone) {
    ShellFolder tmp, data;
    shipStyle(data);
    // The contents differ from the shipped style, so an overwrite would show in the comparison
    // below.
    writeTestFile(tmp.sub("pelmora-export.sty"), "% mine");
    testing::ShellGui g(testing::spaceAt("fs", tmp.path, data.path));
    exportLaTeXTheory(named("T"), g.cell);
    EXPECT_EQ(g.status->text, "Theory 'T' exported to " + tmp.sub("T-0.utp"));
    EXPECT_EQ(readTestFile(tmp.sub("pelmora-export.sty")), "% mine");

    ShellFolder other;
    // A second ShellGui with its own folder, so neither the user's style file nor the first data
    // folder can be found.
    testing::ShellGui h(testing::spaceAt("fs", other.path));  // no data folder
    exportLaTeXTheory(named("T"), h.cell);
    EXPECT_EQ(h.status->text, "Theory 'T' exported to " + other.sub("T-0.utp") +
                                  ", but its style file is missing: no data folder holds pelmora-export.sty");
    EXPECT_TRUE(testing::exists(other.sub("T-0.utp")));
    EXPECT_FALSE(testing::exists(other.sub("pelmora-export.sty")));
    // The missing style is alerted although the .utp file was written.
    EXPECT_EQ(h.sound->played.size(), 1u);
}

// Two faults at different stages: a name refused before a path is used, and a write that fails in
// the file system.
TEST(ShellExport, UnusableNamesAndFailedWritesAreAlerted) {
    ShellFolder tmp;
    testing::ShellGui g(testing::spaceAt("fs", tmp.path));
    exportTexTTheory(TheoryStack{}, named("../up"), g.cell);
    EXPECT_EQ(g.status->text.rfind("Export refused: ", 0), 0u) << g.status->text;
    // Used as it stands, the name with version 0 + 1 would have landed at this path, one level
    // above the working folder.
    EXPECT_FALSE(testing::exists(tmp.path + "/../up-1.uttxt"));
    // The folder is never created, so opening a file in it fails.
    testing::ShellGui h(testing::spaceAt("fs", tmp.sub("missing")));
    exportTheoryBundle(TheoryStack{}, named("T"), h.cell);
    // The message must hold the full path of the file that failed; version 0 becomes 1 as in any
    // bundle export.
    EXPECT_NE(h.status->text.find(tmp.sub("missing/T-1.uttxt")), std::string::npos) << h.status->text;
    EXPECT_EQ(h.sound->played.size(), 1u);
}

}  // namespace
}  // namespace pel
