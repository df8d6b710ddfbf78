// Goals false in the property models that the main window's, the theory
// window's and the proof window's commands prove around what a theorem was
// proved with: a theory dropped or set aside beneath theorems and laws that
// read its definitions, a theory loaded over a lower theory it was not made
// with, and laws that outlive the theorems they came from. Each driven as a
// user drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/FreeVars.h"
#include "gui/proof/ProofDefs.h"
#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/shell/LumvaleMenus.h"
#include "gui/theory_window/TheoryWindowFiles.h"
#include "gui/theory_window/TheoryWindowGenerate.h"
#include "persist/Writers.h"
#include "theories/TheoryStacks.h"
#include "support/TestFiles.h"
#include "ModelVerdicts.h"
#include "test_theorem_changes_fixture.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

namespace fs = std::filesystem;
using testing::arithmeticStack;
using testing::KeyGui;
using testing::onTop;
using testing::readDocument;

// The goal over the stack's definitions in random models of its predicate
// variables (relations of x and y): Same when it holds in all of them,
// Differ when one makes it false.
property::Verdict inModels(const Pred& goal, const TheoryStack& s) {
    return testing::inRelationModels(goal, s);
}

// A document of the theory `name` over Arithmetic defining D as def, with
// the laws given (a LAWS section's entries).
std::string docD(const std::string& name, const std::string& def, const std::string& laws = "") {
    return name + " 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n D ^= " + def + "\n" +
           (laws.empty() ? "" : "LAWS\n" + laws + "\n") + "END\n";
}

using testing::hasLaw;

// The theorem c, D == (x = 1), proved in the top theory by "1r" and the
// closing "==-same", and promoted to a law.
void proveDIsXOne(KeyGui& g) {
    setAPT(g.cell, true);
    g.start(g.parse("D == (x = 1)"));
    g.keys(U"1r");
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();
    ASSERT_TRUE(tlookup(getMstk(g.cell)[0].theorems, "c"));
    ASSERT_TRUE(hasLaw(getMstk(g.cell)[0], "c"));
}

// (x = 2) == (x = 1) by D: x = 2 folded into D, then the law at D, then
// "==-same"; or, where D is no longer defined, the law applied whole.
void proveTwoIsOne(KeyGui& g, const std::string& law) {
    g.start(g.parse("(x = 2) == (x = 1)"));
    if (g.applyListed(law)) return;  // D a meta-variable: the whole goal is an instance
    g.key(U'1');
    g.fold("D");
    g.applyListed(law);
    g.closeBySame();
}

// ---- Drop Theory beneath a theorem --------------------------------------------------------------

// T1 defines D as x = 1; in T2 above it "1r" proves c, D == (x = 1),
// promoted to a law. The theory pane's popup offers "Drop Theory" on T1,
// and drops it from beneath T2: D is then defined nowhere, so T2's law c
// reads D as a predicate meta-variable and says that every predicate is
// x = 1. Applied whole it proves (x = 2) == (x = 1), recorded as a theorem
// of T2: false at x = 1 (FALSE == TRUE). Nothing demotes c, or refuses the
// drop while T2's theorems use T1's definitions. The same where "Move T2
// Down" (offered: T2 cites none of T1's laws) first put T2 beneath T1.
// The drop demotes c (its law gone) and says so on standard output.
TEST(AttackSoundness7, DroppingATheoryLeavesTheTheoremsAboveThatReadItsDefinitions) {
    for (const bool downFirst : {false, true}) {
        const TheoryStack below = onTop(readDocument(arithmeticStack(), docD("T1", "x = 1")), arithmeticStack());
        KeyGui g(onTop(nmdNullPrfCtxt("T2"), below));
        proveDIsXOne(g);
        if (downFirst) {
            ASSERT_TRUE(runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), 0), "Move T2 Down"));
        }

        ::testing::internal::CaptureStdout();
        ASSERT_TRUE(runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), downFirst ? 0 : 1),
                                "Drop Theory"));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "IMPACT:[(\"T2\",[\"c\"])]\n");
        ASSERT_EQ(getMstk(g.cell)[1].thryName, "Arithmetic");
        EXPECT_TRUE(tlookup(getMstk(g.cell)[0].conjectures, "c"));

        const Pred goal = g.parse("(x = 2) == (x = 1)");
        EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
        proveTwoIsOne(g, "c");
        EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem; T2 moved down: " << downFirst;
    }
}

