// Theories read from documents, or loaded, over others: one that defines a
// name a theory below it already defines is refused (the lower theory's
// laws would read the name as the new definition).
#include <gtest/gtest.h>

#include <string>

#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/shell/LumvaleFilesScript.h"
#include "persist/Writers.h"
#include "support/TestFiles.h"
#include "test_theorem_changes_fixture.h"

namespace pel {
namespace {

using testing::arithmeticStack;
using testing::KeyGui;
using testing::onTop;
using testing::readDocument;

const char* const kT1 =
    "T1 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n D ^= x = 1\nLAWS\n \"D-def\" | D == (x = 1)\nEND\n";

// T2 redefines D: refused by the reader and by the main window's Load,
// naming both theories, so "f" and T1's "D-def" never meet x = 2.
TEST(Redefinition, ADocumentRedefiningALowerNameIsRefused) {
    const TheoryStack below = onTop(readDocument(arithmeticStack(), kT1), arithmeticStack());
    const std::string message = "Theory 'T2' defines D, which theory 'T1' below it already defines";
    for (const char* def : {"PREDDEF\n D ^= x = 2\n", "PREDDEF\n E ^= x = 3 .\n D ^= x = 4\n"}) {
        const std::string doc = std::string("T2 1\nSYNTAXFROM T1\n") + def + "END\n";
        const Conv<Theory> r = theoryTextParser(below, "T2.uttxt", doc);
        ASSERT_TRUE(convFailed(r)) << def;
        EXPECT_EQ(convMsg(r), message);

        TempFolder tmp("pelmora-redefine");
        ASSERT_TRUE(writeTestFile(tmp.path / "T2.uttxt", doc));
        KeyGui g(below);
        setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
        g.dialogs->answer(DialogAnswer::openPath((tmp.path / "T2.uttxt").string()));
        loadTheory(g.cell);
        EXPECT_NE(g.status->text.find(message), std::string::npos) << g.status->text;
        EXPECT_EQ(getMstk(g.cell), below);

        // Over the stack as it stays, x = 2 does not fold into D.
        g.start(g.parse("(x = 2) == (x = 1)"));
        g.key(U'1');
        g.fold("D");
        EXPECT_FALSE(g.applyListed("D-def"));
        g.closeBySame();
        EXPECT_FALSE(g.proved());
    }
}

// The same definition again, and a name defined as itself (left open), mean
// nothing new: they read.
TEST(Redefinition, TheSameDefinitionAgainOrANameLeftOpenReads) {
    const TheoryStack below = onTop(readDocument(arithmeticStack(), kT1), arithmeticStack());
    for (const char* def : {"PREDDEF\n D ^= x = 1\n", "PREDDEF\n D ^= D\n"}) {
        const std::string doc = std::string("T2 1\nSYNTAXFROM T1\n") + def + "END\n";
        const Conv<Theory> r = theoryTextParser(below, "T2.uttxt", doc);
        EXPECT_FALSE(convFailed(r)) << def << convMsg(r);
    }
}

// A saved theory that redefines D is refused by Load as well.
TEST(Redefinition, ASavedTheoryRedefiningALowerNameIsRefused) {
    const TheoryStack below = onTop(readDocument(arithmeticStack(), kT1), arithmeticStack());
    KeyGui g(below);
    Theory t2 = nmdNullPrfCtxt("T2");
    t2.preds = tupdate("D", g.parse("x = 2"), t2.preds);
    TempFolder tmp("pelmora-redefine");
    ASSERT_TRUE(writeTestFile(tmp.path / "T2.teoric", dumpPX(t2)));
    setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
    g.dialogs->answer(DialogAnswer::openPath((tmp.path / "T2.teoric").string()));
    loadTheory(g.cell);
    EXPECT_EQ(g.status->text, "Theory 'T2' defines D, which theory 'T1' below it already defines");
    EXPECT_EQ(getMstk(g.cell), below);
}

// The start-up script's theories are checked as they are pushed: loading
// stops at one redefining a name of a theory below it.
TEST(Redefinition, TheStartupScriptStopsAtARedefinition) {
    KeyGui g(arithmeticStack());
    TempFolder tmp("pelmora-redefine");
    for (const auto& [name, def] : {std::pair{"T1", "x = 1"}, {"T2", "x = 2"}, {"T3", "x = 1"}}) {
        Theory t = nmdNullPrfCtxt(name);
        t.preds = tupdate("D", g.parse(def), t.preds);
        ASSERT_TRUE(writeTestFile(tmp.path / (std::string(name) + ".teoric"), dumpPX(t)));
    }
    const auto [same, fine] = loadNamedProofContexts(tmp.path.string(), {"T1", "T3"});
    EXPECT_EQ(same.size(), 3u);
    EXPECT_EQ(fine, "Theories loaded : |ok|ok");
    const auto [stack, msg] = loadNamedProofContexts(tmp.path.string(), {"T1", "T2", "T3"});
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(msg, "Theory 'T2' defines D, which theory 'T1' below it already defines|ok");
}

// What a document above may still do: define new names over D, and its
// theorems use D as T1 defines it.
TEST(Redefinition, NewNamesOverALowerDefinitionStillRead) {
    const TheoryStack below = onTop(readDocument(arithmeticStack(), kT1), arithmeticStack());
    const Theory t2 = readDocument(below, "T2 1\nSYNTAXFROM T1\nPREDDEF\n E ^= D /\\ (y = 2)\nEND\n");
    KeyGui g(onTop(t2, below));
    g.start(g.parse("E == ((x = 1) /\\ (y = 2))"));
    g.keys(U"1r1");
    ASSERT_EQ(g.focus(), "D");
    ASSERT_TRUE(g.applyListed("D-def"));
    g.closeBySame();
    EXPECT_TRUE(g.proved());
}

}  // namespace
}  // namespace pel
