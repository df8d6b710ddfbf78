/*
 * Turns the tokens of a theory document's sections into parse trees: tables of definitions, laws
 * with their side conditions, and single typed laws. The tables share one shape, with parseEntry
 * reading a key, a separator and a value, and parseTable reading the run of entries. Laws go
 * another way: splitPredsWithSideConds first cuts the tokens into entries, and
 * parsePredSideCondPair then runs a separate parse on each half of an entry. A law that does not
 * parse therefore becomes a TEPperr tree in its own entry, while a bad table entry fails the table
 * parser.
 */
#include "theories/EntryParsers.h"

#include "syntax/LangSyntax.h"
#include "theories/ParseCtxt.h"

namespace pel {

std::optional<Unit> defeq(TokenState& st) { return keysym(st, ksymDEFEQ); }
std::optional<Unit> is(TokenState& st) { return keysym(st, ksymIS); }
std::optional<Unit> scsep(TokenState& st) { return keysym(st, ksymSCSEP); }

// The inner token test rejects whatever it is given, so with tokens left this fails at the next
// one and takes nothing. The label supplies what was expected, and the message then names both the
// stray token and "end of input".
std::optional<Unit> endOfInput(TokenState& st) {
    if (st.atEnd()) return Unit{};
    return label(st, "", "end of input", [](TokenState& s) {
        return s.token([](const PosToken&) -> std::optional<Unit> { return std::nullopt; });
    });
}

namespace {

// Builds the parser of one entry from three parsers. V is taken from what the value parser
// returns, so the same code serves TEP tables and LangSpec tables. The parts are captured by copy
// because the returned parser outlives this call's arguments.
template <class Key, class Sep, class Val>
auto parseEntry(Key&& key, Sep&& sep, Val&& val) {
    using V = typename std::invoke_result_t<Val&, TokenState&>::value_type;
    return [=](TokenState& st) -> std::optional<TableEntry<std::string, V>> {
        maybe(st, whitesp);
        // Read after the white space and before the key, so that the entry's position is that of
        // the key itself.
        SourcePos pos = st.position();
        auto k = key(st);
        if (!k) return std::nullopt;
        if (!sep(st)) return std::nullopt;
        auto v = val(st);
        if (!v) return std::nullopt;
        return TableEntry<std::string, V>{std::move(pos), std::move(*k), std::move(*v)};
    };
}

// Wraps an entry parser into a labelled table parser. A failure in the closing white space or
// separator fails the whole table: decltype(es)() is an empty optional, which means failure, and
// not a table without entries.
template <class Entry>
auto parseTable(TokenState& st, const char* tableLabel, Entry&& entry) {
    return label(st, "", tableLabel, [&](TokenState& s) {
        auto es = sepBy(s, entry, defnsep);
        if (!es) return es;
        if (!maybe(s, whitesp)) return decltype(es)();
        if (!maybe(s, defnsep)) return decltype(es)();
        return es;
    });
}

std::optional<std::string> keyName(TokenState& st) {
    auto t = name(st);
    if (!t) return std::nullopt;
    return t->as<TEP::TEPname>().name;
}
// Unlike keyName this goes through nameOrKey. The type and observation tables use it, while the
// definition tables, whose separator is "^=", accept only what name reads.
std::optional<std::string> keyNameOrSym(TokenState& st) {
    auto t = nameOrKey(st);
    if (!t) return std::nullopt;
    return t->as<TEP::TEPname>().name;
}

// Two parses in a row: the token must be a string, and its text is then read by parseLangSpec. A
// Left result carries a message, which becomes a failure of the token parser, so a bad
// specification is reported like any other syntax error in the table.
std::optional<LangSpec> parseLSpec(TokenState& st) {
    auto s = lexify(st, p_string);
    if (!s) return std::nullopt;
    auto spec = parseLangSpec(*s);
    if (isLeft(spec)) return failWith<TokenState, LangSpec>(st, std::get<0>(spec));
    return std::get<1>(spec);
}

std::optional<std::string> stringKey(TokenState& st) { return lexify(st, p_string); }

}  // namespace

std::optional<DefTable<TEP>> dtypdef(TokenState& st) {
    return parseTable(st, "Type definitions", parseEntry(keyName, defeq, tepType));
}
std::optional<DefTable<TEP>> dtypes(TokenState& st) {
    return parseTable(st, "Types", parseEntry(keyNameOrSym, tcolon, tepType));
}
std::optional<DefTable<TEP>> dobs(TokenState& st) {
    return parseTable(st, "Observation Variables", parseEntry(keyNameOrSym, tcolon, tepType));
}
namespace {
// The term parser holds ctx by reference. That is sound because parseTable runs it to the end
// before this function returns; a version that handed the parser out would have to keep ctx alive.
std::optional<DefTable<TEP>> termTable(TokenState& st, const SyntaxCtxt& ctx, const char* lbl) {
    auto term = [&ctx](TokenState& s) { return parseTEP(s, ctx); };
    return parseTable(st, lbl, parseEntry(keyName, defeq, term));
}
}  // namespace
std::optional<DefTable<TEP>> dconst(TokenState& st, const SyntaxCtxt& ctx) { return termTable(st, ctx, "Constants"); }
std::optional<DefTable<TEP>> dexpr(TokenState& st, const SyntaxCtxt& ctx) { return termTable(st, ctx, "Expressions"); }
std::optional<DefTable<TEP>> dpred(TokenState& st, const SyntaxCtxt& ctx) { return termTable(st, ctx, "Predicates"); }
std::optional<DefTable<LangSpec>> dlang(TokenState& st) {
    return parseTable(st, "Language specifications", parseEntry(stringKey, is, parseLSpec));
}

// ---- Laws ------------------------------------------------------------------------------------------

std::vector<std::pair<PosTokens, PosTokens>> splitPredsWithSideConds(std::span<const PosToken> ts) {
    // One pass with a single flag: tokens go to pred until ",-" and to scs after it, and a TSep
    // closes the entry and resets the flag. For "A" | P ,- true, a TSep, then "B" | Q, the result
    // is ("A" | P, true) and ("B" | Q, nothing). A second ",-" within an entry is kept among the
    // side-condition tokens, where parseSCList has no form for it.
    std::vector<std::pair<PosTokens, PosTokens>> out;
    PosTokens pred, scs;
    bool inSC = false;
    for (const PosToken& t : ts) {
        if (t.tok.kind == TokKind::TSep) {
            out.emplace_back(std::move(pred), std::move(scs));
            // A moved-from vector has no guaranteed content, so both are cleared before they
            // collect the next entry.
            pred.clear();
            scs.clear();
            inSC = false;
        } else if (inSC) {
            scs.push_back(t);
        } else if (t.tok.kind == TokKind::TKSym && t.tok.text == ksymSCSEP) {
            inSC = true;
        } else {
            pred.push_back(t);
        }
    }
    // The end-of-input token alone after a final separator makes no entry.
    const bool onlyEOF = pred.size() == 1 && pred[0].tok.kind == TokKind::TEOF;
    if (inSC || (!pred.empty() && !onlyEOF)) out.emplace_back(std::move(pred), std::move(scs));
    return out;
}

// The size test comes first and guards ts[0] and ts[1]. For the tokens "L" | P the name is L and
// the predicate parse starts at the third token, so an entry that stops after "|" gives an empty
// span and not an access past the end.
std::pair<TEP, TEP> parseNamedPredicate(const std::string& source, const SyntaxCtxt& ctx, const PosTokens& ts) {
    if (ts.size() >= 2 && ts[0].tok.kind == TokKind::TStr && ts[1].tok.kind == TokKind::TKSym &&
        ts[1].tok.text == ksymIS) {
        TEP nm = TEP::TEPname{ts[0].tok.text};
        std::span<const PosToken> rest(ts.data() + 2, ts.size() - 2);
        // The parse starts at the position of "|", so an error has a place in the document even
        // when no token follows. A position without a source gets the one named by the caller.
        SourcePos start = ts[1].pos;
        if (!start.source) start.source = startPos(source).source;
        // The whole rest is the predicate: a tail left unread would be lost.
        auto r = runParser<PosToken>(rest, start, [&](TokenState& st) -> std::optional<TEP> {
            auto t = parseTEP(st, ctx);
            if (!t || !endOfInput(st)) return std::nullopt;
            return t;
        });
        if (r.ok()) return {nm, *r.value};
        return {nm, TEP::TEPperr{"parseTEP error :" + renderParseError(r.error)}};
    }
    // Only the first three tokens are quoted, which keeps the message short for a long entry.
    std::string shown;
    for (std::size_t k = 0; k < ts.size() && k < 3; ++k) shown += (k ? " " : "") + messageToken(ts[k].tok);
    return {TEP::TEPname{"???"}, TEP::TEPperr{"Bad Named Predicate : " + shown + " .."}};
}

// A failure in the side conditions replaces the predicate with the error and leaves scs empty, but
// keeps the name, so the law can still be identified. If the predicate had failed as well, its
// message gives way to this one.
LawEntryTrees parsePredSideCondPair(const std::string& source, const SyntaxCtxt& ctx,
                                    const std::pair<PosTokens, PosTokens>& entry) {
    auto [nm, pred] = parseNamedPredicate(source, ctx, entry.first);
    LawEntryTrees out{nm, pred, {}};
    if (entry.second.empty()) return out;
    // Side conditions must parse whole: dropping one would make a
    // conditional law unconditional.
    auto r = runParser<PosToken>(std::span<const PosToken>(entry.second), entry.second.front().pos,
                                 [](TokenState& st) -> std::optional<std::vector<TEP>> {
                                     auto scs = parseSCList(st);
                                     if (!scs || !endOfInput(st)) return std::nullopt;
                                     return scs;
                                 });
    if (r.ok()) {
        out.scs = *r.value;
        return out;
    }
    out.pred = TEP::TEPperr{"Bad Side Condition : " + renderParseError(r.error)};
    return out;
}

// A closing TEOF is not counted, so "L" | "message" is recognised both as three tokens and as four
// at the end of the text. The count is tested before any token is indexed, and the || chain stops
// there for shorter entries.
std::optional<std::string> failureEntry(const std::pair<PosTokens, PosTokens>& entry) {
    const PosTokens& ts = entry.first;
    std::size_t n = ts.size();
    if (n > 0 && ts[n - 1].tok.kind == TokKind::TEOF) --n;
    if (n != 3 || !entry.second.empty() || ts[0].tok.kind != TokKind::TStr || ts[1].tok.kind != TokKind::TKSym ||
        ts[1].tok.text != ksymIS || ts[2].tok.kind != TokKind::TStr)
        return std::nullopt;
    return ts[2].tok.text;
}

// ---- Side conditions ------------------------------------------------------------------------

namespace {

TEP scTree(const char* tag, const std::string& mvar) {
    return TEP::TEPprod{TEPs{TEP(TEP::TEPname{tag}), TEP(TEP::TEPname{mvar})}};
}

// Makes the parser for a keyword, a name and a comma-separated list. "notinP P x, y" with tag "np"
// gives the product of np, P and the sequence [x, y]. The attempt undoes a partial read, so that
// choice in parseSC can try the next form from the same token. The keyword is held as a view, so
// it must outlive the parser, as a literal does.
auto listForm(std::string_view keyword, const char* tag) {
    return [keyword, tag](TokenState& st) {
        return attempt(st, [&](TokenState& s) -> std::optional<TEP> {
            if (!thename(s, keyword)) return std::nullopt;
            auto m = nametxt(s);
            if (!m) return std::nullopt;
            auto vs = sepBy(s, nametxt, cmma);
            if (!vs) return std::nullopt;
            std::vector<TEP> items;
            for (std::string& v : *vs) items.push_back(TEP::TEPname{std::move(v)});
            return TEP(TEP::TEPprod{TEPs{TEP(TEP::TEPname{tag}), TEP(TEP::TEPname{*m}),
                                         TEP(TEP::TEPseq{TEPs(std::move(items))})}});
        });
    };
}

// The form without a list: "condE e" with tag "be" gives the product of be and e, built by scTree.
auto condForm(std::string_view keyword, const char* tag) {
    return [keyword, tag](TokenState& st) {
        return attempt(st, [&](TokenState& s) -> std::optional<TEP> {
            if (!thename(s, keyword)) return std::nullopt;
            auto m = nametxt(s);
            if (!m) return std::nullopt;
            return scTree(tag, *m);
        });
    };
}

}  // namespace

std::optional<TEP> parseSC(TokenState& st) {
    return label(st, "", "side-cond", [](TokenState& s) {
        return choice(
            s,
            [](TokenState& s2) {
                return attempt(s2, [](TokenState& s3) -> std::optional<TEP> {
                    if (!thename(s3, "true")) return std::nullopt;
                    return TEP(TEP::TEPnull{});
                });
            },
            listForm("notinP", "np"), listForm("notinE", "ne"), listForm("freeP", "fp"), listForm("freeE", "fe"),
            listForm("coverP", "cp"), listForm("coverE", "ce"), condForm("condP", "bp"), condForm("condE", "be"));
    });
}

// At least one condition is required. Each further one is read together with its semicolon inside
// one attempt, so when no condition follows, the semicolon is given back and the list ends before
// it. Success thus does not mean that all tokens were read: parsePredSideCondPair adds endOfInput
// for that.
std::optional<std::vector<TEP>> parseSCList(TokenState& st) {
    return label(st, "", "side-conds", [](TokenState& s) -> std::optional<std::vector<TEP>> {
        auto first = parseSC(s);
        if (!first) return std::nullopt;
        std::vector<TEP> out{*first};
        for (;;) {
            auto more = attempt(s, [](TokenState& s2) -> std::optional<TEP> {
                if (!semicolon(s2)) return std::nullopt;
                return parseSC(s2);
            });
            if (!more) break;
            out.push_back(*more);
        }
        return out;
    });
}

std::optional<std::vector<TEP>> parseLawSC(TokenState& st) {
    if (!scsep(st)) return std::nullopt;
    return parseSCList(st);
}

std::vector<TEP> parseSideConditions(const std::string& source, const PosTokens& ts) {
    auto r = runParser<PosToken>(std::span<const PosToken>(ts), startPos(source), parseSCList);
    return r.ok() ? *r.value : std::vector<TEP>{};
}

// "P" alone gives the tree of P with an empty vector, and "P ,- notinP P x" gives the same tree
// with one "np" product.
std::optional<std::pair<TEP, std::vector<TEP>>> lawParser(TokenState& st, const SyntaxCtxt& ctx) {
    auto p = parseTEP(st, ctx);
    if (!p) return std::nullopt;
    // Once ",-" is read the side conditions must follow: dropping one that
    // does not parse would make a conditional law unconditional.
    if (!scsep(st)) return std::make_pair(*p, std::vector<TEP>{});
    auto scs = parseSCList(st);
    if (!scs) return std::nullopt;
    return std::make_pair(*p, *scs);
}

}  // namespace pel
