// Proofs that once crossed to definitions other than those they were made
// with, driven through the proof window's keys and the file commands: a
// proof exported or left unfinished while T defines D as x = 1, brought
// back while T's next version defines D as x = 2, or while T is absent;
// and a play that names a part "d" and ends as a theorem whose proof-local
// theory is then dropped. Each is refused or keeps the goal's meaning, the
// refused file is kept, and the sound uses still prove.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "builtin/Mathematics.h"
#include "builtin/QW.h"
#include "builtin/R.h"
#include "builtin/RAlg.h"
#include "builtin/UTP.h"
#include "engine/Focus.h"
#include "gui/proof/ProofDefs.h"
#include "gui/proof/ProofFiles.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofLifecycle.h"
#include "gui/proof/ProofStrategy.h"
#include "persist/Reader.h"
#include "persist/Writers.h"
#include "syntax/Print.h"
#include "test_proof_lifecycle_fixture.h"
#include "theories/ProofOrigin.h"

namespace pel {
namespace {

namespace fs = std::filesystem;

// T, defining D as the predicate text, over Arithmetic.
Theory theoryT(const std::string& d) {
    const TheoryStack below{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
    Theory t = nmdNullPrfCtxt("T");
    const Conv<Pred> def = predTextParser(below, "T", d);
    EXPECT_FALSE(convFailed(def)) << d;
    t.preds = tupdate("D", convFailed(def) ? Pred(Pred::TRUE{}) : convVal(def), t.preds);
    return t;
}

TheoryStack withT(const std::string& d) {
    return TheoryStack{theoryT(d), theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
}
TheoryStack withoutT() {
    return TheoryStack{theoryArithmetic(), theoryEquality(), logicProofContext(), rootTheory()};
}

struct RestoreGui : testing::LifecycleGui {
    RestoreGui() {
        dialogs->acknowledgeMessages = true;
        setAST(cell, false);
        setAPT(cell, true);
        setMstk(cell, withT("x = 1"));
    }
    void key(char32_t c) { handleKeys(cell, Key::character(c)); }
    void up() { handleKeys(cell, Key::up()); }
    std::string path(const std::string& n) const { return (dir / n).string(); }
    std::string current() const {
        return predText(clearPFocus(currProofPred(getCurrprf(cell).value_or(dummyProof()))));
    }

    // D == (x = 1) in T, reduced, "1" and "r": (x = 1) == (x = 1) is left.
    void replaceD() {
        makePLT(cell, "c");
        Proof p{"T", "c", pred("D == (x = 1)"), SideCond{SideCond::SCtrue{}}, Strategy{}, false, "tester"};
        setCurrprf(cell, setStrategy(getMstk(cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first);
        key(U'1');
        key(U'r');
        ASSERT_EQ(current(), predText(pred("(x = 1) == (x = 1)")));
    }
    // Up, "m" and "==-same" applied; whether the proof is complete.
    bool closeBySame() {
        up();
        key(U'm');
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].law.ends_with("$==-same")) {
                dialogs->defaultTextEntries = true;
                dialogs->answer(DialogAnswer::entered(std::to_string(i + 1)));
                key(U'l');
                break;
            }
        return !getCurrprf(cell);
    }
    std::optional<Proof> theorem(const std::string& th, const std::string& n) const {
        for (const Theory& t : getMstk(cell))
            if (t.thryName == th) return tlookup(t.theorems, n);
        return std::nullopt;
    }
    // The proof dropped as after a restart: no proof, Main as given.
    void restartWith(const TheoryStack& main) {
        unsetCurrprf(cell);
        setMstk(cell, main);
    }
};

TEST(RestoredProof, ImportOntoAChangedOrMissingTheoryIsRefusedAndTheFileKept) {
    RestoreGui g;
    g.replaceD();
    g.dialogs->answer(DialogAnswer::savePath(g.path("c.cruthu")));
    exportProof(g.cell);
    const std::optional<std::string> saved = readTestFile(g.dir / "c.cruthu");
    ASSERT_TRUE(saved);

    struct Case {
        const char* what;
        TheoryStack main;
        std::string says;
    };
    for (const Case& k : {Case{"T redefined", withT("x = 2"), "theory 'T' has changed since the proof was made"},
                          Case{"T absent", withoutT(), "missing theories : T"}}) {
        g.restartWith(k.main);
        g.dialogs->answer(DialogAnswer::openPath(g.path("c.cruthu")));
        importProof(g.cell);
        EXPECT_EQ(g.status->text, "Proof import refused, " + k.says + " (" + g.path("c.cruthu") + " is kept)")
            << k.what;
        EXPECT_FALSE(getCurrprf(g.cell)) << k.what;
        EXPECT_EQ(g.mainNames()[0], k.main[0].thryName) << k.what;
        EXPECT_EQ(readTestFile(g.dir / "c.cruthu"), saved) << k.what;
    }

    // Onto the theory it was made with (saved since, with a law more), it
    // comes back and completes.
    TheoryStack same = withT("x = 1");
    same = addLaw("extra", Law{g.pred("x = x"), SideCond{SideCond::SCtrue{}}}, same);
    g.restartWith(same);
    g.dialogs->answer(DialogAnswer::openPath(g.path("c.cruthu")));
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Proof imported from " + g.path("c.cruthu"));
    ASSERT_TRUE(getCurrprf(g.cell));
    EXPECT_TRUE(g.closeBySame());
    EXPECT_TRUE(g.theorem("T", "c"));
}

TEST(RestoredProof, TheUnfinishedProofFileComesBackOnlyOntoItsTheories) {
    RestoreGui g;
    g.replaceD();
    ASSERT_FALSE(saveActiveProof(g.cell));
    const std::optional<std::string> saved = readTestFile(g.dir / "_ACALAI.cruthu");
    ASSERT_TRUE(saved);
    const std::string kept = g.path("_ACALAI-kept.cruthu");

    Workspace redefined = g.cell.peek().workspace;
    redefined.currProof.reset();
    redefined.theories = TheorySpace{withT("x = 2"), TheoryStack{}, false};
    {
        const auto [ws, msg] = loadActiveProof(g.dir.string(), redefined);
        EXPECT_EQ(msg, "Active proof not restored, theory 'T' has changed since the proof was made (kept in " +
                           kept + ")");
        EXPECT_FALSE(ws.currProof);
        EXPECT_EQ(ws.theories.mainStack, redefined.theories.mainStack);
    }
    // T absent, and the Reserve stack cannot give it: refused, kept once.
    Workspace absent = redefined;
    absent.theories = TheorySpace{withoutT(), TheoryStack{}, false};
    EXPECT_EQ(loadActiveProof(g.dir.string(), absent).second,
              "Active proof not restored, missing theories : T (kept in " + kept + ")");
    EXPECT_EQ(readTestFile(g.dir / "_ACALAI.cruthu"), saved);
    EXPECT_EQ(readTestFile(kept), saved);
    EXPECT_FALSE(fs::exists(g.dir / "_ACALAI-kept-2.cruthu"));

    // The next save, with no proof, empties the file; the copy still holds
    // the proof, and imported onto T as it was, it completes.
    g.restartWith(withT("x = 2"));
    ASSERT_FALSE(saveActiveProof(g.cell));
    EXPECT_EQ(fs::file_size(g.dir / "_ACALAI.cruthu"), 0u);
    g.restartWith(withoutT());
    setRstk(g.cell, TheoryStack{theoryT("x = 1")});
    g.dialogs->answer(DialogAnswer::openPath(kept));
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Proof imported from " + kept);
    EXPECT_EQ(g.mainNames()[1], "T");
    EXPECT_TRUE(g.closeBySame());
    EXPECT_TRUE(g.theorem("T", "c"));

    // Restored onto the same theories, from the Reserve stack too.
    RestoreGui h;
    h.replaceD();
    ASSERT_FALSE(saveActiveProof(h.cell));
    Workspace fresh = h.cell.peek().workspace;
    fresh.currProof.reset();
    // The Reserve stack holds the theories moved off Main, the last first.
    fresh.theories = TheorySpace{TheoryStack{rootTheory()},
                                 TheoryStack{logicProofContext(), theoryEquality(), theoryArithmetic(), theoryT("x = 1")},
                                 false};
    const auto [ws, msg] = loadActiveProof(h.dir.string(), fresh);
    EXPECT_EQ(msg, "Active Proof Loaded");
    ASSERT_TRUE(ws.currProof);
    setWS(h.cell, ws);
    EXPECT_TRUE(h.closeBySame());
    EXPECT_TRUE(h.theorem("T", "c"));
}

TEST(RestoredProof, EveryBuiltInTheoryHoldsItsRecordReadBack) {
    // What a restart reads back must count as the theory the proof was made
    // with, or no unfinished proof would come back.
    for (const Theory& t : {rootTheory(), logicProofContext(), theoryEquality(), theoryArithmetic(), theorySets(),
                            theoryLists(), theory7QC52Lists(), qwLogicProofContext(), qwFullProofContext(),
                            utpProofContext(), xyzProofContext(), rProofContext(), rAlgAxProofContext(),
                            rAlgCjProofContext()}) {
        const Proof p{t.thryName, "c", Pred(Pred::TRUE{}), SideCond{SideCond::SCtrue{}}, Strategy{}, false, "t"};
        const Loaded<ProofBundle> back = loadPLT(dumpPLT(ProofBundle{p, madeWith(TheoryStack{t})}));
        ASSERT_TRUE(back.v) << t.thryName;
        ASSERT_EQ(back.v->second.size(), 1u) << t.thryName;
        // As read back at a restart too: the same comparison holds.
        const Theory& r = back.v->second[0];
        for (const Theory& now : {t, asSaved(t), asSaved(asSaved(t))})
            EXPECT_TRUE(holdsRecord(r, asSaved(now))) << t.thryName;
        Theory other = t;
        other.preds = tupdate("Dnew", Pred(Pred::TRUE{}), other.preds);
        EXPECT_FALSE(holdsRecord(r, asSaved(other))) << t.thryName;
    }
}

TEST(RestoredProof, AnOlderFileWithoutRecordsComesBackOnlyWithoutSteps) {
    RestoreGui g;
    g.replaceD();
    const Proof stepped = *getCurrprf(g.cell);
    writeTestFile(g.dir / "old.cruthu", dumpPLT(ProofBundle{stepped, TheoryStack{newPLT("c")}}));
    g.restartWith(withT("x = 2"));
    g.dialogs->answer(DialogAnswer::openPath(g.path("old.cruthu")));
    importProof(g.cell);
    EXPECT_EQ(g.status->text, "Proof import refused, the file does not record the theories the proof was made with (" +
                                  g.path("old.cruthu") + " is kept)");
    EXPECT_FALSE(getCurrprf(g.cell));
}

// ---- End Play -----------------------------------------------------------------------------------

struct PlayGui : RestoreGui {
    PlayGui() { setMstk(cell, withoutT()); }
    // Play on the text, "d" names the whole AA, End Play records it as n.
    void playAndName(const std::string& text, const std::string& n) {
        dialogs->answer(DialogAnswer::entered(text));
        predPlay(cell);
        dialogs->answer(DialogAnswer::entered("AA"));
        key(U'd');
        ASSERT_EQ(current(), "AA");
        dialogs->answer(DialogAnswer::entered(n));
        endPlay(cell);
        ASSERT_FALSE(getCurrprf(cell));
    }
};

TEST(EndPlay, ATheoremNeverNamesWhatOnlyItsPlayDefined) {
    PlayGui g;
    g.playAndName("x = 1", "one");
    g.playAndName("x = 2", "two");
    EXPECT_EQ(g.mainNames(), (std::vector<std::string>{"Arithmetic", "Equality", "Logic", "_ROOT"}));
    ASSERT_TRUE(g.theorem("Arithmetic", "one"));
    EXPECT_EQ(g.theorem("Arithmetic", "one")->goal, g.pred("(x = 1) == (x = 1)"));
    EXPECT_EQ(g.theorem("Arithmetic", "two")->goal, g.pred("(x = 2) == (x = 2)"));
    // Nothing left to fold x = 1 into AA, or to prove (x = 1) == (x = 2) by.
    for (const NamedLaw& l : getMstk(g.cell)[0].laws)
        EXPECT_EQ(predText(l.second.first).find("AA"), std::string::npos) << l.first;

    // With auto-promotion off, Make Law takes the same theorem.
    PlayGui h;
    setAPT(h.cell, false);
    h.playAndName("x = 1", "one");
    EXPECT_TRUE(getMstk(h.cell)[0].laws.empty() || getMstk(h.cell)[0].laws[0].first != "one");
    h.dialogs->answer(DialogAnswer::entered("one"));
    makeLaw(h.cell);
    ASSERT_EQ(getMstk(h.cell)[0].laws[0].first, "one");
    EXPECT_EQ(getMstk(h.cell)[0].laws[0].second.first, h.pred("(x = 1) == (x = 1)"));
}

TEST(EndPlay, AConjectureProofThatNamedAPartRecordsItsOwnGoal) {
    RestoreGui g;
    setMstk(g.cell, withoutT());
    makePLT(g.cell, "c");
    Proof p{"Arithmetic", "c", g.pred("(x = 1) == (x = 1)"), SideCond{SideCond::SCtrue{}}, Strategy{}, false, "t"};
    setCurrprf(g.cell, setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first);
    g.key(U'1');
    g.dialogs->answer(DialogAnswer::entered("AA"));
    g.key(U'd');
    g.up();
    g.key(U'2');
    g.dialogs->answer(DialogAnswer::entered("AA"));
    g.key(U'f');
    ASSERT_EQ(g.current(), "AA == AA");
    EXPECT_TRUE(g.closeBySame());
    ASSERT_TRUE(g.theorem("Arithmetic", "c"));
    EXPECT_EQ(g.theorem("Arithmetic", "c")->goal, p.goal);
    EXPECT_EQ(getMstk(g.cell)[0].laws[0].second.first, p.goal);
}

TEST(EndPlay, NoTheoremIsRecordedThatNamesAProofLocalDefinition) {
    // A finished proof whose goal names what its proof-local theory defines
    // (a crafted file, say) is not recorded: the name would be open after.
    RestoreGui g;
    setMstk(g.cell, withoutT());
    Theory plt = newPLT("c");
    plt.preds = tupdate("AA", g.pred("x = 1"), plt.preds);
    Proof p{"Arithmetic", "c", g.pred("AA == (x = 1)"), SideCond{SideCond::SCtrue{}}, Strategy{}, false, "t"};
    p = setStrategy(getMstk(g.cell), StrategyChoice{StrategyChoice::SSRed{}}, p).first;
    p = setProofPred(setPFocus(Pred(Pred::TRUE{})), p);
    writeTestFile(g.dir / "local.cruthu",
                  dumpPLT(ProofBundle{p, TheoryStack{plt, theoryArithmetic(), theoryEquality(), logicProofContext(),
                                                     rootTheory()}}));
    g.dialogs->answer(DialogAnswer::openPath(g.path("local.cruthu")));
    importProof(g.cell);
    EXPECT_TRUE(g.logged("proofStatus.text Theorem 'c' not recorded: it names AA, which only the proof defines"))
        << g.status->text;
    EXPECT_FALSE(g.theorem("Arithmetic", "c"));
    EXPECT_TRUE(getMstk(g.cell)[0].laws.empty() || getMstk(g.cell)[0].laws[0].first != "c");
}

}  // namespace
}  // namespace pel
