// Goals false in the property models that the proof window's keys and file
// commands once proved, around hypotheses, the names a set-up makes and what
// a theorem was proved with; each driven as a user drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "engine/FreeVars.h"
#include "gui/proof/ProofFiles.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofMatching.h"
#include "gui/proof/ProofStrategy.h"
#include "syntax/Print.h"
#include "BuiltinStacks.h"
#include "ModelVerdicts.h"
#include "test_proof_commands_fixture.h"
#include "test_proof_lifecycle_fixture.h"
#include "test_theorem_changes_fixture.h"
#include "gui/proof/ProofCommands.h"
#include "gui/proof/ProofDefs.h"
#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/theory_window/TheoryWindowFiles.h"
#include "persist/Writers.h"
#include "support/TestFiles.h"
#include "tests/support/gui/PropertyModel.h"

namespace pel {
namespace {

using testing::CommandGui;
using testing::utpStack;

using testing::arithmeticStack;

using testing::kAssumeReduce;

// The goal over the stack's definitions in random models of its predicate
// variables and those the definitions leave open (relations of x and y):
// Same when it holds in all of them, Differ when one makes it false.
property::Verdict inModels(const Pred& goal, const TheoryStack& s, std::vector<Name> open = {}) {
    return testing::inRelationModels(goal, s, std::move(open));
}

struct StackGui : testing::StackGui {
    using testing::StackGui::StackGui;

    // "M" with the law's name, then "l" on its first match; false when it
    // has no match here.
    bool applyNamed(const std::string& law) {
        setMatches(cell, {});
        dialogs->answer(DialogAnswer::entered(law));
        keys(U"M");
        if (getMatches(cell).empty()) return false;
        apply(1);
        return true;
    }
};

// ---- A name "d" gave before an Assume set-up -------------------------------------------------

// Under Reduce, "d" names the consequent Q "_P", the name the renaming of
// the hypothesis P makes; the proof is then restarted as "Assume, then
// Reduce". The set-up drops the proof-local theory that defined "_P": had it
// taken that definition for _P's own, the hypothesis _P would be left with
// no definition at all, a law matching any predicate, and P => Q (false at
// P := TRUE, Q := FALSE) would follow.
TEST(AttackSoundness3, ANameDefinedBeforeAnAssumeSetUpIsNotTheHypothesis) {
    for (const char* goal : {"P => Q", "P => (Q /\\ R)"}) {
        StackGui g(arithmeticStack());
        EXPECT_EQ(inModels(g.parse(goal), arithmeticStack()), property::Verdict::Differ) << goal;
        g.start(g.parse(goal));
        g.key(U'2');
        g.dialogs->answer(DialogAnswer::entered("_P"));
        g.key(U'd');
        ASSERT_EQ(g.focus(), "_P") << goal;
        g.dialogs->answer(DialogAnswer::yes());  // restart the proof
        setProofStrategy(g.cell, kAssumeReduce);
        if (g.assumed()) {
            g.applyNamed("c.hyp.1");
            g.keys(U"1");
            g.applyNamed("c.hyp.1");
            g.up();
            g.applyListed("/\\-idem");
        }
        EXPECT_FALSE(g.proved()) << goal << ": " << g.goal();
    }
    // The hypothesis still proves its own renamed copy.
    StackGui h(arithmeticStack());
    h.start(h.parse("P => P"));
    h.key(U'2');
    h.dialogs->answer(DialogAnswer::entered("_P"));
    h.key(U'd');
    h.dialogs->answer(DialogAnswer::yes());
    setProofStrategy(h.cell, kAssumeReduce);
    ASSERT_TRUE(h.assumed()) << h.proofStatus->text;
    EXPECT_TRUE(h.applyNamed("c.hyp.1"));
    EXPECT_TRUE(h.proved()) << h.goal();
}

// ---- A proof-local name brought back where a theory defines it --------------------------------

// Over Arithmetic, "d" names a part of the goal N, and the proof is saved.
// Theory U defines N as x = 2 with the law N == (x = 2), or leaves N open
// in M := N /\ (x = 2) with the law M == N /\ (x = 2): each true in U.
// Brought back onto U, the proof's N would be the proof-local part while
// U's law reads its own N, and the goal (false in U's models) would follow
// by the law applied whole. The proof is refused and its file kept; onto
// the theories it was made with it comes back.
struct ImportGui : testing::LifecycleGui {
    ImportGui() {
        dialogs->acknowledgeMessages = true;
        setAST(cell, false);
        setAPT(cell, true);
        setMstk(cell, arithmeticStack());
    }
    void key(char32_t c) { handleKeys(cell, Key::character(c)); }
    std::string current() const {
        return predText(clearPFocus(currProofPred(getCurrprf(cell).value_or(dummyProof()))));
    }
    // "m" (at the whole goal unless here) and "l" on the law's first match.
    void applyListed(const std::string& law, bool here = false) {
        for (int i = 0; i < 4 && !here; ++i) handleKeys(cell, Key::up());
        key(U'm');
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].law.ends_with("$" + law)) {
                dialogs->defaultTextEntries = true;
                dialogs->answer(DialogAnswer::entered(std::to_string(i + 1)));
                key(U'l');
                return;
            }
    }
    bool proved() const {
        if (getCurrprf(cell)) return false;
        const TheoryStack s = getMstk(cell);
        return std::any_of(s.begin(), s.end(), [](const Theory& t) { return tlookup(t.theorems, "c").has_value(); });
    }
};

