// Goals false in the property models that the main window's, the theory
// window's and the proof window's commands prove around what a theorem was
// proved with: laws copied between theories, the stack reordered beneath
// them, and what the demotions then follow. Each driven as a user drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/UTP.h"
#include "engine/FreeVars.h"
#include "gui/proof/ProofDefs.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/shell/LumvaleMenus.h"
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

// The goal over the stack's definitions in random models of its predicate
// variables (relations of x and y): Same when it holds in all of them,
// Differ when one makes it false.
property::Verdict inModels(const Pred& goal, const TheoryStack& s) {
    return testing::inRelationModels(goal, s);
}

using testing::hasLaw;

using testing::runStackItem;

// The listed number of the match of theory th's law n, or 0.
std::size_t listedOf(const KeyGui& g, const std::string& th, const std::string& n) {
    const List<RankedMatch> ms = getMatches(g.cell);
    for (std::size_t i = 0; i < ms.size(); ++i)
        if (ms[i].law.starts_with(th + "$") && ms[i].law.ends_with("$" + n)) return i + 1;
    return 0;
}

// ---- A law copied from a theorem, then moved beneath it ----------------------------------------

// Arithmetic with the user's law X, x = 1 (x a meta-variable), and T2
// above it with the theorem c, y = 1, proved by X and made a law. U,
// loaded above T2, takes a copy of the law c (Make Law); in the second
// case U's theorem d, y = 1, cites that copy. "Move U Down" is offered
// (U's theorems cite no law of T2) and puts U beneath T2. A second proof
// of c in T2 cites U's copy (or U's d, which stands on it): the refusal of
// a theorem standing on the law of its own name follows T2's own laws
// only, so the theorem is recorded, replacing the first, with the same
// statement and so no demotion. T2's c now stands on U's copy of itself.
// Generate over Arithmetic (Yes) drops X, and nothing cites X: c stays a
// theorem and a law, and proves z = 1 (y a meta-variable), false at
// z = 0. The second theorem is refused, as standing on its own name
// through U.
TEST(AttackSoundness11, ATheoremDoesNotStandOnACopyOfItselfMovedBeneathIt) {
    for (const bool throughD : {false, true}) {
        TempFolder tmp{"pelmora-generate"};
        KeyGui g{arithmeticStack()};
        fs::create_directory(tmp.path / "History");
        setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
        setAPT(g.cell, true);
        setMstk(g.cell, onTop(nmdNullPrfCtxt("T2"),
                              addLaw("X", Law{g.parse("x = 1"), SideCond::SCtrue{}}, arithmeticStack())));
        g.start(g.parse("y = 1"));
        ASSERT_TRUE(g.applyListed("X"));
        ASSERT_TRUE(g.proved());
        setMstk(g.cell, onTop(nmdNullPrfCtxt("U"), getMstk(g.cell)));
        g.dialogs->answer(DialogAnswer::entered("c"));
        makeLaw(g.cell);
        ASSERT_TRUE(hasLaw(getMstk(g.cell)[0], "c"));
        if (throughD) {
            Proof d = g.start(g.parse("y = 1"));
            d.pname = "d";
            setCurrprf(g.cell, d);
            g.key(U'm');
            ASSERT_NE(listedOf(g, "U", "c"), 0u);
            g.apply(listedOf(g, "U", "c"));
            ASSERT_TRUE(g.proved()) << g.proofStatus->text;
            ASSERT_TRUE(hasLaw(getMstk(g.cell)[0], "d"));
        }
        ASSERT_TRUE(runStackItem(g, 0, "Move U Down")) << "throughD: " << throughD;
        ASSERT_EQ(getMstk(g.cell)[0].thryName, "T2") << g.status->text;

        g.start(g.parse("y = 1"));
        g.key(U'm');
        const std::size_t n = listedOf(g, "U", throughD ? "d" : "c");
        ASSERT_NE(n, 0u);
        g.apply(n);
        EXPECT_FALSE(g.proved()) << "throughD: " << throughD;
        EXPECT_EQ(g.proofStatus->text,
                  "Theorem 'c' not recorded: its proof stands on c of theory 'T2', the law of its own name");
        unsetCurrprf(g.cell);

        g.dialogs->answer(DialogAnswer::yes());
        ::testing::internal::CaptureStdout();
        genProofCtxt(theoryArithmetic(), g.cell);
        ::testing::internal::GetCapturedStdout();
        ASSERT_FALSE(hasLaw(*thlookup("Arithmetic", getMstk(g.cell)), "X"));

        const Pred goal = g.parse("z = 1");
        EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
        for (const char* law : {"c", "d"}) {
            g.start(goal);
            g.applyListed(law);
            EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem by " << law
                                     << "; throughD: " << throughD;
            unsetCurrprf(g.cell);
        }
    }
}


