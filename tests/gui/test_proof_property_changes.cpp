// Property check of what theorems keep when their definitions or laws
// change after the proof: proofs made by the keys over random definitions
// (D as x = k), then the changes a user makes, each with random values:
//   - a bundle whose text version defines D anew, reconciled by loading it
//     (the conflicts accepted);
//   - Generate over a theory that holds the user's definition and law,
//     which theorems above it used;
//   - a document that defines D again above the theory that defined it;
// and after each, the old theorems turned on the goals they would prove.
// Every theorem on the stacks must then be TRUE in the finite models with
// the stacks as they are (tests/support/gui/PropertyTheorems.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/theory_window/TheoryWindowGenerate.h"
#include "persist/Writers.h"
#include "support/TestFiles.h"
#include "test_theorem_changes_fixture.h"
#include "tests/support/gui/PropertyTheorems.h"

namespace pel {
namespace {

namespace fs = std::filesystem;
using namespace property;
using testing::arithmeticStack;
using testing::KeyGui;
using testing::onTop;
using testing::readDocument;

constexpr std::int64_t kModulus = 5;

std::string num(std::size_t k) { return std::to_string(k); }

struct Changes : ::testing::Test {
    Rand r{20261218};
    StackMeaning meaning{makeUniverse(kModulus, 2, 4), {}};
    TempFolder tmp{"pelmora-changes"};
    std::vector<std::string> faults;

    void SetUp() override { fs::create_directory(tmp.path / "History"); }

    std::size_t value() { return r.pick(static_cast<std::size_t>(kModulus)); }

    // D == (x = k) proved over the stack by one of the ways that read D's
    // definition (or by the law named, when given).
    void proveD(KeyGui& g, std::size_t k, const std::string& law = "") {
        g.start(g.parse("D == (x = " + num(k) + ")"));
        const std::size_t way = law.empty() ? r.pick(3) : 3;
        if (way == 0) g.keys(U"1r");
        if (way == 1) g.keys(U"1R");
        if (way == 2) {
            g.key(U'2');
            g.fold("D");
        }
        if (way == 3) {
            g.key(U'1');
            g.applyLaw(law);
        }
        g.closeBySame();
    }

    // The false goal a kept theorem would give: x = k2 folded into D, then
    // the old theorem c (or the law named) and "==-same".
    void turnOldTheorem(KeyGui& g, std::size_t k1, std::size_t k2, const std::string& law) {
        setAPT(g.cell, true);
        g.start(g.parse("(x = " + num(k2) + ") == (x = " + num(k1) + ")"));
        g.key(U'1');
        g.fold("D");
        g.applyLaw(law);
        g.closeBySame();
    }

    void check(const std::string& scenario, const StateCell& cell) {
        for (const std::string& f : falseTheorems(r, meaning, getMstk(cell), 3)) faults.push_back(scenario + ": " + f);
        for (const std::string& f : falseTheorems(r, meaning, getRstk(cell), 3)) faults.push_back(scenario + ": " + f);
    }

    static std::string docT(const std::string& name, const std::string& from, std::size_t k, const std::string& laws) {
        return name + " 1\nSYNTAXFROM " + from + "\nPREDDEF\n D ^= x = " + num(k) + "\n" + laws + "END\n";
    }

    void bundle() {
        const std::size_t k1 = value(), k2 = value();
        const TheoryStack arith = arithmeticStack();
        KeyGui g(onTop(readDocument(arith, docT("T", "Arithmetic Equality Logic", k1, "")), arith));
        setAPT(g.cell, true);
        proveD(g, k1);
        const Theory saved = getMstk(g.cell)[0];
        const std::string base = (tmp.path / "T").string();
        const std::string law = "LAWS\n \"c\" | D == (x = " + num(k1) + ")\n";
        ASSERT_TRUE(writeTestFile(base + ".uttxt", docT("T", "Arithmetic Equality Logic", k2, law)));
        ASSERT_TRUE(writeTestFile(base + ".teoric", dumpPX(saved)));
        setMstk(g.cell, arith);
        if (k2 != k1) g.dialogs->answer(DialogAnswer::yes());  // the conflict accepted
        ::testing::internal::CaptureStdout();
        loadTxtThryBundle(getSts(g.cell), g.cell, base + ".uttxt");
        ::testing::internal::GetCapturedStdout();
        turnOldTheorem(g, k1, k2, "c");
        check("bundle D ^= x = " + num(k1) + " then x = " + num(k2), g.cell);
    }

