#include "syntax/Lexicon.h"

#include <algorithm>

#include "core/Unicode.h"
#include "core/Utilities.h"

namespace pel {

const List<std::string>& pe_keywords() {
    static const List<std::string> l{"forall", "exists", "exists1", "Forall", "Exists", "fun", "rec"};
    return l;
}
const List<std::string>& pe_keysymbols() {
    static const List<std::string> l{":", ",", ".", "@", "//", "///", "|", "<|", "|>", "|->"};
    return l;
}
const List<std::string>& pe_brackets() {
    static const List<std::string> l{"(", "{", "[", "[[", "{{", "|:", ")", "}", "]", "]]", "}}", ":|"};
    return l;
}
const List<std::string>& pe_symasnames() {
    static const List<std::string> l{notName};
    return l;
}
const List<std::string>& te_keywords() {
    static const List<std::string> l{"B", "Z", "ENV", "P", "x"};
    return l;
}
const List<std::string>& te_keysymbols() {
    static const List<std::string> l{"?", "->", "-~>", "-+>", "*", "+", ":", "@", "|", ".", "(", ")"};
    return l;
}

const Trie<Unit>& peKeywords() {
    static const Trie<Unit> t = sbuild(pe_keywords());
    return t;
}
const Trie<Unit>& peKeysymbols() {
    static const Trie<Unit> t = sbuild(append(pe_keysymbols(), pe_brackets()));
    return t;
}
const Trie<Unit>& teKeywords() {
    static const Trie<Unit> t = sbuild(te_keywords());
    return t;
}
const Trie<Unit>& teKeysymbols() {
    static const Trie<Unit> t = sbuild(te_keysymbols());
    return t;
}
const Trie<Unit>& nmsyms() {
    static const Trie<Unit> t;
    return t;
}

bool isSymb(char32_t c) { return c != U'`' && isPrintable(c) && !isWhiteSpace(c); }

bool isSymbolChar(char32_t c) { return isSymb(c) && !isLetter(c) && !isDigit(c); }

PosTokens symSplit(const Trie<Unit>& table, const PosToken& t) {
    if (t.tok.kind != TokKind::TSym) return PosTokens{t};
    PosTokens out;
    SourcePos p = t.pos;
    for (const std::string& piece : maximalMunches(table, t.tok.text)) {
        out.push_back(PosToken{p, TextToken{TokKind::TSym, piece}});
        p = movedRight(p, static_cast<std::int32_t>(utf8Length(piece)));
    }
    return out;
}

PosTokens symbolSplit(const Trie<Unit>& table, std::span<const PosToken> ts) {
    PosTokens out;
    out.reserve(ts.size());
    for (const PosToken& t : ts) {
        if (t.tok.kind != TokKind::TSym) {
            out.push_back(t);
            continue;
        }
        PosTokens pieces = symSplit(table, t);
        out.insert(out.end(), std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    }
    return out;
}

bool notWht(const PosToken& t) { return t.tok.kind != TokKind::TWht; }
bool notWhtEOF(const PosToken& t) { return t.tok.kind != TokKind::TWht && t.tok.kind != TokKind::TEOF; }

PosTokens removeWhite(std::span<const PosToken> ts) {
    PosTokens out;
    out.reserve(ts.size());
    for (const PosToken& t : ts)
        if (notWht(t)) out.push_back(t);
    return out;
}

PosTokens chopWhiteEOF(std::span<const PosToken> ts) {
    PosTokens out;
    out.reserve(ts.size());
    for (const PosToken& t : ts)
        if (notWhtEOF(t)) out.push_back(t);
    return out;
}

PosTokens chopLastEOF(std::span<const PosToken> ts) {
    if (!ts.empty() && ts.back().tok.kind == TokKind::TEOF) ts = ts.first(ts.size() - 1);
    return PosTokens(ts.begin(), ts.end());
}

TEP mkTEPfactor(std::vector<TEP> items) {
    if (items.size() == 1) return std::move(items.front());
    return TEP::TEPfactor{TEPs(std::move(items))};
}

std::int32_t typeLevel(const Type& t) {
    switch (t.kind()) {
        case Type::kTfree: return 1;
        case Type::kTprod:
        case Type::kTfun:
        case Type::kTpfun:
        case Type::kTmap: return 2;
        case Type::kTset: return 4;
        case Type::kTseq:
        case Type::kTseqp: return 5;
        case Type::kTarb:
        case Type::kTvar:
        case Type::kTenv:
        case Type::kZ:
        case Type::kB:
        case Type::kTerror: break;
    }
    fatal("typeLevel: not a compound type");
}

std::optional<std::pair<std::int32_t, std::string>> checkOp(std::int32_t n, std::span<const PosToken> ts) {
    if (ts.empty()) return std::nullopt;
    const TextToken& t = ts.front().tok;
    if (t.kind == TokKind::TName || t.kind == TokKind::TSym || t.kind == TokKind::TKSym)
        return std::pair<std::int32_t, std::string>(n, t.text);
    return std::nullopt;
}

List<List<PrecEntry>> precLevels(const PrecTable& precs) {
    std::vector<PrecEntry> entries = flattenTrie(precs).toVector();
    const auto ord = precOrd([](std::int32_t a, std::int32_t b) { return std::weak_ordering(a <=> b); },
                             [](const std::string& a, const std::string& b) { return std::weak_ordering(a <=> b); });
    std::stable_sort(entries.begin(), entries.end(), [&](const PrecEntry& a, const PrecEntry& b) { return ord(a, b) < 0; });
    return segment([](std::int32_t a, std::int32_t b) { return a == b; }, List<PrecEntry>(), List<List<PrecEntry>>(), 0,
                   List<PrecEntry>(std::move(entries)));
}

}  // namespace pel
