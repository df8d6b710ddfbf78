// Every built-in theory written by theory2txt and read back by
// theoryTextParser against the theories below it.
#include <gtest/gtest.h>

#include <map>

#include "RoundTrip.h"
#include "syntax/Print.h"
#include "theories/Citations.h"
#include "theories/DocTextParser.h"
#include "theories/ParseCtxt.h"
#include "theories/TextReadBack.h"
#include "theories/Theory2Txt.h"

namespace pel {
namespace {

using roundtrip::Norm;

List<Theory> below(const Theory& t) {
    const List<Theory> st = roundtrip::stackOf(t);
    std::vector<Theory> v(st.begin() + 1, st.end());
    return List<Theory>(std::move(v));
}

template <class V, class F, class G>
int tableDiffs(const Trie<V>& want, const Trie<V>& got, F norm, G normRead, std::string& log, const char* what) {
    const auto w = flattenTrie(want), g = flattenTrie(got);
    int n = 0;
    if (w.size() != g.size()) {
        log += std::string("  ") + what + ": " + std::to_string(w.size()) + " entries, read " + std::to_string(g.size()) + "\n";
        return 1;
    }
    for (std::size_t k = 0; k < w.size(); ++k)
        if (w[k].first != g[k].first || !(norm(w[k].second) == normRead(g[k].second))) {
            ++n;
            log += std::string("  ") + what + " " + w[k].first + "\n";
        }
    return n;
}

// Differing entries per theory that are not stated losses: the conjectures
// whose printed text does not read in the theory's own stack (see the law
// round trip); they enter as error predicates.
const std::map<std::string, int>& knownFaults() {
    static const std::map<std::string, int> m{
        {"Logic", 0},    {"QW3001", 0},     {"QWFull", 0}, {"QWLogic", 0}, {"QWLogicFull", 0},
        {"Equality", 0}, {"Arithmetic", 0}, {"Sets", 0},   {"Lists", 0},   {"7QC52Lists", 6},
        {"UTP", 0},      {"XYZDesign", 0},  {"R", 0},      {"RAlgAxioms", 0}, {"RAlgConjs", 0}};
    return m;
}

// Compared through the one comparison, less the stated losses: the
// LANGUAGE section enters each binary construct's operator at 130 where no
// precedence is given; a read law is conditioned by conditionLaw; an unknown
// name not capitalised reads as an observation (roundtrip::NameRule); the
// losses of roundtrip::Losses.
TEST(RoundTripTheories, EveryBuiltinTheoryReadsBack) {
    for (const Theory& t : roundtrip::builtinTheories()) {
        const std::string text = theory2txt(List<Theory>(), t);
        const List<Theory> ths = below(t);
        auto r = theoryTextParser(ths, t.thryName + ".uttxt", text);
        ASSERT_FALSE(convFailed(r)) << t.thryName << "\n" << convMsg(r);
        const Theory& b = convVal(r);
        std::vector<Theory> readCtx{b};
        for (const Theory& u : ths) readCtx.push_back(u);
        const List<Theory> lawCtx(std::move(readCtx));
        auto id = [](const auto& x) { return x; };
        auto lawN = [&](const Law& l) {
            const Law c = conditionLaw(lawCtx, l);
            return Law{Norm()(roundtrip::NameRule()(roundtrip::Losses()(c.first))), roundtrip::Losses()(c.second)};
        };
        auto readLawN = [&](const Law& l) { return Law{Norm()(l.first), l.second}; };
        std::vector<std::pair<std::string, LangSpec>> langs;
        for (const auto& e : flattenTrie(t.lang)) langs.push_back(e);
        std::string log;
        int n = 0;
        n += tableDiffs(t.typedefs, b.typedefs, id, id, log, "typedefs");
        auto lostN = [](const auto& x) { return Norm()(roundtrip::Losses()(x)); };
        n += tableDiffs(t.consts, b.consts, lostN, Norm(), log, "consts");
        n += tableDiffs(t.exprs, b.exprs, lostN, Norm(), log, "exprs");
        n += tableDiffs(t.preds, b.preds, lostN, Norm(), log, "preds");
        n += tableDiffs(t.obs, b.obs, id, id, log, "obs");
        n += tableDiffs(precDownDate(t.precs, langs), b.precs, id, id, log, "precs");
        n += tableDiffs(t.lang, b.lang, id, id, log, "lang");
        n += tableDiffs(t.types, b.types, id, id, log, "types");
        n += tableDiffs(t.conjectures, b.conjectures, lawN, readLawN, log, "conjectures");
        ASSERT_EQ(b.laws.size(), t.laws.size()) << t.thryName;
        for (std::size_t k = 0; k < t.laws.size(); ++k)
            if (t.laws[k].first != b.laws[k].first || !(lawN(t.laws[k].second) == readLawN(b.laws[k].second))) {
                ++n;
                log += "  law " + t.laws[k].first + "\n";
            }
        EXPECT_EQ(b.thryName, t.thryName);
        EXPECT_EQ(b.thrySeqNo, t.thrySeqNo);
        EXPECT_TRUE(flattenTrie(b.theorems).empty());
        const auto it = knownFaults().find(t.thryName);
        ASSERT_NE(it, knownFaults().end()) << t.thryName;
        EXPECT_LE(n, it->second) << t.thryName << "\n" << log;
    }
}

// What the export reports: every built-in theory's text reads back in its
// own syntax but 7QC52Lists', whose six conjectures over the list
// operators (declared by Lists, which it does not name) are named.
TEST(RoundTripTheories, TheExportNamesTheEntriesThatDoNotReadBack) {
    for (const Theory& t : roundtrip::builtinTheories()) {
        SCOPED_TRACE(t.thryName);
        const TextReadBack r = textReadBack(below(t), t, theory2txt(List<Theory>(), t));
        EXPECT_EQ(r.refusal, "");
        if (t.thryName != "7QC52Lists") {
            EXPECT_TRUE(r.unread.empty()) << r.unread.front();
            EXPECT_EQ(readBackLossText(r), "");
            continue;
        }
        const std::vector<std::string> six{"conjecture cat-nil-r-unit", "conjecture cons-not-null",
                                           "conjecture len-cat-morphism", "conjecture pfx-cat",
                                           "conjecture pfx-refl", "conjecture ssub-inv-cat"};
        EXPECT_EQ(r.unread, six);
        EXPECT_EQ(readBackLossText(r),
                  ", but 6 entries do not read back in its own syntax: conjecture cat-nil-r-unit, "
                  "conjecture cons-not-null, conjecture len-cat-morphism, conjecture pfx-cat, "
                  "conjecture pfx-refl, conjecture ssub-inv-cat");
    }
}

// A law that read as a failure is written as that failure and reads back so:
// not a loss of the export. A document whose syntax theory is missing does
// not read at all; so many unread entries are named ten at most.
TEST(RoundTripTheories, ReadBackLossesOfSmallTheories) {
    Theory t;
    t.thryName = "T";
    t.syntaxDeps = Names{std::string(rootName)};
    t.laws = List<NamedLaw>{{"bad", Law{Pred::Perror{"parse failure"}, SideCond::SCtrue{}}},
                            {"op", Law{Pred::Obs{Type::Tarb{}, Expr::Bin{"<+>", 60, Expr::Var{"a"}, Expr::Var{"b"}}},
                                       SideCond::SCtrue{}}}};
    const List<Theory> root{rootTheory()};
    const TextReadBack r = textReadBack(root, t, theory2txt(root, t));
    EXPECT_EQ(r.refusal, "");
    EXPECT_EQ(r.unread, std::vector<std::string>{"law op"});
    EXPECT_EQ(readBackLossText(r), ", but 1 entry does not read back in its own syntax: law op");

    Theory u = t;
    u.syntaxDeps = Names{std::string(rootName), "Gone"};
    const TextReadBack gone = textReadBack(root, u, theory2txt(root, u));
    EXPECT_EQ(gone.refusal, "Can't parse: Theories [\"Gone\"] needed to parse");
    EXPECT_EQ(readBackLossText(gone),
              ", but its text does not read back in its own syntax: Can't parse: Theories [\"Gone\"] needed to parse");

    TextReadBack many;
    for (int k = 0; k < 12; ++k) many.unread.push_back("law l" + std::to_string(k));
    EXPECT_EQ(readBackLossText(many), ", but 12 entries do not read back in its own syntax: law l0, law l1, law l2, "
                                      "law l3, law l4, law l5, law l6, law l7, law l8, law l9, ...");
}

}  // namespace
}  // namespace pel
