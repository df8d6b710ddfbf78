// Property check of what theorems keep when their definitions or laws
// change after the proof: proofs made by the keys over random definitions
// (D as x = k), then the changes a user makes, each with random values:
//   - a bundle whose text version defines D anew, reconciled by loading it
//     (the conflicts accepted), the theorem proved by reading D's definition
//     or by a law matching it written out;
//   - Generate over a theory that holds the user's definition and law,
//     which theorems above it used;
//   - a document that defines D again above the theory that defined it;
//   - Drop Theory of the theory defining D from beneath the theorems'
//     theory (or from above it, once Move Down put that theory beneath);
//   - the theory defining D set aside on the Reserve stack while another
//     defining D comes onto the Main stack (Load, or Import LaTeX and a
//     move back);
//   - before Generate, the theorem's law copied above by Make Law, its
//     theorem replaced by Import Theorems or by a second theorem of its
//     name;
// and after each, the old theorems and laws turned on the goals they would
// prove.
// Every theorem on the stacks must then be TRUE in the finite models with
// the stacks as they are (tests/support/gui/PropertyTheorems.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/proof/ProofDefs.h"
#include "gui/shell/LumvaleFilesBundle.h"
#include "gui/shell/LumvaleFilesLoad.h"
#include "gui/shell/LumvaleMenus.h"
#include "gui/theory_window/TheoryWindowFiles.h"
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
            g.applyListed(law);
        }
        g.closeBySame();
    }

    // A proof of the goal whose theorem is named t: one of the old theorem's
    // name would take its place.
    static void startTurned(KeyGui& g, const std::string& goal) {
        Proof p = g.start(g.parse(goal));
        p.pname = "t";
        setCurrprf(g.cell, p);
    }

    // The false goal a kept theorem would give: x = k2 folded into D, then
    // the old theorem c (or the law named) and "==-same".
    void turnOldTheorem(KeyGui& g, std::size_t k1, std::size_t k2, const std::string& law) {
        setAPT(g.cell, true);
        startTurned(g, "(x = " + num(k2) + ") == (x = " + num(k1) + ")");
        g.key(U'1');
        g.fold("D");
        g.applyListed(law);
        g.closeBySame();
    }

    void check(const std::string& scenario, const StateCell& cell) {
        for (const std::string& f : falseTheorems(r, meaning, getMstk(cell), 3)) faults.push_back(scenario + ": " + f);
        for (const std::string& f : falseTheorems(r, meaning, getRstk(cell), 3)) faults.push_back(scenario + ": " + f);
    }

    static std::string docT(const std::string& name, const std::string& from, std::size_t k, const std::string& laws) {
        return name + " 1\nSYNTAXFROM " + from + "\nPREDDEF\n D ^= x = " + num(k) + "\n" + laws + "END\n";
    }

    // matched: c is (x = k1) == D, proved by the law D-refl (D == D) applied
    // whole, its D matching D's definition written out; else D == (x = k1).
    void bundle(bool matched) {
        const std::size_t k1 = value(), k2 = value();
        const TheoryStack arith = arithmeticStack();
        const std::string refl = matched ? " \"D-refl\" | D == D .\n" : "";
        const std::string c = matched ? "(x = " + num(k1) + ") == D" : "D == (x = " + num(k1) + ")";
        KeyGui g(onTop(readDocument(arith, docT("T", "Arithmetic Equality Logic", k1, matched ? "LAWS\n" + refl : "")),
                       arith));
        setAPT(g.cell, true);
        if (matched) {
            g.start(g.parse(c));
            g.applyListed("D-refl");
        } else {
            proveD(g, k1);
        }
        const Theory saved = getMstk(g.cell)[0];
        const std::string base = (tmp.path / "T").string();
        const std::string law = "LAWS\n" + refl + " \"c\" | " + c + "\n";
        ASSERT_TRUE(writeTestFile(base + ".uttxt", docT("T", "Arithmetic Equality Logic", k2, law)));
        ASSERT_TRUE(writeTestFile(base + ".teoric", dumpPX(saved)));
        setMstk(g.cell, arith);
        if (k2 != k1) g.dialogs->answer(DialogAnswer::yes());  // the conflict accepted
        ::testing::internal::CaptureStdout();
        loadTxtThryBundle(getSts(g.cell), g.cell, base + ".uttxt");
        ::testing::internal::GetCapturedStdout();
        if (matched) {
            // x = k2 folded into D, and c applied whole.
            setAPT(g.cell, true);
            startTurned(g, "(x = " + num(k1) + ") == (x = " + num(k2) + ")");
            g.key(U'2');
            g.fold("D");
            g.up();
            g.applyListed("c");
        } else {
            turnOldTheorem(g, k1, k2, "c");
        }
        check("bundle D ^= x = " + num(k1) + " then x = " + num(k2) + (matched ? ", c matched D's definition" : ""),
              g.cell);
    }

    // way 0: Generate alone; 1: Make Law of c with U on top; 2: Import
    // Theorems of T2's table as it was before c; 3: a second theorem c.
    void generate(std::size_t way) {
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
        const std::string table = (tmp.path / "T2.teoirime").string();
        if (way == 2) {
            g.dialogs->answer(DialogAnswer::savePath(table));
            exportTheorems(g.cell);
        }
        proveD(g, k, r.chance(2) ? "X" : "");
        EXPECT_TRUE(g.proved()) << "D == (x = " << k << ") over Arithmetic's D";
        if (!g.proved()) return;
        if (way == 1) {
            setMstk(g.cell, onTop(nmdNullPrfCtxt("U"), getMstk(g.cell)));
            g.dialogs->answer(DialogAnswer::entered("c"));
            makeLaw(g.cell);
        }
        ::testing::internal::CaptureStdout();  // what the replaced theorem takes
        if (way == 2) {
            g.dialogs->answer(DialogAnswer::openPath(table));
            importTheorems(g.cell);
        }
        if (way == 3) {
            g.start(g.parse("x = x"));
            g.applyListed("=-refl");
        }
        g.dialogs->answer(DialogAnswer::yes());
        genProofCtxt(theoryArithmetic(), g.cell);
        ::testing::internal::GetCapturedStdout();
        // D is open now: the old theorem, if kept, proves D == (x = k) of any D.
        setAPT(g.cell, true);
        startTurned(g, "D == (x = " + num(k) + ")");
        g.applyListed("c");
        const char* const ways[] = {"", ", c made a law above", ", c's table imported", ", a second c"};
        check("Generate over D ^= x = " + num(k) + ways[way], g.cell);
    }

    void drop(bool downFirst) {
        const std::size_t k = value();
        const TheoryStack arith = arithmeticStack();
        KeyGui g(onTop(nmdNullPrfCtxt("T2"),
                       onTop(readDocument(arith, docT("T1", "Arithmetic Equality Logic", k, "")), arith)));
        setAPT(g.cell, true);
        proveD(g, k);
        EXPECT_TRUE(g.proved()) << "D == (x = " << k << ") over T1's D";
        if (!g.proved()) return;
        if (downFirst) runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), 0), "Move T2 Down");
        ::testing::internal::CaptureStdout();
        runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), downFirst ? 0 : 1), "Drop Theory");
        ::testing::internal::GetCapturedStdout();
        // D is open now: the old theorem, if kept, proves D == (x = k) of any D.
        startTurned(g, "D == (x = " + num(k) + ")");
        g.applyListed("c");
        check(std::string("Drop T1 (D ^= x = ") + num(k) + ")" + (downFirst ? " moved above T2" : " from under T2"),
              g.cell);
    }

    // T1 (D ^= x = k1, the law D-def) set aside, then way 0: T2 (D ^= x =
    // k2) loaded; 1, 2: L (D ^= false, the law L-def) imported (Import
    // LaTeX), then "Move Reserve-top to Main" or "Move All Reserve back to
    // Main".
    void reserve(std::size_t way) {
        const std::size_t k1 = value(), k2 = value();
        const TheoryStack arith = arithmeticStack();
        const std::string law = "LAWS\n \"D-def\" | D == (x = " + num(k1) + ")\n";
        KeyGui g(onTop(readDocument(arith, docT("T1", "Arithmetic Equality Logic", k1, law)), arith));
        setFileState(g.cell, FileState{"", FileSpace{"fs", tmp.path.string()}, {}});
        setAPT(g.cell, true);  // the turned theorems become laws
        runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), 0), "Move Main-top to Reserve");
        const std::string path = (tmp.path / (way == 0 ? "T2.uttxt" : "L.utp")).string();
        if (way == 0) {
            ASSERT_TRUE(writeTestFile(path, docT("T2", "Arithmetic Equality Logic", k2, "")));
            g.dialogs->answer(DialogAnswer::openPath(path));
            loadTheory(g.cell);
            // x = k2 folded into T2's D, then T1's law.
            turnOldTheorem(g, k1, k2, "D-def");
        } else {
            ASSERT_TRUE(writeTestFile(path, "\\begin{theoryid}\n\\theoryNameVersion{L}{1}\n\\end{theoryid}\n"
                                            "\\begin{preds}\nD \\defs false\n\\end{preds}\n"
                                            "\\begin{laws}\n\\propname{L-def} \\names D \\iff false\n\\end{laws}\n"));
            g.dialogs->answer(DialogAnswer::openPath(path));
            importLaTeX(g.cell);
            runMenuItem(g.cell, thryManipMenu(getMstk(g.cell), getRstk(g.cell), 0),
                        way == 1 ? "Move Reserve-top to Main" : "Move All Reserve back to Main");
            // x = k1 folded into T1's D, then L's law.
            startTurned(g, "(x = " + num(k1) + ") == FALSE");
            g.key(U'1');
            g.fold("D");
            g.applyListed("L-def");
            g.closeBySame();
        }
        const std::string ways[] = {"T2 (D ^= x = " + num(k2) + ") loaded", "L (D ^= false) imported, T1 moved back",
                                    "L (D ^= false) imported, all moved back"};
        check("T1 (D ^= x = " + num(k1) + ") set aside, " + ways[way], g.cell);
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
    for (std::size_t i = 0; i < 12; ++i) {
        bundle(i % 2 == 1);
        generate(i % 4);
        redefine();
        drop(i % 2 == 1);
        reserve(i % 3);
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