// ---- A theory set aside while another defines its name ----------------------------------------

// T1 defines D as x = 1 with the law D-def, D == (x = 1), and is moved from
// the Main top to the Reserve stack ("Move Main-top to Reserve"). T2,
// defining D as x = 2, then loads (File > Load Theory): the redefinition
// check reads the Main stack only, where no theory defines D, while the
// placement puts every Reserve theory back on the Main stack beneath the
// new one. So T2 stands above T1 redefining D, as a document is refused to:
// T1's law reads D as x = 2. x = 2 folds into D, D-def takes it to x = 1,
// and (x = 2) == (x = 1) is proved: false at x = 1. The load is refused as
// one redefining a name of T1 on the Main stack is.
TEST(AttackSoundness7, ALoadDoesNotRedefineANameOfATheorySetAside) {
    KeyGui g(onTop(readDocument(arithmeticStack(), docD("T1", "x = 1", " \"D-def\" | D == (x = 1)")),
                   arithmeticStack()));
    TempFolder tmp{"pelmora-reserve"};
    setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
    ASSERT_TRUE(runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), 0), "Move Main-top to Reserve"));
    ASSERT_EQ(getRstk(g.cell)[0].thryName, "T1");

    const std::string path = (tmp.path / "T2.uttxt").string();
    ASSERT_TRUE(writeTestFile(path, docD("T2", "x = 2")));
    g.dialogs->answer(DialogAnswer::openPath(path));
    loadTheory(g.cell);
    EXPECT_EQ(g.status->text, "Theory 'T2' defines D, which theory 'T1' below it already defines");
    EXPECT_EQ(getMstk(g.cell).size(), arithmeticStack().size());
    EXPECT_EQ(getRstk(g.cell)[0].thryName, "T1");

    const Pred goal = g.parse("(x = 2) == (x = 1)");
    EXPECT_EQ(inModels(goal, arithmeticStack()), property::Verdict::Differ);
    proveTwoIsOne(g, "D-def");
    EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
}

// The same through the theory window's Import LaTeX, which puts its theory
// on the Main top whatever the Reserve holds: L, defining D as false with
// the law L-def, D == false, comes in while T1 (D is x = 1) is set aside;
// "Move Reserve-top to Main" puts T1 back above L with no check, and L's
// law reads D as x = 1. x = 1 folds into D, L-def takes it to FALSE:
// (x = 1) == FALSE is proved, false at x = 1. Both moves back are refused,
// as the loaders refuse a redefinition, and so is a Load (of T3) whose
// placement would bring T1 back above L.
TEST(AttackSoundness7, ATheoryBackFromTheReserveDoesNotRedefineALowerName) {
    KeyGui g(onTop(readDocument(arithmeticStack(), docD("T1", "x = 1")), arithmeticStack()));
    TempFolder tmp{"pelmora-reserve"};
    setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
    ASSERT_TRUE(runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), 0), "Move Main-top to Reserve"));

    const std::string path = (tmp.path / "L.utp").string();
    ASSERT_TRUE(writeTestFile(path, "\\begin{theoryid}\n\\theoryNameVersion{L}{1}\n\\end{theoryid}\n"
                                    "\\begin{preds}\nD \\defs false\n\\end{preds}\n"
                                    "\\begin{laws}\n\\propname{L-def} \\names D \\iff false\n\\end{laws}\n"));
    g.dialogs->answer(DialogAnswer::openPath(path));
    importLaTeX(g.cell);
    ASSERT_EQ(getMstk(g.cell)[0].thryName, "L") << g.status->text;
    const std::string t3 = (tmp.path / "T3.uttxt").string();
    ASSERT_TRUE(writeTestFile(t3, "T3 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n E ^= x = 3\nEND\n"));
    for (const char* way : {"Move Reserve-top to Main", "Move All Reserve back to Main", "Load T3"}) {
        if (way[0] == 'L') {
            g.dialogs->answer(DialogAnswer::openPath(t3));
            loadTheory(g.cell);
        } else {
            ASSERT_TRUE(runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), 0), way));
        }
        EXPECT_EQ(g.status->text, "Theory 'T1' defines D, which theory 'L' below it already defines") << way;
        EXPECT_EQ(getMstk(g.cell)[0].thryName, "L") << way;
        EXPECT_EQ(getRstk(g.cell)[0].thryName, "T1") << way;
    }

    const Pred goal = g.parse("(x = 1) == FALSE");
    EXPECT_EQ(inModels(goal, arithmeticStack()), property::Verdict::Differ);
    g.start(goal);
    g.key(U'1');
    g.fold("D");
    g.applyListed("L-def");
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
}

