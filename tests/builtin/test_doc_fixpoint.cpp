// Every built-in theory written as a text document, read back against the
// theories below it, written and read again: the second text is the first
// text written from a read theory, and the reading is a fixed point,
// compared with every type the reader infers.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "RoundTrip.h"
#include "syntax/Print.h"
#include "theories/DocTextParser.h"
#include "theories/Theory2Txt.h"

namespace pel {
namespace {

List<Theory> below(const Theory& t) {
    const List<Theory> st = roundtrip::stackOf(t);
    return List<Theory>(std::vector<Theory>(st.begin() + 1, st.end()));
}

// The error forms a reading may leave inside a law.
struct HasError {
    bool found = false;
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Perror&) { found = true; },
            [&](const Pred::Obs& o) { (*this)(o.ty); (*this)(o.e); },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e, [&](const Expr::Eerror&) { found = true; }, [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Type& t) {
        byForm(
            t, [&](const Type::Terror&) { found = true; }, [&](const auto& x) { eachChild(x, *this); });
    }
};

bool hasError(const Pred& p) {
    HasError h;
    h(p);
    return h.found;
}

std::set<std::string> faultyEntries(const Theory& t) {
    std::set<std::string> out;
    for (const auto& [n, l] : t.laws)
        if (hasError(l.first)) out.insert("law " + n);
    for (const auto& [n, l] : flattenTrie(t.conjectures))
        if (hasError(l.first)) out.insert("conjecture " + n);
    return out;
}

std::set<std::string> entryNames(const Theory& t) {
    std::set<std::string> out;
    for (const auto& [n, l] : t.laws) out.insert("law " + n);
    for (const auto& [n, l] : flattenTrie(t.conjectures)) out.insert("conjecture " + n);
    return out;
}

// Entries that still read with an error inside, per theory. The conjectures
// of 7QC52Lists use operators that have no precedence in its own stack and
// do not read there; they are kept as failures under their own names. The
// unary minus of two Arithmetic laws reads back as itself, and the reader
// types it through the theory's "-", which is binary (its unary minus is
// typed under the name "neg"): a type error marked on the observation.
const std::set<std::string>& knownFaulty(const std::string& theory) {
    static const std::map<std::string, std::set<std::string>> m{
        {"Arithmetic", {"law minus-as-plus-neg", "law plus-inv"}},
        {"7QC52Lists",
         {"conjecture cat-nil-r-unit", "conjecture cons-not-null", "conjecture len-cat-morphism",
          "conjecture nil-is-null", "conjecture pfx-cat", "conjecture pfx-refl", "conjecture ssub-inv-cat"}}};
    static const std::set<std::string> none;
    const auto it = m.find(theory);
    return it == m.end() ? none : it->second;
}

// The entries that read without a failure, with every annotation.
std::map<std::string, Law> soundEntries(const Theory& t) {
    std::map<std::string, Law> out;
    for (const auto& [n, l] : t.laws)
        if (!hasError(l.first)) out.emplace("law " + n, l);
    for (const auto& [n, l] : flattenTrie(t.conjectures))
        if (!hasError(l.first)) out.emplace("conjecture " + n, l);
    return out;
}

bool holdsErrorForm(const std::string& text) {
    for (const char* e : {"TERR(", "PERR(", "EERR(", ":?"})
        if (text.find(e) != std::string::npos) return true;
    return false;
}

TEST(DocFixedPoint, EveryBuiltinTheory) {
    for (const Theory& t : roundtrip::builtinTheories()) {
        SCOPED_TRACE(t.thryName);
        const List<Theory> ths = below(t);
        std::string text = theory2txt(List<Theory>(), t);
        std::vector<std::string> texts{text};
        std::vector<Theory> reads;
        for (int round = 0; round < 2; ++round) {
            auto r = theoryTextParser(ths, t.thryName + ".uttxt", text);
            ASSERT_FALSE(convFailed(r)) << round << "\n" << convMsg(r);
            const Theory& back = convVal(r);
            // Nothing lost or renamed, failures kept under their names.
            EXPECT_EQ(entryNames(back), entryNames(t)) << round;
            EXPECT_EQ(back.laws.size(), t.laws.size()) << round;
            EXPECT_EQ(faultyEntries(back), knownFaulty(t.thryName)) << round;
            text = theory2txt(List<Theory>(), back);
            EXPECT_FALSE(holdsErrorForm(text)) << round;
            texts.push_back(text);
            reads.push_back(back);
        }
        // One write and read reaches the fixed point: the second reading
        // gives the first one back, observation types and the order of
        // joined side conditions included, and writes the same text.
        EXPECT_EQ(texts[2], texts[1]);
        // An entry that failed to read comes back as its failure, under its name.
        EXPECT_EQ(soundEntries(reads[1]), soundEntries(reads[0]));
    }
}

}  // namespace
}  // namespace pel