TEST(AttackSoundness3, AProofLocalNameDoesNotComeBackWhereATheoryUsesIt) {
    struct Case {
        const char* def;      // U's definition of `defined`
        const char* defined;
        const char* goal;
        std::u32string keys;  // to the part "d" names N
    };
    for (const Case& k : {Case{"x = 2", "N", "(x = 1) == (x = 2)", U"1"},
                          Case{"N /\\ (x = 2)", "M", "M == ((x = 1) /\\ (x = 2))", U"21"}}) {
        ImportGui g;
        Theory u = nmdNullPrfCtxt("U");
        const Pred def = g.pred(k.def);
        u.preds = tupdate(k.defined, def, u.preds);
        u.laws = LawTable{NamedLaw{"ax", Law{Pred::Eqv{Pred::Pvar{k.defined}, def}, SideCond::SCtrue{}}}};
        std::vector<Theory> s{u};
        for (const Theory& t : arithmeticStack()) s.push_back(t);
        const TheoryStack withU(std::move(s));
        const Pred goal = g.pred(k.goal);
        EXPECT_EQ(inModels(goal, withU, {"N"}), property::Verdict::Differ) << k.goal;

        makePLT(g.cell, "c");
        Proof p{"Arithmetic", "c", goal, SideCond{SideCond::SCtrue{}}, Strategy{}, false, "tester"};
        setCurrprf(g.cell, setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first);
        for (const char32_t c : k.keys) g.key(c);
        g.dialogs->answer(DialogAnswer::entered("N"));
        g.key(U'd');
        ASSERT_NE(g.current().find("N"), std::string::npos) << k.goal;
        const std::string path = (g.dir / "c.cruthu").string();
        g.dialogs->answer(DialogAnswer::savePath(path));
        exportProof(g.cell);
        const std::optional<std::string> saved = readTestFile(path);

        unsetCurrprf(g.cell);
        setMstk(g.cell, withU);
        g.dialogs->answer(DialogAnswer::openPath(path));
        importProof(g.cell);
        EXPECT_EQ(g.status->text, "Proof import refused, theory 'U' already uses the name 'N' (" + path + " is kept)");
        EXPECT_EQ(readTestFile(path), saved);
        if (getCurrprf(g.cell)) g.applyListed("ax");
        EXPECT_FALSE(g.proved()) << k.goal;

        // Onto the theories it was made with, it comes back.
        setMstk(g.cell, arithmeticStack());
        g.dialogs->answer(DialogAnswer::openPath(path));
        importProof(g.cell);
        EXPECT_EQ(g.status->text, "Proof imported from " + path);
        EXPECT_TRUE(getCurrprf(g.cell));
    }
}

