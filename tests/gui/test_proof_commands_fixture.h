// A state cell with a proof window (frame "proof", panes "goal" and
// "matches", status field "pstatus") over recording fakes, a file space
// folder for the cues, helpers to read predicates and start proofs, and a
// driver of the goal panel's keys as a user presses them.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "builtin/Logic.h"
#include "engine/Focus.h"
#include "gui/proof/ProofKeys.h"
#include "gui/proof/ProofStrategy.h"
#include "gui/state/LumvaleStateAccess.h"
#include "syntax/Print.h"
#include "theories/Proofs.h"
#include "theories/TextParsers.h"
#include "BuiltinStacks.h"
#include "test_state_fixture.h"

namespace pel::testing {

inline FileState commandCueFileState() {
    FileState fs = emptyFS();
    fs.currentFileSpace = FileSpace{"fs", "/cues"};
    return fs;
}

struct CommandGui : FakeGui {
    CommandGui() : FakeGui(commandCueFileState()) {
        setPrfFrm(cell, proofFrame->handle());
        setGWin(cell, goalPane->handle());
        setMWin(cell, matchPane->handle());
        setPrfSts(cell, proofStatus->handle());
        setMstk(cell, TheoryStack{logicProofContext(), rootTheory()});
        setAST(cell, false);  // a completed proof writes no file
        setAPT(cell, false);
        dialogs->acknowledgeMessages = true;
    }

    std::shared_ptr<FakeWindow> proofFrame = FakeWindow::frame("proof", log);
    std::shared_ptr<FakeWindow> goalPane = FakeWindow::pane("goal", log, proofFrame->handle());
    std::shared_ptr<FakeWindow> matchPane = FakeWindow::pane("matches", log, proofFrame->handle());
    std::shared_ptr<FakeStatus> proofStatus = FakeStatus::make("pstatus", log);

    Pred parse(const std::string& text) const {
        const Conv<Pred> c = predTextParser(getMstk(cell), "test", text);
        if (convFailed(c)) {
            ADD_FAILURE() << "cannot read " << text << ": " << convMsg(c);
            return Pred::TRUE{};
        }
        return convVal(c);
    }

    // A proof of goal in theory "T", conjecture "c", with the strategy.
    Proof start(const Pred& goal, const StrategyChoice& choice = StrategyChoice{StrategyChoice::SSRed{}},
                const SideCond& sc = SideCond{SideCond::SCtrue{}}) {
        Proof p{"T", "c", goal, sc, Strategy{}, false, "tester"};
        p = setStrategy(getMstk(cell), choice, p).first;
        setCurrprf(cell, p);
        return p;
    }

    Proof proof() const { return getCurrprf(cell).value_or(dummyProof()); }

    // The cues played, by file name.
    std::vector<std::string> cues() const {
        std::vector<std::string> out;
        for (const std::string& p : sound->played) out.push_back(p.substr(p.find_last_of('/') + 1));
        return out;
    }

    std::int64_t steps() const { return proofLength(proof()); }

    // ---- The goal panel's keys ----
    void key(char32_t c) { handleKeys(cell, Key::character(c)); }
    void keys(const std::u32string& ks) {
        for (const char32_t c : ks) key(c);
    }
    void keys(const std::string& ascii) {
        for (const char c : ascii) key(static_cast<char32_t>(c));
    }
    void up(int n = 1) {
        for (int i = 0; i < n; ++i) handleKeys(cell, Key::up());
    }
    // The goal, and its focused part (empty without a focus), as printed.
    std::string goal() const { return predText(clearPFocus(currProofPred(proof()))); }
    std::string focus() const {
        const Pred p = currProofPred(proof());
        return p.get<Pred::Pfocus>() ? predText(getPFocus(p)) : std::string();
    }
    // No proof left in progress: the last step completed it.
    bool proved() const { return !getCurrprf(cell); }
    // The listed number (from 1) of the law's first match (of that use, when
    // one is given), or 0.
    std::size_t listed(const std::string& law, std::optional<MatchType> mt = std::nullopt) const {
        const List<RankedMatch> ms = getMatches(cell);
        for (std::size_t i = 0; i < ms.size(); ++i)
            if (ms[i].law.ends_with("$" + law) && (!mt || ms[i].match.mtype == *mt)) return i + 1;
        return 0;
    }
    // "l" on match n, the binding dialogs answered in turn, then by their
    // defaults.
    void apply(std::size_t n, const std::vector<std::string>& answers = {}) {
        dialogs->defaultTextEntries = true;
        dialogs->answer(DialogAnswer::entered(std::to_string(n)));
        for (const std::string& a : answers) dialogs->answer(DialogAnswer::entered(a));
        key(U'l');
    }
    // Up to the whole goal, "m", and "==-same" when it is listed.
    void closeBySame() {
        up(8);
        key(U'm');
        if (const std::size_t n = listed("==-same")) apply(n);
    }
};

// The strategy "Assume, then Reduce".
inline const StrategyChoice kAssumeReduce{StrategyChoice::SSAss{StrategyChoice{StrategyChoice::SSRed{}}}};

// A proof window over the Main stack s.
struct StackGui : CommandGui {
    explicit StackGui(const TheoryStack& s) { setMstk(cell, s); }

    // The goal with "Assume, then Reduce" chosen as a user chooses it.
    void assume(const std::string& goal) {
        setCurrprf(cell, Proof{"T", "c", parse(goal), SideCond{SideCond::SCtrue{}}, Strategy{}, false, "tester"});
        setProofStrategy(cell, kAssumeReduce);
    }
    bool assumed() const { return std::holds_alternative<Strategy::Assume>(proof().plan.alt); }
    // "m" and "l" on the law's first listed match (of that use, when one is
    // given), its dialogs answered by their defaults; false when not listed.
    bool applyListed(const std::string& law, std::optional<MatchType> mt = std::nullopt) {
        key(U'm');
        const std::size_t n = listed(law, mt);
        if (n == 0) return false;
        apply(n);
        return true;
    }
};

// A proof window over the mathematics stack.
struct MathGui : StackGui {
    MathGui() : StackGui(mathStack()) {}
};

// The newest step's justification of the current proof's active section.
inline std::optional<Justification> lastCommandStep(const Proof& p) {
    const Strategy* s = &p.plan;
    while (const auto* a = std::get_if<Strategy::Assume>(&s->alt)) s = &a->strategy();
    const ProofSection* sect = nullptr;
    if (const auto* r = std::get_if<Strategy::Reduce>(&s->alt)) sect = &r->sect;
    if (const auto* r = std::get_if<Strategy::Lhs2Rhs>(&s->alt)) sect = &r->sect;
    if (const auto* r = std::get_if<Strategy::Rhs2Lhs>(&s->alt)) sect = &r->sect;
    if (const auto* r = std::get_if<Strategy::LawReduce>(&s->alt)) sect = &r->sect;
    if (!sect || sect->args.empty()) return std::nullopt;
    const auto* j = std::get_if<Argument::Justify>(&sect->args.front().alt);
    if (!j) return std::nullopt;
    return j->step.just;
}

}  // namespace pel::testing
