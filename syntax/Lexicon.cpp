/*
 * Holds the word and symbol tables of the term and type grammars, and turns scanned tokens into
 * the classified tokens that the parsers read. Both prepare functions drop white space, split
 * symbol runs at key symbols by longest match and mark the pieces through markInto.
 * prepareTermTokens changes tables inside type annotations, while prepareTypeTokens keeps to the
 * type tables throughout. The rest are token filters and small helpers for factors, type levels
 * and precedence entries.
 */
#include "syntax/Lexicon.h"

#include <algorithm>
#include <utility>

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
    // Brackets are split off and marked like other key symbols, so both lists go into one table.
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
// Nothing is ever put into this table, so a lookup in it finds nothing.
const Trie<Unit>& nmsyms() {
    static const Trie<Unit> t;
    return t;
}

// The backquote delimits construct uses, so it must not become part of a symbol run.
bool isSymb(char32_t c) { return c != U'`' && isPrintable(c) && !isWhiteSpace(c); }

bool isSymbolChar(char32_t c) { return isSymb(c) && !isLetter(c) && !isDigit(c); }

PosTokens symSplit(const Trie<Unit>& table, const PosToken& t) {
    if (t.tok.kind != TokKind::TSym) return PosTokens{t};
    PosTokens out;
    SourcePos p = t.pos;
    for (const std::string& piece : maximalMunches(table, t.tok.text)) {
        out.push_back(PosToken{p, TextToken{TokKind::TSym, piece}});
        // Positions count characters, not bytes. With the type table, "->:" at column c gives "->"
        // at c and ":" at c + 2.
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

namespace {

// The key symbols inside a type annotation: the type grammar's, and the
// closing bracket.
const Trie<Unit>& annotationKeysymbols() {
    // Without the closing bracket in this table, ":|" would fall apart into ":" and "|", both type
    // symbols, and the annotation would never end.
    static const Trie<Unit> t = sbuild(append(te_keysymbols(), List<std::string>{std::string(keyENDTYP)}));
    return t;
}

// Tokens are marked by the lexicon in force where they stand.
struct Lexicon {
    // The tables are held by reference and must outlive the Lexicon.
    const Trie<Unit>& keywords;
    const Trie<Unit>& keysyms;
    bool symbolsAsNames;  // "~" is a name
};

void markInto(PosTokens& out, PosToken t, const Lexicon& lex) {
    // The order of the tests matters: where symbols may be names, "~" becomes a name even if the
    // key symbol table also lists it.
    if (t.tok.kind == TokKind::TName && slookup(lex.keywords, t.tok.text)) t.tok.kind = TokKind::TKey;
    else if (t.tok.kind == TokKind::TSym && lex.symbolsAsNames && t.tok.text == notName) t.tok.kind = TokKind::TName;
    else if (t.tok.kind == TokKind::TSym && slookup(lex.keysyms, t.tok.text)) t.tok.kind = TokKind::TKSym;
    out.push_back(std::move(t));
}

}  // namespace

PosTokens prepareTermTokens(std::span<const PosToken> scanned, const Trie<Unit>& keywords,
                            const Trie<Unit>& keysyms) {
    const Lexicon term{keywords, keysyms, true};
    const Lexicon type{teKeywords(), annotationKeysymbols(), false};
    // A flag, not a counter: annotations do not nest, and the first closing bracket ends the type
    // part. It lives outside the loop because an annotation usually runs over several tokens.
    bool inType = false;
    PosTokens out;
    out.reserve(scanned.size());
    for (const PosToken& t : scanned) {
        if (t.tok.kind == TokKind::TWht) continue;
        if (t.tok.kind != TokKind::TSym) {
            // The same word can be marked differently by place: "x" is a keyword inside an
            // annotation, but a name outside it under pe_keywords.
            markInto(out, t, inType ? type : term);
            continue;
        }
        // Split the run by longest match, switching lexicon at the type
        // brackets, which may stand inside the run ("|:?*:|").
        const std::string_view text = t.tok.text;
        // Collects neighbouring characters at which no key symbol starts; they come out together
        // as one symbol.
        std::string run;
        SourcePos runPos, cur = t.pos;
        std::size_t pos = 0;
        while (pos < text.size()) {
            // Chosen anew for each piece, because the piece before may have been a type bracket.
            // In "|:?*:|" the term table yields "|:", then the type table yields "?", "*" and
            // ":|".
            const Lexicon& lex = inType ? type : term;
            const std::size_t len = startMunchLength(lex.keysyms, text.substr(pos));
            if (len == 0) {
                // The run takes the position of its first character, as cur moves on with each
                // one.
                if (run.empty()) runPos = cur;
                const std::size_t start = pos;
                decodeUtf8At(text, pos);
                run.append(text.substr(start, pos - start));
                cur = movedRight(cur, 1);
                continue;
            }
            // The pending run goes out first to keep the text order, and the exchange leaves run
            // empty for the next one.
            if (!run.empty()) markInto(out, PosToken{runPos, TextToken{TokKind::TSym, std::exchange(run, {})}}, lex);
            const std::string_view piece = text.substr(pos, len);
            markInto(out, PosToken{cur, TextToken{TokKind::TSym, std::string(piece)}}, lex);
            cur = movedRight(cur, static_cast<std::int32_t>(utf8Length(piece)));
            pos += len;
            // The switch follows the marking, so the opening bracket is marked by the term tables
            // and the closing one by the type tables.
            if (!inType && piece == keySTRTYP) inType = true;
            else if (inType && piece == keyENDTYP) inType = false;
        }
        if (!run.empty()) markInto(out, PosToken{runPos, TextToken{TokKind::TSym, std::move(run)}}, inType ? type : term);
    }
    return out;
}

PosTokens prepareTypeTokens(std::span<const PosToken> scanned) {
    const Lexicon type{teKeywords(), teKeysymbols(), false};
    PosTokens out;
    out.reserve(scanned.size());
    // symbolSplit returns tokens of its own, so the loop does not depend on the temporary list
    // from removeWhite.
    for (const PosToken& t : symbolSplit(teKeysymbols(), removeWhite(scanned))) markInto(out, t, type);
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
    // Drops a single end marker and only at the very end; white space and earlier markers stay.
    if (!ts.empty() && ts.back().tok.kind == TokKind::TEOF) ts = ts.first(ts.size() - 1);
    return PosTokens(ts.begin(), ts.end());
}

TEP mkTEPfactor(std::vector<TEP> items) {
    // A lone item is returned as it is, so no factor ever has exactly one item; an empty vector
    // does give an empty factor.
    if (items.size() == 1) return std::move(items.front());
    return TEP::TEPfactor{TEPs(std::move(items))};
}

// Defined for compound types only. The others end in fatal, so a caller must deal with them before
// asking for a level.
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
    // Keywords are refused as operators, but key symbols are accepted. The tokens after the first
    // are not looked at.
    if (t.kind == TokKind::TName || t.kind == TokKind::TSym || t.kind == TokKind::TKSym)
        return std::pair<std::int32_t, std::string>(n, t.text);
    return std::nullopt;
}

List<List<PrecEntry>> precLevels(const PrecTable& precs) {
    std::vector<PrecEntry> entries = flattenTrie(precs).toVector();
    const auto ord = precOrd([](std::int32_t a, std::int32_t b) { return std::weak_ordering(a <=> b); },
                             [](const std::string& a, const std::string& b) { return std::weak_ordering(a <=> b); });
    // Entries of one level must be neighbours before segment compares levels. The stable sort
    // keeps entries that compare equal in the order flattenTrie gave them.
    std::stable_sort(entries.begin(), entries.end(), [&](const PrecEntry& a, const PrecEntry& b) { return ord(a, b) < 0; });
    return segment([](std::int32_t a, std::int32_t b) { return a == b; }, List<PrecEntry>(), List<List<PrecEntry>>(), 0,
                   List<PrecEntry>(std::move(entries)));
}

}  // namespace pel
