/*
 * Drives the proof window through randomly chosen sessions and checks the theorems they leave
 * behind. One scenario proves a statement about D part way, writes the proof to disk, swaps the
 * theory stack and reads the proof back; the other ends a play. Both then pass the resulting stack
 * to checkTheorems, which finds the theorem by name and compares it with TRUE in random models.
 * Counts and failure texts gather in the caller's RestoreTally.
 */
#include "tests/support/gui/PropertyRestore.h"

#include <filesystem>
#include <optional>

#include "builtin/Logic.h"
#include "builtin/Mathematics.h"
#include "engine/Focus.h"
#include "gui/proof/ProofFiles.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofStrategy.h"
#include "gui/state/LumvaleStateAccess.h"
#include "persist/FileRead.h"
#include "syntax/Print.h"
#include "tests/support/gui/PropertyWindow.h"
#include "theories/Proofs.h"
#include "theories/TextParsers.h"

namespace pel::property {

namespace {

const std::vector<std::string> kPredicates = {"x = 0", "x = 1", "x = 2", "~(x = 1)", "x = 1 \\/ x = 2",
                                              "x + 1 = 2", "TRUE", "FALSE"};

TheoryStack arithmetic() {
    return TheoryStack{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
}

std::optional<Pred> parse(const TheoryStack& s, const std::string& text) {
    const Conv<Pred> c = predTextParser(s, "restore", text);
    if (convFailed(c)) return std::nullopt;
    return convVal(c);
}

// T goes in front of the arithmetic theories, so element 0 of the result is T itself, which
// restoreScenario relies on for the Reserve stack. A text that does not parse defines D as TRUE.
TheoryStack withT(const std::string& d) {
    Theory t = nmdNullPrfCtxt("T");
    t.preds = tupdate("D", parse(arithmetic(), d).value_or(Pred(Pred::TRUE{})), t.preds);
    std::vector<Theory> s{t};
    for (const Theory& b : arithmetic()) s.push_back(b);
    return TheoryStack(std::move(s));
}

// Every fault is counted but only the first three keep their text: a fourth raises faultCount to 4
// and leaves faults at three entries.
void fault(RestoreTally& t, const std::string& text) {
    ++t.faultCount;
    if (t.faults.size() < 3) t.faults.push_back(text);
}

// Each theorem of the Main stack named n, compared with TRUE in models under
// the definitions of its theory and those below it.
void checkTheorems(Rand& r, const TheoryStack& main, const std::string& n, const std::string& story,
                   RestoreTally& t) {
    const StackMeaning meaning{makeUniverse(3, 2, 4), {}};
    for (std::size_t i = 0; i < main.size(); ++i) {
        const std::optional<Proof> thm = tlookup(main[i].theorems, n);
        if (!thm) continue;
        ++t.theorems;
        // The definitions come from the tail starting at theory i. For a theorem in main[1], a
        // definition in main[0] is left out, because that theory stands above it.
        const List<Trie<Pred>> defs = envPreds(TheoryStack(main.begin() + static_cast<std::ptrdiff_t>(i), main.end()));
        std::vector<Model> models;
        for (int k = 0; k < 4; ++k) models.push_back(randomModel(r, {"D", "AA"}, {"x"}, thm->side, 1));
        const Comparison c =
            compare(r, meaning, models, Meant{thm->goal, defs}, Meant{Pred(Pred::TRUE{}), defs});
        // Only Differ is a fault; any other verdict passes without a record.
        if (c.verdict == Verdict::Differ)
            fault(t, story + ": theorem '" + n + "' in " + main[i].thryName + ", " + predText(thm->goal) +
                         ", is false: " + describe(c.counter));
    }
}

// The matches are searched for the law by suffix because its position varies. The dialog's answer
// counts from 1, so a hit at index 0 is entered as "1". Without a hit, the apply key is not
// pressed.
void closeBySame(PropertyWindow& w) {
    w.key(Key::up());
    w.key(U'm');
    const List<RankedMatch> ms = getMatches(w.cell);
    for (std::size_t i = 0; i < ms.size(); ++i)
        if (ms[i].law.ends_with("$==-same")) {
            w.dialogs->texts["Apply Matching Law"] = std::to_string(i + 1);
            w.key(U'l');
            return;
        }
}

std::optional<std::string> fileText(const std::string& path) { return readTextFile(path).text; }

}  // namespace

void restoreScenario(Rand& r, const std::string& dir, RestoreTally& t) {
    ++t.scenarios;
    PropertyWindow w;
    setAPT(w.cell, true);
    FileState files = getFileState(w.cell);
    files.currentFileSpace = FileSpace{"restore", dir};
    setFileState(w.cell, files);
    const std::string d1 = r.one(kPredicates);
    setMstk(w.cell, withT(d1));
    // The brackets keep d1 a single operand of ==, as in D == (x = 1 \/ x = 2). Parsing uses the
    // stack that already holds T.
    const std::optional<Pred> goal = parse(getMstk(w.cell), "D == (" + d1 + ")");
    if (!goal) return fault(t, "cannot read D == (" + d1 + ")");
    makePLT(w.cell, "c");
    Proof p{"T", "c", *goal, SideCond{SideCond::SCtrue{}}, Strategy{}, false, "tester"};
    setCurrprf(w.cell, setStrategy(getMstk(w.cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first);
    w.key(U'1');
    w.key(U'r');

    const bool exported = r.chance(2);
    const std::string path = exported ? dir + "/p.cruthu" : dir + "/_ACALAI.cruthu";
    // Scenarios may share dir, so a kept file from an earlier one is cleared first.
    std::filesystem::remove(dir + "/_ACALAI-kept.cruthu");
    if (exported) {
        w.dialogs->filePath = path;
        w.quietly([&] { exportProof(w.cell); });
    } else if (saveActiveProof(w.cell)) {
        // A truthy result from saveActiveProof means failure. The scenario stops here, counted as
        // neither restored nor refused.
        return fault(t, "the unfinished-proof file was not written");
    }
    // Taken before the stack changes, as the reference for the refusal check below.
    const std::optional<std::string> saved = fileText(path);

    // The stack the proof comes back to.
    const std::string d2 = r.one(kPredicates);
    const std::size_t kind = r.pick(4);
    const char* kinds[] = {"the same T", "T redefined", "T absent", "T redefined on the Reserve stack"};
    // Kind 0 rebuilds T with d1 and kind 1 with d2. Kinds 2 and 3 both leave T off the main stack,
    // but 3 puts T with d2 on the Reserve stack. The odd kinds are thus the ones whose story names
    // d2.
    TheorySpace space{kind == 0 ? withT(d1) : kind == 1 ? withT(d2) : arithmetic(),
                      kind == 3 ? TheoryStack{withT(d2)[0]} : TheoryStack{}, false};
    const std::string story = std::string("D := ") + d1 + ", " + (exported ? "exported" : "left unfinished") +
                              ", brought back onto " + kinds[kind] + (kind % 2 == 1 ? " as " + d2 : "");
    // The current proof is dropped before the restore, so one found afterwards must have come from
    // the file.
    unsetCurrprf(w.cell);
    setTheories(w.cell, space);
    // An exported proof returns only through Import Proof; an unfinished one may take that way or
    // the start-up load.
    if (exported || r.chance(2)) {
        w.dialogs->filePath = path;
        w.quietly([&] { importProof(w.cell); });
    } else {
        Workspace ws = w.cell.peek().workspace;
        setWS(w.cell, loadActiveProof(dir, ws).first);
    }
    if (getCurrprf(w.cell)) {
        ++t.restored;
        w.quietly([&] { closeBySame(w); });
    } else {
        ++t.refused;
        // The texts are compared as optionals, so a file that has vanished differs from its saved
        // text and counts as changed too.
        if (fileText(path) != saved) fault(t, story + ": the refused file was changed");
    }
    checkTheorems(r, getMstk(w.cell), "c", story, t);
}

void playScenario(Rand& r, RestoreTally& t) {
    ++t.scenarios;
    PropertyWindow w;
    setAPT(w.cell, r.chance(2));
    setMstk(w.cell, arithmetic());
    const std::string text = r.one(kPredicates);
    // The keys must equal the dialog captions exactly, trailing blank included, since an unknown
    // caption is answered as cancelled. The name "play" is also what checkTheorems looks up.
    w.dialogs->texts["Predicate Play"] = text;
    w.dialogs->texts["Define Predicate meta-Variable"] = "AA";
    w.dialogs->texts["Theorem Name : "] = "play";
    w.quietly([&] {
        predPlay(w.cell);
        w.key(U'd');
        endPlay(w.cell);
    });
    checkTheorems(r, getMstk(w.cell), "play", "Play on " + text + ", \"d\" AA, End Play", t);
}

std::string restoreTallyLine(const RestoreTally& t) {
    return "proof property restore: " + std::to_string(t.scenarios) + " scenarios, " + std::to_string(t.restored) +
           " restored, " + std::to_string(t.refused) + " refused, " + std::to_string(t.theorems) +
           " theorems compared, " + std::to_string(t.faultCount) + " faults";
}

}  // namespace pel::property