// An Assume proof of P => ~P over Arithmetic, saved; U, loaded since,
// defines _P as FALSE with the law _P == FALSE. The hypothesis's renamed
// _P would meet U's law: ~_P, then ~FALSE. Refused as the set-up would be.
TEST(AttackSoundness3, AnAssumeProofDoesNotComeBackWhereATheoryUsesARenamedName) {
    ImportGui g;
    const Pred goal = g.pred("P => ~P");
    EXPECT_EQ(inModels(goal, arithmeticStack()), property::Verdict::Differ);
    Proof p{"Arithmetic", "c", goal, SideCond{SideCond::SCtrue{}}, Strategy{}, false, "tester"};
    setCurrprf(g.cell, p);
    setProofStrategy(g.cell, kAssumeReduce);
    ASSERT_TRUE(std::holds_alternative<Strategy::Assume>(getCurrprf(g.cell)->plan.alt)) << g.proofStatus->text;
    const std::string path = (g.dir / "c.cruthu").string();
    g.dialogs->answer(DialogAnswer::savePath(path));
    exportProof(g.cell);

    unsetCurrprf(g.cell);
    Theory u = nmdNullPrfCtxt("U");
    u.preds = tupdate("_P", Pred(Pred::FALSE{}), u.preds);
    u.laws = LawTable{NamedLaw{"ax", Law{Pred::Eqv{Pred::Pvar{"_P"}, Pred::FALSE{}}, SideCond::SCtrue{}}}};
    std::vector<Theory> s{u};
    for (const Theory& t : arithmeticStack()) s.push_back(t);
    setMstk(g.cell, TheoryStack(std::move(s)));
    g.dialogs->answer(DialogAnswer::openPath(path));
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Proof import refused, theory 'U' already uses the name '_P' (" + path + " is kept)");
    if (getCurrprf(g.cell)) {
        g.key(U'1');
        g.applyListed("ax", true);
        g.applyListed("true");
    }
    EXPECT_FALSE(g.proved());
}

// ---- A constant a theorem's law step read by matching ---------------------------------------

// T defines the constant k as 1 and has the law twice, k + k = 2 * k, true
// whatever k is. Its pattern k matches k's value, so twice takes 1 + 1 to
// 2 * k: the theorem c, 1 + 1 = 2 * k, used k's definition with no step
// that names it. A text version defining k as 3 demotes c, or its law would
// prove 1 + 1 = 2 * 3, false in every model (and the integers).
std::string docK(const std::string& value, const std::string& laws) {
    return "T 1\nSYNTAXFROM Arithmetic Equality Logic\nCONSTDEF\n k ^= " + value +
           "\nLAWS\n \"twice\" | k + k = 2 * k" + laws + "\nEND\n";
}

TEST(AttackSoundness3, AChangedConstantDemotesTheTheoremsThatSpeakOfIt) {
    TempFolder tmp{"pelmora-bundle"};
    const std::string base = (tmp.path / "T").string();
    Theory saved;
    {
        testing::KeyGui g(testing::onTop(testing::readDocument(arithmeticStack(), docK("1", "")), arithmeticStack()));
        setAPT(g.cell, true);
        g.start(g.parse("1 + 1 = 2 * k"));
        g.keys(U"11");
        ASSERT_TRUE(g.applyListed("twice")) << g.goal();
        ASSERT_EQ(g.goal(), "2 * k = 2 * k");
        g.up(3);
        ASSERT_TRUE(g.applyListed("=-refl"));
        ASSERT_TRUE(g.proved()) << g.goal();
        saved = getMstk(g.cell)[0];
    }
    for (const char* value : {"3", "1"}) {
        testing::KeyGui g(arithmeticStack());
        ASSERT_TRUE(writeTestFile(base + ".uttxt", docK(value, " .\n \"c\" | 1 + 1 = 2 * k")));
        ASSERT_TRUE(writeTestFile(base + ".teoric", dumpPX(saved)));
        g.dialogs->answer(DialogAnswer::yes());
        ::testing::internal::CaptureStdout();
        loadTxtThryBundle(getSts(g.cell), g.cell, base + ".uttxt");
        ::testing::internal::GetCapturedStdout();
        const Theory t = getMstk(g.cell)[0];

        if (std::string(value) == "1") {
            // The same value: no conflict, the theorem and its law stay.
            EXPECT_EQ(g.status->text, "Bundle loaded, no conflicts");
            EXPECT_TRUE(tlookup(t.theorems, "c"));
            continue;
        }
        EXPECT_NE(g.dialogs->calls.empty() ? std::string::npos : g.dialogs->calls.front().message.find("Mod-CD(k)"),
                  std::string::npos) << g.status->text;
        EXPECT_FALSE(tlookup(t.theorems, "c"));
        EXPECT_TRUE(tlookup(t.conjectures, "c"));

        testing::KeyGui h(getMstk(g.cell));
        const Pred goal = h.parse("1 + 1 = 2 * 3");
        EXPECT_EQ(inModels(goal, getMstk(h.cell)), property::Verdict::Differ);
        h.start(goal);
        h.applyListed("c");
        EXPECT_FALSE(h.proved()) << h.goal();
    }
}

