// Goals false in the property models that the main window's, the theory
// window's and the proof window's commands prove around what a theorem was
// proved with: the stack reordered or a theory replaced beneath theorems and
// laws that read its names. Each driven as a user drives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "engine/FreeVars.h"
#include "gui/proof/ProofDefs.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofStrategy.h"
#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/shell/LumvaleMenus.h"
#include "gui/theory_window/TheoryWindowConj.h"
#include "gui/theory_window/TheoryWindowFiles.h"
#include "gui/theory_window/TheoryWindowGenerate.h"
#include "persist/Writers.h"
#include "theories/TextParsers.h"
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

using testing::hasLaw;

using testing::runStackItem;

// ---- Up and Down past the theory declaring a theorem's observation ------------------------------

// T1 declares the observation v and defines D as v = 1; in T2 above it
// "1r" proves c, D == (v = 1), promoted to a law. "Move T2 Down" (or "Move
// T1 Up") is offered, as c cites none of T1's laws, and puts T2 beneath
// T1. A law is read in its own theory: v is now declared only above T2, so
// c's v is a meta-variable and c says D == (e = 1) of every e. Applied
// whole it proves D == (y = 1): false where v = 1 and y = 0. Nothing is
// demoted by the move, nor is the move refused while T2's theorems read
// T1's observations. Either move is refused, naming both theories, and the
// stack stays as it was.
TEST(AttackSoundness10, MovingATheoryBeneathItsObservationsTheoryFreesItsTheoremsNames) {
    for (const bool down : {true, false}) {
        const TheoryStack below = onTop(
            readDocument(arithmeticStack(),
                         "T1 1\nSYNTAXFROM Arithmetic Equality Logic\nOBSVAR\n v : Z\nPREDDEF\n D ^= v = 1\nEND\n"),
            arithmeticStack());
        KeyGui g(onTop(nmdNullPrfCtxt("T2"), below));
        setAPT(g.cell, true);
        g.start(g.parse("D == (v = 1)"));
        g.keys(U"1r");
        g.closeBySame();
        ASSERT_TRUE(g.proved()) << g.goal();
        ASSERT_TRUE(hasLaw(getMstk(g.cell)[0], "c"));
        ASSERT_TRUE(down ? runStackItem(g, 0, "Move T2 Down") : runStackItem(g, 1, "Move T1 Up"));
        EXPECT_EQ(g.status->text, "Theory 'T2' writes v, an observation of theory 'T1', so it cannot go beneath it");
        EXPECT_EQ(getMstk(g.cell)[0].thryName, "T2");

        const Pred goal = g.parse("D == (y = 1)");
        EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
        g.start(goal);
        g.applyListed("c");
        EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem; by Move Down: " << down;
    }
}