// ---- An observation declared above a law's free name -------------------------------------------

// ";" over the alphabet's intermediate states, in random models of the
// goal's predicate variables as relations of the alphabet's before and
// after values.
property::Verdict inRelationalModels(const Pred& goal, const TheoryStack& s, std::vector<Name> alphabet) {
    property::StackMeaning m = testing::mathMeaning(false);
    m.alphabet = alphabet;
    std::vector<Name> deps;
    for (const Name& a : alphabet) {
        deps.push_back(a);
        deps.push_back(a + "'");
    }
    property::Rand rand(31);
    const Names ps = predFreePVars(goal);
    const std::vector<property::Model> models =
        testing::relationModels(rand, std::vector<Name>(ps.begin(), ps.end()), deps, 24, 2);
    return testing::goalInModels(rand, m, s, goal, models);
}

TheoryStack utpArithmeticStack() {
    return TheoryStack{utpProofContext(), theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
}

// T1 declares the observation x and has the law L, P ; (n = 1) == (P ;
// TRUE) /\ (n = 1): true over T1, where ";" composes over x alone and n is
// no observation (n, a meta-variable of L, is not hidden by ";"). T3,
// loaded above (File > Load Theory), declares n an observation: ";" now
// composes over n too, and L, matched with n for n (the law's variable
// written as the observation's name), proves its own statement at the top:
// false where P is TRUE and n = 0 (the left side TRUE, some intermediate n
// being 1). A law's variable that its own theory does not declare an
// observation does not stand, inside ";", for an observation declared
// above, even one of its own name.
TEST(AttackSoundness11, ALawsFreeNameDoesNotMatchAnObservationDeclaredAboveInsideSequence) {
    const std::string t1 =
        "T1 1\nSYNTAXFROM UTP Arithmetic Equality Logic\nOBSVAR\n x : Z\nLAWS\n"
        " \"L\" | (P ; (n = 1)) == ((P ; TRUE) /\\ (n = 1))\nEND\n";
    const TheoryStack below = onTop(testing::readDocument(utpArithmeticStack(), t1), utpArithmeticStack());
    KeyGui g(below);
    const Pred law = g.parse("(P ; (n = 1)) == ((P ; TRUE) /\\ (n = 1))");
    ASSERT_EQ(inRelationalModels(law, below, {"x"}), property::Verdict::Same);
    // Over T1 the law proves its own statement.
    g.start(law);
    g.applyListed("L");
    ASSERT_TRUE(g.proved()) << g.goal();

    TempFolder tmp{"pelmora-observations"};
    const std::string path = (tmp.path / "T3.uttxt").string();
    ASSERT_TRUE(writeTestFile(path, "T3 1\nSYNTAXFROM T1 UTP Arithmetic Equality Logic\nOBSVAR\n n : Z\nEND\n"));
    setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
    g.dialogs->answer(DialogAnswer::openPath(path));
    loadTheory(g.cell);
    ASSERT_EQ(getMstk(g.cell)[0].thryName, "T3") << g.status->text;

    EXPECT_EQ(inRelationalModels(law, getMstk(g.cell), {"x", "n"}), property::Verdict::Differ);
    g.start(law);
    g.applyListed("L");
    EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
}

// The same T1 and T3, T3 loaded above T1; then "Move T3 Down" (or "Move T1
// Up"), offered as neither cites the other, puts T3 beneath T1, and the n
// of T1's law L is then an observation declared beneath it: fixed, it
// matches only n, and L proves its own statement over the alphabet x, n,
// false as above. The move is refused: it would put beneath T1 a theory
// declaring as an observation a name T1's laws write, and T1 does not.
TEST(AttackSoundness11, MovingATheoryBeneathOneWhoseLawsWriteItsObservationIsRefused) {
    const std::string t1 =
        "T1 1\nSYNTAXFROM UTP Arithmetic Equality Logic\nOBSVAR\n x : Z\nLAWS\n"
        " \"L\" | (P ; (n = 1)) == ((P ; TRUE) /\\ (n = 1))\nEND\n";
    for (const bool down : {true, false}) {
        const TheoryStack below = onTop(testing::readDocument(utpArithmeticStack(), t1), utpArithmeticStack());
        KeyGui g(onTop(testing::readDocument(below, "T3 1\nSYNTAXFROM UTP Arithmetic Equality Logic\nOBSVAR\n n : Z\nEND\n"),
                       below));
        const Pred law = g.parse("(P ; (n = 1)) == ((P ; TRUE) /\\ (n = 1))");
        ASSERT_TRUE(down ? runStackItem(g, 0, "Move T3 Down") : runStackItem(g, 1, "Move T1 Up"));
        EXPECT_EQ(g.status->text,
                  "Theory 'T1' writes n, which theory 'T3' declares an observation, so it cannot go above it");
        EXPECT_EQ(getMstk(g.cell)[0].thryName, "T3");

        EXPECT_EQ(inRelationalModels(law, getMstk(g.cell), {"x", "n"}), property::Verdict::Differ);
        g.start(law);
        g.applyListed("L");
        EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem; by Move Down: " << down;
    }
}

// ---- An observation added by a theory's text version ------------------------------------------

// T1 as above; T2 over it proves c, (Q ; (n = 1)) == ((Q ; TRUE) /\ (n =
// 1)), by L applied whole, made a law: true, n no observation. T2's text
// version declares n an observation (its laws c as Export Bundle writes
// them): Load Bundle found no conflict, as only observations dropped or
// retyped were conflicts, and c came in as a theorem and a law with its n
// now fixed and hidden by ";": c proves its own statement, false over the
// alphabet x, n. An observation added is a conflict for the theorems
// writing it (Add-OB), as one dropped is.
TEST(AttackSoundness11, AnObservationAddedByATextVersionDemotesTheTheoremsWritingIt) {
    const std::string t1 =
        "T1 1\nSYNTAXFROM UTP Arithmetic Equality Logic\nOBSVAR\n x : Z\nLAWS\n"
        " \"L\" | (P ; (n = 1)) == ((P ; TRUE) /\\ (n = 1))\nEND\n";
    const TheoryStack below = onTop(testing::readDocument(utpArithmeticStack(), t1), utpArithmeticStack());
    Theory saved;
    {
        KeyGui g(onTop(nmdNullPrfCtxt("T2"), below));
        setAPT(g.cell, true);
        g.start(g.parse("(Q ; (n = 1)) == ((Q ; TRUE) /\\ (n = 1))"));
        ASSERT_TRUE(g.applyListed("L"));
        ASSERT_TRUE(g.proved()) << g.goal();
        saved = getMstk(g.cell)[0];
        ASSERT_TRUE(hasLaw(saved, "c"));
    }
    TempFolder tmp{"pelmora-bundle"};
    const std::string base = (tmp.path / "T2").string();
    ASSERT_TRUE(writeTestFile(base + ".uttxt", "T2 1\nSYNTAXFROM T1 UTP Arithmetic Equality Logic\nOBSVAR\n n : Z\nLAWS\n"
                                               " \"c\" | (Q ; (n = 1)) == ((Q ; TRUE) /\\ (n = 1))\nEND\n"));
    ASSERT_TRUE(writeTestFile(base + ".teoric", dumpPX(saved)));
    KeyGui g(below);
    g.dialogs->answer(DialogAnswer::yes());
    ::testing::internal::CaptureStdout();
    loadTxtThryBundle(getSts(g.cell), g.cell, base + ".uttxt");
    ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(getMstk(g.cell)[0].thryName, "T2") << g.status->text;
    EXPECT_EQ(g.status->text, "Bundle loaded, DESPITE CONFLICTS");
    EXPECT_NE(g.dialogs->calls.empty() ? std::string::npos : g.dialogs->calls.front().message.find("Add-OB(n)"),
              std::string::npos);
    EXPECT_FALSE(tlookup(getMstk(g.cell)[0].theorems, "c"));
    EXPECT_TRUE(tlookup(getMstk(g.cell)[0].conjectures, "c"));

    const Pred goal = g.parse("(Q ; (n = 1)) == ((Q ; TRUE) /\\ (n = 1))");
    EXPECT_EQ(inRelationalModels(goal, getMstk(g.cell), {"x", "n"}), property::Verdict::Differ);
    g.start(goal);
    g.applyListed("c");
    EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
}

// ---- A theorem copied into a theory declaring an observation it writes ----------------------

// T1 and T2's theorem c as above, and U loaded above T2 declaring n an
// observation. "Make Law" c copies T2's theorem into U, the top theory,
// where a law is read with U's observations: the copy's n is fixed and
// hidden by ";", and it proves its own statement, false over the alphabet
// x, n. Make Law refuses a theorem writing, under a construct, a name that
// a theory above the theorem's own declares an observation.
TEST(AttackSoundness11, MakeLawDoesNotCopyATheoremWhereItsNameIsAnObservation) {
    const std::string t1 =
        "T1 1\nSYNTAXFROM UTP Arithmetic Equality Logic\nOBSVAR\n x : Z\nLAWS\n"
        " \"L\" | (P ; (n = 1)) == ((P ; TRUE) /\\ (n = 1))\nEND\n";
    const TheoryStack below = onTop(testing::readDocument(utpArithmeticStack(), t1), utpArithmeticStack());
    KeyGui g(onTop(nmdNullPrfCtxt("T2"), below));
    const Pred stated = g.parse("(Q ; (n = 1)) == ((Q ; TRUE) /\\ (n = 1))");
    g.start(stated);
    ASSERT_TRUE(g.applyListed("L"));
    ASSERT_TRUE(g.proved()) << g.goal();
    setMstk(g.cell, onTop(testing::readDocument(getMstk(g.cell), "U 1\nSYNTAXFROM UTP Arithmetic Equality Logic\n"
                                                                  "OBSVAR\n n : Z\nEND\n"),
                          getMstk(g.cell)));
    g.dialogs->answer(DialogAnswer::entered("c"));
    makeLaw(g.cell);
    EXPECT_EQ(g.proofStatus->text, "Make Law - theorem 'c' writes n, which theory 'U' declares an observation");
    EXPECT_FALSE(hasLaw(getMstk(g.cell)[0], "c"));

    EXPECT_EQ(inRelationalModels(stated, getMstk(g.cell), {"x", "n"}), property::Verdict::Differ);
    Proof p = g.start(stated);
    p.pname = "e";
    setCurrprf(g.cell, p);
    g.applyListed("c");
    EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
}

// ---- Generate puts observations beneath a theory's axioms --------------------------------------

// The user's theory named XYZDesign declares the observation x;
// T2 above it has the axiom L, (P ; (y = 1)) == ((P ; TRUE) /\ (y = 1)),
// true there, as ";" composes over x alone. Generate Proof Context
// (Yes) puts the built-in XYZDesign in its place, which declares y (and z
// and ok) too: L, read with the observations beneath T2, then fixes y and ";"
// hides it, and L proves its own statement, false over the alphabet ok, x,
// y, z. Generate refuses, as Up and Down refuse such a swap.
TEST(AttackSoundness11, GenerateDoesNotDeclareAnObservationBeneathALawWritingItPlain) {
    TempFolder tmp{"pelmora-generate"};
    const TheoryStack base = utpArithmeticStack();
    const TheoryStack user = onTop(
        testing::readDocument(base, "XYZDesign 1\nSYNTAXFROM UTP Arithmetic Equality Logic\nOBSVAR\n x : Z\nEND\n"),
        base);
    const TheoryStack s = onTop(
        testing::readDocument(user, "T2 1\nSYNTAXFROM XYZDesign UTP Arithmetic Equality Logic\nLAWS\n"
                                    " \"L\" | (P ; (y = 1)) == ((P ; TRUE) /\\ (y = 1))\nEND\n"),
        user);
    KeyGui g(s);
    fs::create_directory(tmp.path / "History");
    setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
    const Pred law = g.parse("(P ; (y = 1)) == ((P ; TRUE) /\\ (y = 1))");
    ASSERT_EQ(inRelationalModels(law, s, {"x"}), property::Verdict::Same);

    g.dialogs->answer(DialogAnswer::yes());
    ::testing::internal::CaptureStdout();
    genProofCtxt(xyzProofContext(), g.cell);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(g.status->text, "Proof-Context 'XYZDesign' not replaced: Theory 'T2' writes y, which theory "
                              "'XYZDesign' declares an observation, so it cannot go above it");
    EXPECT_TRUE(getMstk(g.cell) == s);

    EXPECT_EQ(inRelationalModels(law, onTop(s[0], onTop(xyzProofContext(), base)), {"ok", "x", "y", "z"}),
              property::Verdict::Differ);
    // Where the built-in stands (were it put there), the law's statement is
    // false and must not be proved.
    if (tfind(thlookup("XYZDesign", getMstk(g.cell))->obs, "y")) {
        KeyGui h(getMstk(g.cell));
        h.start(law);
        h.applyListed("L");
        EXPECT_FALSE(h.proved()) << "the false goal is recorded as a theorem";
    }
}

}  // namespace
}  // namespace pel