// ---- Import LaTeX under the name of a lower theory ----------------------------------------------

// T1 defines D as x = 1 with the law D-def, D == (x = 1). A LaTeX document
// that names itself T1 too (its next version, say) and defines D as false
// passes the redefinition check, which passes over theories of the
// document's own name, and Import LaTeX puts it on the Main stack with no
// check that the name is already held: two T1s, the upper one's D read
// everywhere. FALSE folds into D, the lower T1's D-def takes D to x = 1:
// FALSE == (x = 1), false wherever x = 1. Load refuses the same document
// ("Already have theory called 'T1'"), and so does Import LaTeX now.
TEST(AttackSoundness7, ALaTeXImportUnderALowerTheorysNameIsRefused) {
    const TheoryStack below =
        onTop(readDocument(arithmeticStack(), docD("T1", "x = 1", " \"D-def\" | D == (x = 1)")), arithmeticStack());
    TempFolder tmp{"pelmora-latex"};
    const std::string path = (tmp.path / "T1.utp").string();
    ASSERT_TRUE(writeTestFile(path, "\\begin{theoryid}\n\\theoryNameVersion{T1}{2}\n\\end{theoryid}\n"
                                    "\\begin{preds}\nD \\defs false\n\\end{preds}\n"));
    KeyGui g(below);
    g.dialogs->answer(DialogAnswer::openPath(path));
    importLaTeX(g.cell);
    EXPECT_EQ(g.status->text, "Already have theory called 'T1'");
    EXPECT_EQ(getMstk(g.cell).size(), below.size());

    const Pred goal = g.parse("FALSE == (x = 1)");
    EXPECT_EQ(inModels(goal, below), property::Verdict::Differ);
    g.start(goal);
    g.key(U'1');
    g.fold("D");
    g.applyListed("D-def");
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
}

// ---- A saved theory loaded over a lower theory it was not proved with ---------------------------