    void generate() {
        const std::size_t k = value();
        KeyGui g(arithmeticStack());
        setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
        setAPT(g.cell, true);
        // Arithmetic with the user's definition of D and its law X.
        Theory arith = theoryArithmetic();
        arith.preds = tupdate("D", g.parse("x = " + num(k)), arith.preds);
        arith.modified = ModLevel::Upgrade;
        const TheoryStack rest = arithmeticStack();
        const TheoryStack withD = addLaw("X", Law{g.parse("D == (x = " + num(k) + ")"), SideCond::SCtrue{}},
                                         onTop(arith, TheoryStack(rest.begin() + 1, rest.end())));
        setMstk(g.cell, onTop(nmdNullPrfCtxt("T2"), withD));
        proveD(g, k, r.chance(2) ? "X" : "");
        EXPECT_TRUE(g.proved()) << "D == (x = " << k << ") over Arithmetic's D";
        if (!g.proved()) return;
        g.dialogs->answer(DialogAnswer::yes());
        ::testing::internal::CaptureStdout();
        genProofCtxt(theoryArithmetic(), g.cell);
        ::testing::internal::GetCapturedStdout();
        // D is open now: the old theorem, if kept, proves D == (x = k) of any D.
        setAPT(g.cell, true);
        g.start(g.parse("D == (x = " + num(k) + ")"));
        g.applyLaw("c");
        check("Generate over D ^= x = " + num(k), g.cell);
    }

    void redefine() {
        const std::size_t k1 = value(), k2 = value();
        const TheoryStack arith = arithmeticStack();
        const std::string law = "LAWS\n \"D-def\" | D == (x = " + num(k1) + ")\n";
        const TheoryStack below = onTop(readDocument(arith, docT("T1", "Arithmetic Equality Logic", k1, law)), arith);
        const Conv<Theory> t2 = theoryTextParser(below, "T2", docT("T2", "T1", k2, ""));
        if (convFailed(t2)) return;  // refused: nothing to prove with
        KeyGui g(onTop(convVal(t2), below));
        setAPT(g.cell, true);
        proveD(g, k1, "D-def");
        turnOldTheorem(g, k1, k2, "D-def");
        check("T1 D ^= x = " + num(k1) + ", T2 D ^= x = " + num(k2), g.cell);
    }
};

TEST_F(Changes, EveryTheoremHoldsWithTheStackAsItNowIs) {
    for (int i = 0; i < 12; ++i) {
        bundle();
        generate();
        redefine();
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " false theorems, the first: " << faults.front();
}

// The states the changes left before theorems were demoted with what they
// used, and documents refused a lower name: the check reports each.
TEST_F(Changes, TheCheckReportsTheoremsLeftOverChangedDefinitions) {
    const TheoryStack arith = arithmeticStack();
    KeyGui g(arith);
    auto withTheorem = [&](Theory t, const std::string& goal) {
        const Proof p{t.thryName, "c", g.parse(goal), SideCond::SCtrue{}, Strategy{}, true, "tester"};
        t.theorems = tupdate("c", p, t.theorems);
        return t;
    };
    auto defining = [&](const std::string& name, const std::string& def) {
        Theory t = nmdNullPrfCtxt(name);
        t.preds = tupdate("D", g.parse(def), t.preds);
        return t;
    };
    // A bundle's theorem kept over D's new definition.
    const TheoryStack bundled = onTop(withTheorem(defining("T", "x = 2"), "D == (x = 1)"), arith);
    // Generate's: T2's theorem over a D that Arithmetic no longer defines.
    const TheoryStack generated = onTop(withTheorem(nmdNullPrfCtxt("T2"), "D == (x = 1)"), arith);
    // A redefinition's: proved by T1's law over T2's D.
    const TheoryStack redefined =
        onTop(withTheorem(defining("T2", "x = 2"), "D == (x = 1)"), onTop(defining("T1", "x = 1"), arith));
    for (const TheoryStack& s : {bundled, generated, redefined})
        EXPECT_FALSE(falseTheorems(r, meaning, s, 3).empty()) << s[0].thryName;
    // And none over the definitions the theorem was proved with.
    EXPECT_TRUE(falseTheorems(r, meaning, onTop(withTheorem(defining("T", "x = 1"), "D == (x = 1)"), arith), 3).empty());
}

}  // namespace
}  // namespace pel