// T1 declares the observation v and nothing else; T2 above it defines D
// as v = 1, and "1r" proves c, D == (v = 1), promoted to a law. "Drop
// Theory" on T1 (no law or definition of T1 in question) kept c: v is then
// declared nowhere, so c's v is a meta-variable and c, applied whole,
// proves D == (y = 1), false where v = 1 and y = 0. Dropping an
// observation demotes the theorems writing it, as dropping a definition
// does, and says so on standard output.
TEST(AttackSoundness10, DroppingATheoryDeclaringAnObservationDemotesTheTheoremsWritingIt) {
    const TheoryStack below = onTop(
        readDocument(arithmeticStack(), "T1 1\nSYNTAXFROM Arithmetic Equality Logic\nOBSVAR\n v : Z\nEND\n"),
        arithmeticStack());
    KeyGui g(onTop(readDocument(below, "T2 1\nSYNTAXFROM T1 Arithmetic Equality Logic\nPREDDEF\n D ^= v = 1\nEND\n"),
                   below));
    setAPT(g.cell, true);
    g.start(g.parse("D == (v = 1)"));
    g.keys(U"1r");
    g.closeBySame();
    ASSERT_TRUE(g.proved()) << g.goal();
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(runStackItem(g, 1, "Drop Theory"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "IMPACT:[(\"T2\",[\"c\"])]\n");
    EXPECT_TRUE(tlookup(getMstk(g.cell)[0].conjectures, "c"));

    const Pred goal = g.parse("D == (y = 1)");
    EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
    g.start(goal);
    g.applyListed("c");
    EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem";
}

// ---- Generate puts a built-in where it redefines a name ------------------------------------------

// Generate Proof Context replaces the user's theory of a built-in's name
// (here an empty document named R or RAlgAxioms) by the built-in, in its
// place on the stack, with no check that the built-in redefines no name of
// a theory below it, nor that no theory above redefines one of its names:
//   - R above T, which defines RSTET as x = 1 with the law T-def, RSTET ==
//     (x = 1): the built-in R defines RSTET as wait' = wait /\ tr' = tr ///     ref' = ref, read everywhere, and T-def, applied whole, proves RSTET ==
//     (x = 1), false where x = 0 and nothing changes;
//   - RAlgAxioms beneath T, which defines DIV as TRUE: the built-in's axiom
//     D:imp:G, DIV => GROW (true where DIV is ~ok /\ GROW), reads DIV as
//     T's, and applied whole proves DIV => GROW, which is GROW, left open by
//     RAlgAxioms: false where GROW is.
// A load of either built-in's document into those places is refused as a
// redefinition; the demotion Generate makes reads only what the built-in
// lacks. Generate refuses as a load does, before asking, and the user's
// theory stays in its place; so it does where the user's R is set aside on
// the Reserve stack, to come back above T.
TEST(AttackSoundness10, GenerateDoesNotPutABuiltInWhereItRedefinesAName) {
    struct Case {
        const Theory& builtIn;
        bool above;           // the built-in above T (else beneath it)
        const char* defined;  // T's PREDDEF and LAWS
        const char* goal;
        const char* refusal;
    };
    const char* const tDoc = "T 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n ";
    for (const Case c :
         {Case{rProofContext(), true, "RSTET ^= x = 1\nLAWS\n \"T-def\" | RSTET == (x = 1)\n", "RSTET == (x = 1)",
               "Proof-Context 'R' not replaced: Theory 'R' defines RSTET, which theory 'T' below it already defines"},
          Case{rAlgAxProofContext(), false, "DIV ^= TRUE\n", "DIV => GROW",
               "Proof-Context 'RAlgAxioms' not replaced: Theory 'T' defines DIV, which theory 'RAlgAxioms' below it "
               "already defines"}}) {
        for (const bool reserved : {false, true}) {
            // Reserved: the user's R set aside on the Reserve stack, to come
            // back above T.
            if (reserved && !c.above) continue;
            TempFolder tmp{"pelmora-generate"};
            const std::string user = c.builtIn.thryName + " 1\nSYNTAXFROM Arithmetic Equality Logic\nEND\n";
            TheoryStack s = arithmeticStack();
            for (const bool builtInNext : {!c.above, c.above}) {
                const std::string doc = builtInNext ? user : std::string(tDoc) + c.defined + "END\n";
                s = onTop(readDocument(s, doc), s);
            }
            KeyGui g(s);
            fs::create_directory(tmp.path / "History");
            setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
            // The goal, false once the built-in stands there.
            std::vector<Theory> withBuiltIn = s.toVector();
            for (Theory& t : withBuiltIn)
                if (t.thryName == c.builtIn.thryName) t = c.builtIn;
            EXPECT_EQ(inModels(g.parse(c.goal), TheoryStack(std::move(withBuiltIn))), property::Verdict::Differ);
            if (reserved) {
                ASSERT_TRUE(runStackItem(g, 0, "Move Main-top to Reserve"));
            }
            const TheorySpace before = getTheories(g.cell);

            g.dialogs->answer(DialogAnswer::yes());
            ::testing::internal::CaptureStdout();
            genProofCtxt(c.builtIn, g.cell);
            ::testing::internal::GetCapturedStdout();
            EXPECT_EQ(g.status->text, c.refusal) << "reserved: " << reserved;
            EXPECT_EQ(getMstk(g.cell), before.mainStack);
            EXPECT_EQ(getRstk(g.cell), before.reserveStack);
            EXPECT_TRUE(fs::is_empty(tmp.path / "History"));
        }
    }
}

// ---- End Play over a conjecture's side condition ------------------------------------------------

// U defines the predicate _ (as TRUE), so a conjecture may end in "== _" as
// a Play's goal does. T's New Conjecture c, (exists x @ A) == _ ,- notinP
// A x, is proved ("Prove") with Setup > L2R: "exists-vac" takes the left
// side to A, its condition (x not free in A) given by the conjecture's.
// End Play takes any left-to-right proof of a goal "L == _" for a play and
// records L == A as a theorem with no side condition: (exists x @ A) == A,
// false where A is x = 1 (TRUE on the left, x = 1 on the right). The proof's
// side condition is dropped; a play's own is TRUE. The theorem keeps it.
TEST(AttackSoundness10, EndPlayKeepsTheProofsSideCondition) {
    const TheoryStack withU = onTop(
        readDocument(arithmeticStack(), "U 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n _ ^= TRUE\nEND\n"),
        arithmeticStack());
    KeyGui g(onTop(nmdNullPrfCtxt("T"), withU));
    const Conv<Law> conj = lawTextParser(getMstk(g.cell), "New-Conj", "(exists x @ A) == _ ,- notinP A x");
    ASSERT_FALSE(convFailed(conj));
    setupConjProof("T", "c", convVal(conj), g.proofStatus->handle(), g.cell);
    setProofStrategy(g.cell, StrategyChoice{StrategyChoice::SSL2R{}});
    ASSERT_EQ(g.goal(), "exists x @ A");
    ASSERT_TRUE(g.applyListed("exists-vac"));
    ASSERT_EQ(g.goal(), "A");
    g.dialogs->answer(DialogAnswer::entered("vac"));
    endPlay(g.cell);

    EXPECT_EQ(inModels(g.parse("(exists x @ A) == A"), getMstk(g.cell)), property::Verdict::Differ);
    const std::optional<Proof> vac = tlookup(getMstk(g.cell)[0].theorems, "vac");
    ASSERT_TRUE(vac) << g.proofStatus->text;
    EXPECT_EQ(vac->goal, g.parse("(exists x @ A) == A"));
    EXPECT_EQ(vac->side, convVal(conj).second) << "the false theorem " << predText(vac->goal) << " is recorded";
}

// ---- A theorem proved by the law of its own name ---------------------------------------------------

// Arithmetic with the user's law X, x = 1, and T2 above it with the
// theorem c, y = 1, proved by X and made a law (as Generate's demotion
// tests have it). A second proof of c, y = 1 again, cites the law c itself
// rather than X:
//   - in T2: the second theorem of the name replaces the first, and the law
//     made from it replaces the first's law (the same statement), so T2's
//     c cites T2's c, its own law, and nothing of Arithmetic;
//   - in U above T2, after "Make Law" copied c into U: U's theorem c cites
//     U's copy, which the demotion keeps as the law of U's own theorem of
//     that statement.
// Generate over Arithmetic (Yes) drops X and demotes what cites X, but
// neither c (T2's own in the first case, U's in the second) cites it: c
// stays a theorem and a law, standing on itself, and proves z = 1 (y a
// meta-variable), false at z = 0. The same where U's c cites U's theorem d
// (y = 1 too), which cites U's copy of c. The second theorem c is not
// recorded: its proof stands on the law of its own name.
TEST(AttackSoundness10, ATheoremCitingTheLawOfItsOwnNameFollowsWhatThatLawStoodOn) {
    enum class Way { Own, Copied, CopiedThroughD };
    for (const Way way : {Way::Own, Way::Copied, Way::CopiedThroughD}) {
        const bool copiedAbove = way != Way::Own;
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
        if (copiedAbove) {
            setMstk(g.cell, onTop(nmdNullPrfCtxt("U"), getMstk(g.cell)));
            g.dialogs->answer(DialogAnswer::entered("c"));
            makeLaw(g.cell);
            ASSERT_TRUE(hasLaw(getMstk(g.cell)[0], "c"));
        }
        if (way == Way::CopiedThroughD) {
            Proof d = g.start(g.parse("y = 1"));
            d.pname = "d";
            setCurrprf(g.cell, d);
            g.key(U'm');
            ASSERT_TRUE(getMatches(g.cell)[0].law.starts_with("U$"));
            g.apply(1);
            ASSERT_TRUE(g.proved());
            ASSERT_TRUE(hasLaw(getMstk(g.cell)[0], "d"));
        }
        g.start(g.parse("y = 1"));
        g.key(U'm');
        if (way == Way::CopiedThroughD) {
            ASSERT_NE(g.listed("d"), 0u);
            g.apply(g.listed("d"));
        } else {
            ASSERT_TRUE(getMatches(g.cell)[0].law.starts_with(copiedAbove ? "U$" : "T2$"));
            g.apply(1);
        }
        EXPECT_FALSE(g.proved());
        EXPECT_EQ(g.proofStatus->text, std::string("Theorem 'c' not recorded: its proof stands on c of theory '") +
                                           (copiedAbove ? "U" : "T2") + "', the law of its own name");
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
            EXPECT_FALSE(g.proved()) << "the false goal is recorded as a theorem by " << law << "; way "
                                     << static_cast<int>(way);
        }
    }
}

}  // namespace
}  // namespace pel
