// Helpers for the reader tests: tokens prepared the way a reader of user
// text prepares them, and short ways to run the grammars.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Precedences.h"
#include "core/Tables.h"
#include "syntax/Grammar.h"
#include "syntax/Lexicon.h"
#include "syntax/Scanner.h"
#include "syntax/Tokens.h"

namespace pel {
// Readable values in test failures.
inline void PrintTo(const TEP& t, std::ostream* os) { *os << showTEP(0, t); }
inline void PrintTo(const LParseSpec& s, std::ostream* os) { *os << showLParseSpec(0, s); }
}  // namespace pel

namespace pel::rtest {

// Tokens as the reader prepares them (scanned, white space dropped, symbol
// runs split, keywords and key symbols marked).
inline PosTokens prepare(std::string_view text, const Trie<Unit>& keywords, const Trie<Unit>& keysyms) {
    return prepareTermTokens(scanner("test", text), keywords, keysyms);
}

inline PosTokens termToks(std::string_view text) { return prepare(text, peKeywords(), peKeysymbols()); }
inline PosTokens typeToks(std::string_view text) { return prepareTypeTokens(scanner("test", text)); }

// A precedence table for the tests.
inline PrecTable testPrecs() {
    return lbuild(TrieEntries<Precs>{
        {"+", {250, Assoc::AssocLeft}},
        {"-", {250, Assoc::AssocLeft}},
        {"*", {260, Assoc::AssocLeft}},
        {"^", {270, Assoc::AssocRight}},
        {"=", {220, Assoc::AssocNone}},
        {"/\\", {80, Assoc::AssocLeft}},
        {"\\/", {60, Assoc::AssocLeft}},
        {"=>", {30, Assoc::AssocRight}},
        {"==", {20, Assoc::AssocNone}},
        {"<+", {250, Assoc::AssocRight}},
        {"<>", {250, Assoc::AssocNone}},
    });
}

// The constructor-form text of a parse, or "FAIL " and the failure text.
inline std::string shown(const ReadResult<TEP>& r) {
    if (r.ok()) return showTEP(0, *r.value);
    return "FAIL " + r.error.text();
}

inline ReadResult<TEP> term(std::string_view text, const SyntaxCtxt& ctx) { return readTEP(ctx, termToks(text)); }
inline ReadResult<TEP> type(std::string_view text) { return readType(typeToks(text)); }

// Runs a rule over tokens: its result, the failure pending where it
// stopped, and the number of tokens consumed.
template <class R>
struct Outcome {
    R value;
    ReadError error;
    std::size_t consumed;
};
template <class P>
auto runOn(PosTokens ts, P&& p) {
    TokenState st(ts, SourcePos());
    auto r = p(st);
    return Outcome<decltype(r)>{std::move(r), st.error(), st.index()};
}

inline PosToken tok(TokKind k, std::string text = {}, std::int32_t line = 1, std::int32_t col = 1) {
    SourcePos p;
    p.line = line;
    p.column = col;
    return PosToken{p, TextToken{k, std::move(text)}};
}

}  // namespace pel::rtest