// T0 defines D as x = 1; T above it proves c, D == (x = 1), by "1r", made
// a law, and T is saved. T0's document is then edited to define D as
// x = 2, and both are loaded (File > Load Theory), in either order: T
// defines nothing, so no check refuses it, and its theorem and law c come
// in as they were, though the D they were proved with is gone. x = 2 folds
// into D and c proves (x = 2) == (x = 1), false at x = 1. The file of a
// theory records none of the theories its theorems were proved over (as a
// proof file does, and as Import Theorems allows for).
//
// Left open, disabled: a theory file records no trace of the lower theories
// its theorems were proved over, so such a load is trusted as saved; the
// mend needs a change of the file format.
TEST(AttackSoundness7, DISABLED_ASavedTheorysTheoremsDoNotComeBackOverAChangedLowerTheory) {
    Theory saved;
    {
        KeyGui g(onTop(nmdNullPrfCtxt("T"), onTop(readDocument(arithmeticStack(), docD("T0", "x = 1")), arithmeticStack())));
        proveDIsXOne(g);
        saved = getMstk(g.cell)[0];
    }
    TempFolder tmp{"pelmora-teoric"};
    const std::string path = (tmp.path / "T.teoric").string();
    ASSERT_TRUE(writeTestFile(path, dumpPX(saved)));

    const std::string t0 = (tmp.path / "T0.uttxt").string();
    ASSERT_TRUE(writeTestFile(t0, docD("T0", "x = 2")));
    // T0 loaded first and T over it, or T first (over Arithmetic alone) and
    // T0 under it.
    for (const bool t0First : {true, false}) {
        KeyGui g(arithmeticStack());
        setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
        for (const std::string& file : t0First ? std::vector<std::string>{t0, path} : std::vector<std::string>{path, t0}) {
            g.dialogs->answer(DialogAnswer::openPath(file));
            loadTheory(g.cell);
        }
        ASSERT_EQ(getMstk(g.cell).size(), arithmeticStack().size() + 2) << g.status->text;
        ASSERT_TRUE(hasLaw(*thlookup("T", getMstk(g.cell)), "c"));

        const Pred goal = g.parse("(x = 2) == (x = 1)");
        EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
        proveTwoIsOne(g, "c");
        EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem; T0 first: " << t0First;
    }
}

// ---- Laws that outlive their theorems ------------------------------------------------------------

// Arithmetic with the user's law X, x = 1, and T2 above it with the
// theorem c, y = 1, proved by X and made a law (the fixture of Generate's
// demotion tests). Generate over Arithmetic (Yes) drops X and demotes T2's
// c, dropping its law. But a law c made from that theorem elsewhere stays:
//   - "Make Law": with U loaded above T2, Make Law c finds T2's theorem and
//     adds the law c to U, the top theory; the demotion walks theorems, and
//     U holds none;
//   - "Import Theorems" into T2 of a theorem file exported before c was
//     proved: the import replaces T2's theorems with the file's, so c's
//     theorem is gone and its law, left in T2's laws, is no theorem's;
//   - a second theorem of the same name: a later conjecture c (New
//     Conjecture refuses only a name a conjecture holds), z = z, proved in
//     T2 by "=-refl", takes the theorem's place, and its law joins the first
//     law c, which is left without its theorem.
// Any such law c then proves z = 1 (y a meta-variable) with X gone: false at
// z = 0. Now each such law goes with its theorem: the demotion takes the
// copy Make Law made (same name and statement), the import takes the law of
// the theorem it replaces, and the second theorem's law replaces the first's.
struct LawsAfterGenerate : testing::UserLawX {
    void generate() {
        UserLawX::generate(true);
        ASSERT_FALSE(hasLaw(*thlookup("Arithmetic", getMstk(g.cell)), "X"));
    }
    void expectZIsOneUnproved() {
        const Pred goal = g.parse("z = 1");
        EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
        g.start(goal);
        g.applyListed("c");
        EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
    }
};

TEST_F(LawsAfterGenerate, ALawMadeAboveFromADemotedTheoremGoesWithIt) {
    proveYIsOne();
    setMstk(g.cell, onTop(nmdNullPrfCtxt("U"), getMstk(g.cell)));
    g.dialogs->answer(DialogAnswer::entered("c"));
    makeLaw(g.cell);
    ASSERT_TRUE(hasLaw(getMstk(g.cell)[0], "c")) << g.proofStatus->text;
    generate();
    EXPECT_FALSE(tlookup(thlookup("T2", getMstk(g.cell))->theorems, "c"));  // demoted there
    expectZIsOneUnproved();
}