// ---- A LaTeX document brought in over a theory defining its name -----------------------------

// T1 defines D as x = 1 with the law D-def, D == (x = 1). A LaTeX document
// defining D as false, imported over it, would make T1's law read D as
// false: FALSE folds into D and D-def takes it to x = 1, proving
// FALSE == (x = 1), false wherever x = 1. Refused as Load refuses it.
TEST(AttackSoundness3, ALaTeXImportRedefiningALowerNameIsRefused) {
    const std::string t1 =
        "T1 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n D ^= x = 1\nLAWS\n \"D-def\" | D == (x = 1)\nEND\n";
    const TheoryStack below = testing::onTop(testing::readDocument(arithmeticStack(), t1), arithmeticStack());
    TempFolder tmp{"pelmora-latex"};
    const std::string path = (tmp.path / "L.utp").string();
    ASSERT_TRUE(writeTestFile(path, "\\begin{theoryid}\n\\theoryNameVersion{L}{1}\n\\end{theoryid}\n"
                                    "\\begin{preds}\nD \\defs false\n\\end{preds}\n"));
    testing::KeyGui g(below);
    g.dialogs->answer(DialogAnswer::openPath(path));
    importLaTeX(g.cell);
    EXPECT_EQ(g.status->text, "Theory 'L' defines D, which theory 'T1' below it already defines");
    EXPECT_EQ(getMstk(g.cell).size(), below.size());

    const Pred goal = g.parse("FALSE == (x = 1)");
    EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
    g.start(goal);
    g.key(U'1');
    g.fold("D");
    g.up();
    g.applyListed("D-def");
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();
}

// ---- Theorems exported from one theory and imported into another ----------------------------

// T defines D as x = 1 and proves c, D == (x = 1); its theorems are
// exported. Imported into a theory defining D as x = 2 (another, or T's
// next version), c made a law by Make Law would prove (x = 2) == (x = 1),
// false wherever x = 2. It comes in as a conjecture; into T as it was, it
// stays a theorem.
std::string docOf(const std::string& name, const std::string& def) {
    return name + " 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n D ^= " + def + "\nEND\n";
}

TEST(AttackSoundness3, ATheoremImportedFromAFileIsNoLawUntilProvedThere) {
    TempFolder tmp{"pelmora-theorems"};
    const std::string path = (tmp.path / "T.teoirime").string();
    Theory proved;
    {
        testing::KeyGui g(testing::onTop(testing::readDocument(arithmeticStack(), docOf("T", "x = 1")), arithmeticStack()));
        setAPT(g.cell, true);
        g.start(g.parse("D == (x = 1)"));
        g.keys(U"1r");
        g.closeBySame();
        ASSERT_TRUE(g.proved());
        g.dialogs->answer(DialogAnswer::savePath(path));
        exportTheorems(g.cell);
        proved = getMstk(g.cell)[0];
    }
    for (const char* name : {"U", "T"}) {
        testing::KeyGui g(testing::onTop(testing::readDocument(arithmeticStack(), docOf(name, "x = 2")), arithmeticStack()));
        g.dialogs->answer(DialogAnswer::openPath(path));
        importTheorems(g.cell);
        EXPECT_EQ(g.proofStatus->text, "Theorems imported from " + path);
        EXPECT_FALSE(tlookup(getMstk(g.cell)[0].theorems, "c")) << name;
        EXPECT_TRUE(tlookup(getMstk(g.cell)[0].conjectures, "c")) << name;
        g.dialogs->answer(DialogAnswer::entered("c"));
        makeLaw(g.cell);
        EXPECT_EQ(g.proofStatus->text, "Make Law - no theorem 'c'");

        const Pred goal = g.parse("(x = 2) == (x = 1)");
        EXPECT_EQ(inModels(goal, getMstk(g.cell)), property::Verdict::Differ);
        g.start(goal);
        g.key(U'1');
        g.fold("D");
        g.applyListed("c");
        g.closeBySame();
        EXPECT_FALSE(g.proved()) << name;
    }
    testing::KeyGui g(testing::onTop(proved, arithmeticStack()));
    g.dialogs->answer(DialogAnswer::openPath(path));
    importTheorems(g.cell);
    EXPECT_TRUE(tlookup(getMstk(g.cell)[0].theorems, "c"));
}

