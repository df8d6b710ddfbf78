// Theorems whose definitions or laws change after the proof: a bundle whose
// text version redefines what a theorem used, and Generate over a theory
// whose law a theorem above it cites. Each theorem that used what changed
// goes back to being a conjecture (its law gone), the question names it,
// and the false goal the old theorem would prove is not proved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/theory_window/TheoryWindowGenerate.h"
#include "persist/Writers.h"
#include "support/TestFiles.h"
#include "test_theorem_changes_fixture.h"

namespace pel {
namespace {

namespace fs = std::filesystem;
using testing::arithmeticStack;
using testing::KeyGui;
using testing::onTop;
using testing::readDocument;

std::string docT(const std::string& def, const std::string& laws = "") {
    return "T 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n D ^= " + def + "\n" + laws + "END\n";
}

using testing::hasLaw;

// Theory T of the document, with the theorem c, D == (x = 1), proved by the
// keys and promoted to a law.
Theory provedT(const std::u32string& keys, const std::string& foldName = "") {
    KeyGui g(onTop(readDocument(arithmeticStack(), docT("x = 1")), arithmeticStack()));
    setAPT(g.cell, true);
    g.start(g.parse("D == (x = 1)"));
    for (const char32_t k : keys) {
        if (k == U'f') g.fold(foldName);
        else g.key(k);
    }
    g.closeBySame();
    EXPECT_TRUE(g.proved());
    return getMstk(g.cell)[0];
}

struct Bundle : ::testing::Test {
    TempFolder tmp{"pelmora-bundle"};
    std::string base = (tmp.path / "T").string();