TEST_F(LawsAfterGenerate, ALawWhoseTheoremAnImportReplacedGoesWithIt) {
    const std::string path = (tmp.path / "T2.teoirime").string();
    g.dialogs->answer(DialogAnswer::savePath(path));
    exportTheorems(g.cell);  // T2's theorems: none yet
    ASSERT_TRUE(fs::exists(path)) << g.proofStatus->text;
    proveYIsOne();
    g.dialogs->answer(DialogAnswer::openPath(path));
    importTheorems(g.cell);
    ASSERT_EQ(g.proofStatus->text, "Theorems imported from " + path);
    EXPECT_FALSE(hasLaw(getMstk(g.cell)[0], "c"));
    generate();
    expectZIsOneUnproved();
}

TEST_F(LawsAfterGenerate, ALawWhoseTheoremASecondOfItsNameReplacedGoesWithIt) {
    proveYIsOne();
    g.start(g.parse("z = z"));
    ASSERT_TRUE(g.applyListed("=-refl"));
    ASSERT_TRUE(g.proved());
    ASSERT_EQ(tlookup(getMstk(g.cell)[0].theorems, "c")->goal, g.parse("z = z"));
    generate();
    expectZIsOneUnproved();
}

// ---- A law that matched a predicate's definition written out ---------------------------------------

// T defines D as x = 1 and has the law D-refl, D == D (true whatever D is).
// Its pattern's D matches D's definition written out, as a constant's
// pattern matches the constant's value, with no step naming D: D-refl
// applied whole proves the theorem c, (x = 1) == D, in one step, made a
// law. A text version of T defining D as x = 2 (D-refl as it was) is a
// conflict, Mod-PD(D), but c neither folds nor expands D, nor cites a
// changed law, and the demotion reads only the constants, expressions and
// constructs a goal writes, not its predicate names: c stays a theorem and
// a law, though false where D is x = 2 (as are theorems whose laws matched
// a predicate the goal does not write). x = 2 folds into D and c, applied
// whole, proves (x = 1) == (x = 2): false at x = 1. Now a changed
// predicate demotes every theorem whose goal writes it, as a changed
// constant does.
TEST(AttackSoundness7, AChangedPredicateDemotesTheTheoremsWhoseLawsMatchedItsDefinition) {
    auto doc = [](const std::string& def) { return docD("T", def, " \"D-refl\" | D == D"); };
    Theory saved;
    {
        KeyGui g(onTop(readDocument(arithmeticStack(), doc("x = 1")), arithmeticStack()));
        setAPT(g.cell, true);
        g.start(g.parse("(x = 1) == D"));
        ASSERT_TRUE(g.applyListed("D-refl")) << g.goal();
        ASSERT_TRUE(g.proved()) << g.goal();
        saved = getMstk(g.cell)[0];
    }
    TempFolder tmp{"pelmora-bundle"};
    const std::string base = (tmp.path / "T").string();
    // The text version as Export Bundle writes it, the promoted c among its
    // laws, with D changed.
    ASSERT_TRUE(writeTestFile(base + ".uttxt", docD("T", "x = 2", " \"D-refl\" | D == D .\n \"c\" | (x = 1) == D")));
    ASSERT_TRUE(writeTestFile(base + ".teoric", dumpPX(saved)));
    KeyGui g(arithmeticStack());
    g.dialogs->answer(DialogAnswer::yes());
    ::testing::internal::CaptureStdout();
    loadTxtThryBundle(getSts(g.cell), g.cell, base + ".uttxt");
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(g.status->text, "Bundle loaded, DESPITE CONFLICTS");
    EXPECT_FALSE(tlookup(getMstk(g.cell)[0].theorems, "c"));

    const Pred goal = g.parse("(x = 1) == (x = 2)");
    EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
    g.start(goal);
    g.key(U'2');
    g.fold("D");
    ASSERT_EQ(g.focus(), "D");
    g.up();
    g.applyListed("c");
    EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
}

}  // namespace
}  // namespace pel