// ---- A construct's definition a side condition read ---------------------------------------

// T's construct "V := E" is defined by DEF asg 1 as x' = e. "forall-vac"
// finds z not free in y := 1 by expanding that definition, and proves the
// theorem c, (forall z @ (y := 1)) == (y := 1), citing no law of T. A text
// version defining it as x' = e /\ (z = 0) makes c false (its left side
// FALSE, its right side true at y' = 1, z = 0; the models do not read user
// constructs): c is demoted with the definition.
std::string docAsg(const std::string& def) {
    return "T 1\nSYNTAXFROM Arithmetic Equality Logic\nLANGUAGE\n \"asg\" | \"V := E\"\nLAWS\n"
           " \"DEF asg 1\" | (x := e) == " + def + "\nEND\n";
}

TEST(AttackSoundness3, AChangedConstructDefinitionDemotesTheTheoremsThatSpeakOfIt) {
    TempFolder tmp{"pelmora-bundle"};
    const std::string base = (tmp.path / "T").string();
    Theory saved;
    {
        testing::KeyGui g(testing::onTop(testing::readDocument(arithmeticStack(), docAsg("(x' = e)")), arithmeticStack()));
        setAPT(g.cell, true);
        g.start(g.parse("(forall z @ (y := 1)) == (y := 1)"));
        g.key(U'1');
        ASSERT_TRUE(g.applyListed("forall-vac")) << g.goal();
        g.closeBySame();
        ASSERT_TRUE(g.proved()) << g.goal();
        saved = getMstk(g.cell)[0];
    }
    testing::KeyGui g(arithmeticStack());
    ASSERT_TRUE(writeTestFile(base + ".uttxt", docAsg("(x' = e) /\\ (z = 0)")));
    ASSERT_TRUE(writeTestFile(base + ".teoric", dumpPX(saved)));
    g.dialogs->answer(DialogAnswer::yes());
    ::testing::internal::CaptureStdout();
    loadTxtThryBundle(getSts(g.cell), g.cell, base + ".uttxt");
    ::testing::internal::GetCapturedStdout();
    const Theory t = getMstk(g.cell)[0];
    EXPECT_FALSE(tlookup(t.theorems, "c"));
    EXPECT_TRUE(tlookup(t.conjectures, "c"));
}


// ---- A construct's expression elements ------------------------------------------------------

// T's "V := E" holds a predicate variable in its expression element:
// s := { z | (z = 0) /\ P @ z }, which DEF asg 1 reads as
// s' = { z | (z = 0) /\ P @ z }. "a" on the abstraction over P applied to
// TRUE puts TRUE there (the free-name walk once saw no P in the construct
// and left it, so P was freed and the false goal below proved by
// reflexivity); "d" under "!! P" does not name the construct, which uses
// the binder's P.
TEST(AttackSoundness3, AConstructsExpressionElementsHoldTheirMetaVariables) {
    const TheoryStack s = testing::onTop(testing::readDocument(arithmeticStack(), docAsg("(x' = e)")), arithmeticStack());
    testing::KeyGui g(s);
    EXPECT_EQ(inModels(g.parse("(s' = { z | (z = 0) /\\ TRUE @ z }) == (s' = { z | (z = 0) /\\ P @ z })"), s),
              property::Verdict::Differ);
    g.start(g.parse("((!! P @ s := { z | (z = 0) /\\ P @ z })(TRUE)) == (s := { z | (z = 0) /\\ P @ z })"));
    g.key(U'1');
    g.key(U'a');
    EXPECT_EQ(g.focus(), " s := { z | (z = 0) /\\ TRUE @ z } ");
    g.up();
    g.closeBySame();
    EXPECT_FALSE(g.proved()) << g.goal();

    testing::KeyGui d(s);
    d.start(d.parse("((!! P @ s := { z | (z = 0) /\\ P @ z })(TRUE)) == (s := {0})"));
    d.keys(U"111");
    ASSERT_EQ(d.focus(), " s := { z | (z = 0) /\\ P @ z } ");
    d.dialogs->answer(DialogAnswer::entered("N"));
    d.key(U'd');
    EXPECT_EQ(d.proofStatus->text, boundAtFocusNote("Define", "P"));
    EXPECT_EQ(d.steps(), 0);
}

}  // namespace
}  // namespace pel
