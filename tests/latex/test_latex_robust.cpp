#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "latex/read/LaTeXLexer.h"
#include "latex/read/LaTeXParse.h"
#include "support/TestFiles.h"

using namespace pel;

namespace {

std::string fixture() {
    return readTestFile(std::string(PELMORA_TEST_DATA_DIR) + "/latex/fixture.utp").value_or("");
}

// Either paragraphs or positioned syntax errors, never anything else.
bool wellFormed(const ZResult<ZParas>& r) {
    if (r.isOk()) return true;
    const auto* e = r.error()->get<ZError::SyntaxErrors>();
    return e != nullptr && !e->errors.empty();
}

}  // namespace

TEST(LaTeXReaderRobustness, FixtureReads) {
    const std::string text = fixture();
    ASSERT_FALSE(text.empty());
    auto r = parseZspec(defaultLaTeXLayout(), text);
    ASSERT_TRUE(r.isOk());
    // theoryid 1, typedefs 2 + 1 + 1, consts 2, exprs 2, preds 3, types 3, laws 3, conjectures 1
    EXPECT_EQ(fromOk(r).size(), 19u);
}

// The reading is the grammar's on the lexer's tokens, so a copy whose
// tokens are those of a copy already read would read the same: every copy
// is lexed, only new token lists are parsed. The sanitizer build, many
// times slower, parses one copy per shape of token list (words compared by
// kind only, as the grammar treats them, positions ignored) and reads fewer
// random copies, each with more edits.
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kByShape = true;
constexpr int kMutatedCopies = 400;
constexpr unsigned kMaxEdits = 8;
#else
constexpr bool kByShape = false;
constexpr int kMutatedCopies = 2000;
constexpr unsigned kMaxEdits = 4;
#endif

std::string tokenKey(const std::vector<LexTok>& ts) {
    std::string key;
    for (const LexTok& t : ts) {
        if (!kByShape) {
            key += showToken(t);
        } else if (t.tokenValue.get<LexToken::L_WORD>()) {
            key += "L_WORD";
        } else {
            key += showLexToken(t.tokenValue);
        }
        key += '\n';
    }
    return key;
}

}  // namespace

TEST(LaTeXReaderRobustness, TruncatedAndMutatedCopies) {
    const std::string text = fixture();
    std::set<std::string> seen;
    auto check = [&](const std::string& copy, const std::string& label) {
        if (!seen.insert(tokenKey(zlex(defaultLaTeXLayout().ltx2sym, lexstate0(), copy))).second) return;
        EXPECT_TRUE(wellFormed(parseZspec(defaultLaTeXLayout(), copy))) << label;
    };
    for (std::size_t n = 0; n <= text.size(); ++n) check(text.substr(0, n), "truncated at " + std::to_string(n));
    RecordProperty("truncatedRead", static_cast<int>(seen.size()));
    std::mt19937 rng(20261216);
    const std::string alphabet = "\\{}[]()@|;:,.=-+*<>_'?!\"%&~#$^ \t\n\r\v\fxyPQ019";
    for (int k = 0; k < kMutatedCopies; ++k) {
        std::string m = text;
        const unsigned edits = 1 + rng() % kMaxEdits;
        for (unsigned e = 0; e < edits; ++e) {
            const std::size_t at = rng() % m.size();
            switch (rng() % 4) {
                case 0: m[at] = static_cast<char>(rng() % 256); break;
                case 1: m.erase(at, 1 + rng() % 8); break;
                case 2: m.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                default: m.insert(at, m.substr(rng() % m.size(), 1 + rng() % 20)); break;
            }
            if (m.empty()) m = "x";
        }
        check(m, "mutated copy " + std::to_string(k));
    }
    RecordProperty("allRead", static_cast<int>(seen.size()));
}