    // The bundle of the saved theory and the text version, loaded over
    // Arithmetic with the question answered.
    void load(KeyGui& g, const Theory& saved, const std::string& text, bool yes) {
        ASSERT_TRUE(writeTestFile(base + ".uttxt", text));
        ASSERT_TRUE(writeTestFile(base + ".teoric", dumpPX(saved)));
        setMstk(g.cell, arithmeticStack());
        g.dialogs->answer(yes ? DialogAnswer::yes() : DialogAnswer::no());
        ::testing::internal::CaptureStdout();
        loadTxtThryBundle(getSts(g.cell), g.cell, base + ".uttxt");
        ::testing::internal::GetCapturedStdout();
    }
};

// The theorem used D's definition through "r", "R" or a fold: a text
// version that defines D as x = 2 is a conflict that demotes it, and
// with it the law that would prove (x = 2) == (x = 1).
TEST_F(Bundle, AChangedDefinitionDemotesTheTheoremsThatUsedIt) {
    struct Way {
        std::u32string keys;
        std::string foldName;
    };
    const std::string law = "LAWS\n \"c\" | D == (x = 1)\n";
    for (const Way& w : {Way{U"1r", ""}, Way{U"1R", ""}, Way{U"2f", "D"}}) {
        const Theory saved = provedT(w.keys, w.foldName);
        ASSERT_TRUE(tlookup(saved.theorems, "c")) << "by keys of length " << w.keys.size();
        ASSERT_TRUE(hasLaw(saved, "c"));

        KeyGui g(arithmeticStack());
        load(g, saved, docT("x = 2", law), true);
        ASSERT_FALSE(g.dialogs->calls.empty());
        const DialogCall& q = g.dialogs->calls.front();
        EXPECT_EQ(q.caption, "Law Conflict");
        EXPECT_NE(q.message.find("Mod-PD(D)"), std::string::npos) << q.message;
        EXPECT_NE(q.message.find("T$ : c"), std::string::npos) << q.message;
        EXPECT_EQ(g.status->text, "Bundle loaded, DESPITE CONFLICTS");
        const Theory t = getMstk(g.cell)[0];
        EXPECT_FALSE(tlookup(t.theorems, "c"));
        EXPECT_TRUE(tlookup(t.conjectures, "c"));  // kept, as a conjecture
        EXPECT_FALSE(hasLaw(t, "c"));

        // The goal the old theorem would give: x = 2 folded into D, then c.
        g.start(g.parse("(x = 2) == (x = 1)"));
        g.key(U'1');
        g.fold("D");
        ASSERT_EQ(g.focus(), "D");
        EXPECT_FALSE(g.applyListed("c"));
        g.closeBySame();
        EXPECT_FALSE(g.proved());
    }
}

// The same definition, or a dropped one, and a No.
TEST_F(Bundle, SameDefinitionKeepsTheTheoremADroppedOneIsAConflict) {
    const Theory saved = provedT(U"1r");
    {
        KeyGui g(arithmeticStack());
        load(g, saved, docT("x = 1", "LAWS\n \"c\" | D == (x = 1)\n"), true);
        EXPECT_EQ(g.status->text, "Bundle loaded, no conflicts");
        EXPECT_TRUE(tlookup(getMstk(g.cell)[0].theorems, "c"));
        EXPECT_TRUE(hasLaw(getMstk(g.cell)[0], "c"));
    }
    {
        KeyGui g(arithmeticStack());
        load(g, saved, "T 1\nSYNTAXFROM Arithmetic Equality Logic\nPREDDEF\n E ^= x = 1\nEND\n", false);
        ASSERT_FALSE(g.dialogs->calls.empty());
        EXPECT_NE(g.dialogs->calls.front().message.find("Del-PD(D)"), std::string::npos);
        EXPECT_EQ(g.status->text, "Law conflicts, Bundle declined");
        EXPECT_EQ(getMstk(g.cell).size(), arithmeticStack().size());
    }
}

// A theorem that cites a demoted theorem as a law is demoted too, in the
// theory and above it.
TEST(Reconcile, DemotionReachesTheTheoremsCitingADemotedOne) {
    const Theory saved = provedT(U"1r");
    KeyGui g(onTop(saved, arithmeticStack()));
    setAPT(g.cell, true);
    Theory above = nmdNullPrfCtxt("U");
    setMstk(g.cell, onTop(above, getMstk(g.cell)));
    g.start(g.parse("D == (x = 1)"));
    ASSERT_TRUE(g.applyListed("c"));
    g.closeBySame();
    ASSERT_TRUE(g.proved());
    above = getMstk(g.cell)[0];
    ASSERT_TRUE(tlookup(above.theorems, "c"));

    const Theory text = readDocument(arithmeticStack(), docT("x = 2", "LAWS\n \"c\" | D == (x = 1)\n"));
    const Reconciled r = reconcileBundle(text, saved, TheoryStack{above});
    EXPECT_EQ(r.impacts, (List<Impact>{{"T", {"c"}}, {"U", {"c"}}}));
    EXPECT_FALSE(hasLaw(r.others[0], "c"));
    EXPECT_TRUE(tlookup(r.others[0].conjectures, "c"));
}

// UserLawX with T2's theorem c, y = 1, proved by X and made a law.
struct GenerateOver : testing::UserLawX {
    void SetUp() override {
        UserLawX::SetUp();
        proveYIsOne();
        ASSERT_TRUE(hasLaw(getMstk(g.cell)[0], "c"));
    }
    std::string question() const {
        for (const DialogCall& c : g.dialogs->calls)
            if (c.caption == "Generate Proof Context") return c.message;
        return "";
    }
};

TEST_F(GenerateOver, YesDemotesTheTheoremsAboveThatCiteTheLostLaw) {
    generate(true);
    EXPECT_NE(question().find("1 law (X) beyond the built-in"), std::string::npos) << question();
    EXPECT_NE(question().find("become conjectures again: T2: c."), std::string::npos) << question();
    const Theory t2 = getMstk(g.cell)[0];
    EXPECT_FALSE(tlookup(t2.theorems, "c"));
    EXPECT_TRUE(tlookup(t2.conjectures, "c"));
    EXPECT_FALSE(hasLaw(t2, "c"));
    EXPECT_NE(t2.modified, ModLevel::Transient);  // saved with its demotions
    EXPECT_FALSE(hasLaw(getMstk(g.cell)[1], "X"));

    // z = 1 is no longer proved by T2's c.
    g.start(g.parse("z = 1"));
    EXPECT_FALSE(g.applyListed("c"));
    EXPECT_FALSE(g.applyListed("X"));
    EXPECT_FALSE(g.proved());
}

TEST_F(GenerateOver, NoKeepsEverything) {
    const TheoryStack before = getMstk(g.cell);
    generate(false);
    EXPECT_NE(question().find("T2: c"), std::string::npos) << question();
    EXPECT_EQ(getMstk(g.cell), before);
}

}  // namespace
}  // namespace pel
