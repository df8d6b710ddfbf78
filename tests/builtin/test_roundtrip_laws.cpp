// Every law and conjecture of every built-in theory, printed and read back
// with lawTextParser against the theory's stack, is the same law under the
// one comparison, less the losses the readers state and the known faults
// counted below.
#include <gtest/gtest.h>

#include <map>

#include "RoundTrip.h"
#include "syntax/Print.h"
#include "theories/TextParsers.h"

namespace pel {
namespace {

using roundtrip::Norm;

struct Outcome {
    int same = 0;        // equal, side conditions in read-back order
    int unread = 0;      // the text does not read
    int differ = 0;      // reads as another law
    int named = 0;       // differs only by the name rule, a stated loss
    int lost = 0;        // differs only by the losses of roundtrip::Losses
};

// Printed texts that do not read back, per theory: (unread, differ).
// "7QC52Lists" holds the conjectures of "Lists" without "Lists" among its
// syntax dependencies: no theory of its stack gives "++", "<<=", "--" or
// ":" a precedence, so those texts do not read there (and are reported,
// not read up to the unknown operator).
const std::map<std::string, std::pair<int, int>>& knownFaults() {
    static const std::map<std::string, std::pair<int, int>> m{
        {"Logic", {0, 0}},       {"QW3001", {0, 0}},     {"QWFull", {0, 0}},     {"QWLogic", {0, 0}},
        {"QWLogicFull", {0, 0}}, {"Equality", {0, 0}},   {"Arithmetic", {0, 0}}, {"Sets", {0, 0}},
        {"Lists", {0, 0}},       {"7QC52Lists", {6, 0}}, {"UTP", {0, 0}},        {"XYZDesign", {0, 0}},
        {"R", {0, 0}},           {"RAlgAxioms", {0, 0}}, {"RAlgConjs", {0, 0}}};
    return m;
}

Outcome readBack(const List<Theory>& stack, const std::string& name, const Law& law, std::string& log) {
    Outcome o;
    std::string text = predText(law.first);
    if (law.second.kind() != SideCond::kSCtrue) text += " ,- " + showSideCond(law.second);
    auto r = lawTextParser(stack, name, text);
    if (convFailed(r)) {
        ++o.unread;
        log += "  unread " + name + ": " + text + "\n";
        return o;
    }
    const Pred want = Norm()(law.first), got = Norm()(convVal(r).first);
    const bool scSame = convVal(r).second == roundtrip::readBackOrder(law.second);
    if (scSame && !(want == got) && Norm()(roundtrip::NameRule()(law.first)) == got) {
        ++o.named;
        return o;
    }
    const Pred wantLost = Norm()(roundtrip::NameRule()(roundtrip::Losses()(law.first)));
    const SideCond scLost = roundtrip::Losses()(roundtrip::readBackOrder(law.second));
    if (!(want == got && scSame) && wantLost == got && convVal(r).second == scLost &&
        roundtrip::blankNamesApart(law.first)) {
        ++o.lost;
        return o;
    }
    if (!(want == got) || !scSame) {
        ++o.differ;
        log += "  differs " + name + ": " + text + "\n    read back as " + predText(convVal(r).first) + " ,- " +
               showSideCond(convVal(r).second) + "\n";
        return o;
    }
    ++o.same;
    return o;
}

TEST(RoundTripLaws, EveryBuiltinLawReadsBack) {
    for (const Theory& t : roundtrip::builtinTheories()) {
        const List<Theory> stack = roundtrip::stackOf(t);
        Outcome all;
        std::string log;
        auto add = [&](const std::string& name, const Law& law) {
            const Outcome o = readBack(stack, name, law, log);
            all.same += o.same;
            all.unread += o.unread;
            all.differ += o.differ;
            all.named += o.named;
            all.lost += o.lost;
        };
        for (const auto& [name, law] : t.laws) add(name, law);
        for (const auto& [name, law] : flattenTrie(t.conjectures)) add(name, law);
        const auto it = knownFaults().find(t.thryName);
        ASSERT_NE(it, knownFaults().end()) << t.thryName;
        // The counts only shrink as printer and reader come to agree.
        EXPECT_LE(all.unread, it->second.first) << t.thryName << "\n" << log;
        EXPECT_LE(all.differ, it->second.second) << t.thryName << "\n" << log;
        EXPECT_GT(all.same, 0) << t.thryName;
    }
}

// The stated loss of side conditions: a conjunction comes back with its
// parts in reverse order of writing.
TEST(RoundTripLaws, ConjunctionOfSideConditionsComesBackReversed) {
    const Theory& qw = roundtrip::builtinTheories()[1];
    ASSERT_EQ(qw.thryName, "QW3001");
    const List<Theory> stack = roundtrip::stackOf(qw);
    const Law* swap = nullptr;
    for (const auto& [name, law] : qw.laws)
        if (name == "Forall-Swap") swap = &law;
    ASSERT_NE(swap, nullptr);
    ASSERT_EQ(swap->second.kind(), SideCond::kSCAnd);
    auto r = lawTextParser(stack, "swap", predText(swap->first) + " ,- " + showSideCond(swap->second));
    ASSERT_FALSE(convFailed(r)) << convMsg(r);
    EXPECT_EQ(convVal(r).second, roundtrip::readBackOrder(swap->second));
    EXPECT_NE(convVal(r).second, swap->second);
}

}  // namespace
}  // namespace pel
