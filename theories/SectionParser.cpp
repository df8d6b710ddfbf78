/*
 * Reads one section of a theory text, picked by its key, and returns the parse context and the
 * theory with the section's entries added. Table sections are tokenised for their key, parsed as a
 * whole by parseWhole, converted against the known theories and merged into one field of the
 * theory. Law and conjecture sections are read entry by entry from a token feed, and LawSections
 * can gather several of them before entering them together. Precedence and language sections also
 * change the context, so the caller must pass the returned context on for later sections to be
 * read with them. A bad table entry fails its whole section, while a bad precedence or law entry
 * is recorded as an entry of its own.
 */
#include "theories/SectionParser.h"

#include <algorithm>

#include "engine/Types.h"
#include "syntax/LangSyntax.h"
#include "syntax/Lexicon.h"
#include "syntax/PrecClass.h"
#include "theories/Citations.h"
#include "theories/EntryParsers.h"
#include "theories/TextParsers.h"

namespace pel {

namespace {

template <class T>
Conv<T> fail(std::string m) { return Conv<T>(std::in_place_index<0>, std::move(m)); }

// Runs a parser that must use up all the tokens, and gives either its value or the rendered parse
// error.
template <class R, class P>
Conv<R> parseWhole(const PosTokens& toks, const std::string& secSource, P&& parser) {
    auto r = runParser<PosToken>(std::span<const PosToken>(toks), startPos(secSource),
                                 [&](TokenState& st) -> std::optional<R> {
                                     auto v = parser(st);
                                     if (!v) return std::nullopt;
                                     // The last section of a text without END
                                     // ends with its white space and the end token.
                                     const auto rest = std::span<const PosToken>(toks).subspan(st.index());
                                     if (std::all_of(rest.begin(), rest.end(), [](const PosToken& t) {
                                             return t.tok.kind == TokKind::TWht || t.tok.kind == TokKind::TEOF;
                                         }))
                                         while (!st.atEnd()) st.consume();
                                     // If anything but white space and end tokens is left, nothing
                                     // was skipped above and this check fails, so a table read
                                     // only in part is not accepted.
                                     if (!endOfInput(st)) return std::nullopt;
                                     return v;
                                 });
    if (!r.ok()) return fail<R>(renderParseError(r.error));
    return std::move(*r.value);
}

// The type context of the type tables. It also marks the section key
// symbols, without which "^=" of a TYPEDEF entry would never be read.
const ParseCtxt& typeContext() {
    // Built once, on first use, and shared by later calls. It holds no theories, so it does not
    // depend on the section being read.
    static const ParseCtxt c = buildParseContext(
        teNameToks(), tmerge(teSymToks(), mkTokTable(TokKind::TKSym, sec_keysymbols())), List<Theory>());
    return c;
}

// Symbol runs split by the context, except the key of each entry (the first
// token of the section and after each separator), which stays whole so that
// an operator such as "|~|" can be a key.
PosTokens splitKeepingKeys(const ParseCtxt& ctx, std::span<const PosToken> raw) {
    const Trie<Unit> keys = contextKeySyms(ctx);
    PosTokens out;
    out.reserve(raw.size());
    bool atKey = true;
    for (const PosToken& t : raw) {
        if (t.tok.kind == TokKind::TSep) {
            atKey = true;
            out.push_back(t);
        } else if (t.tok.kind == TokKind::TWht) {
            // White space leaves atKey as it is, so the key is the first token after a separator
            // that is not white space.
            out.push_back(t);
        } else if (atKey) {
            atKey = false;
            out.push_back(t);
        } else if (t.tok.kind != TokKind::TSym || tfind(keys, t.tok.text)) {
            out.push_back(t);  // its own longest match
        } else {
            for (PosToken& u : symSplit(keys, t)) out.push_back(std::move(u));
        }
    }
    return out;
}

template <class V>
Trie<V> keepExisting(const std::vector<std::pair<std::string, V>>& entries, const Trie<V>& existing) {
    // lbuild keeps the first entry of a repeated name, so callers choose the winner by the order
    // of their list. The order of the tmerge arguments matters too: new entries come first here,
    // but second in the LANGUAGE case.
    return tmerge(lbuild(TrieEntries<V>(entries)), existing);
}

// The theory being read comes first, then those of the context in their order. The list is a copy
// taken before the section's entries are stored, so entries are not converted against others of
// their own section.
List<Theory> conversionTheories(const Theory& t, const ParseCtxt& ctx) {
    std::vector<Theory> v{t};
    for (const Theory& u : ctx.theoryCtxt) v.push_back(u);
    return List<Theory>(std::move(v));
}

// The result is the operator's text when ok is set and an error message when it is not, so ok must
// be tested before the text is used.
std::string checkSymbol(const PosToken& t, bool& ok) {
    ok = t.tok.kind == TokKind::TName || t.tok.kind == TokKind::TSym || t.tok.kind == TokKind::TKSym;
    return ok ? t.tok.text : "invalid binop: '" + messageToken(t.tok) + "'";
}

}  // namespace

// Reads triples of operator, number and associativity, from tokens already free of white space and
// the end token. It stops at the first bad triple but keeps the good ones before it: "+ 50 Left *
// x" gives an entry for "+" and then one error entry, because x is no number.
std::vector<PrecEntry> checkPrecs(std::span<const PosToken> ts) {
    std::vector<PrecEntry> out;
    // The error travels as an ordinary entry whose name holds the message, so it ends up in the
    // precedence table beside the operators.
    auto error = [&](const std::string& msg) { out.emplace_back("PREC-ERROR:" + msg, Precs{0, Assoc::AssocNone}); };
    std::size_t k = 0;
    while (k < ts.size()) {
        bool ok = false;
        std::string op = checkSymbol(ts[k], ok);
        // The comma runs error first, so the list returned already holds the error entry.
        if (!ok) return error(op), out;
        if (k + 1 >= ts.size()) return error("num exp., not end of section"), out;
        const PosToken& n = ts[k + 1];
        std::optional<std::int32_t> prec;
        if (n.tok.kind == TokKind::TNum) prec = readNumText(n.tok.text);
        if (!prec) return error("num exp., not " + messageToken(n.tok)), out;
        if (k + 2 >= ts.size()) return error("assoc exp., not end of section"), out;
        const PosToken& a = ts[k + 2];
        std::optional<Assoc> assoc;
        if (a.tok.kind == TokKind::TName) {
            if (a.tok.text == "Left") assoc = Assoc::AssocLeft;
            else if (a.tok.text == "None") assoc = Assoc::AssocNone;
            else if (a.tok.text == "Right") assoc = Assoc::AssocRight;
        }
        if (!assoc) return error("assoc exp., not " + messageToken(a.tok)), out;
        out.emplace_back(op, Precs{*prec, *assoc});
        k += 3;
    }
    return out;
}

namespace {

// Parses, converts and stores a table of types in the theory field that the member pointer names.
// th is a copy, so a failure at either step leaves the caller's theory as it was.
Conv<ContextTheory> typeTable(const std::string& secSource, const ParseCtxt& ctx, Theory th, const PosTokens& toks,
                              std::optional<DefTable<TEP>> (*parser)(TokenState&), Trie<Type> Theory::*field) {
    auto table = parseWhole<DefTable<TEP>>(toks, secSource, parser);
    if (convFailed(table)) return fail<ContextTheory>(convMsg(table));
    auto conv = t2ty(conversionTheories(th, ctx), convVal(table));
    if (convFailed(conv)) return fail<ContextTheory>(convMsg(conv));
    th.*field = keepExisting(convVal(conv), th.*field);
    return ContextTheory{ctx, th};
}

// Prepares and parses a table of terms with the precedences and language constructs of ctx.
// Sections that declare these must therefore have been read into ctx before.
Conv<DefTable<TEP>> termTable(const std::string& secSource, const ParseCtxt& ctx, std::span<const PosToken> raw,
                              std::optional<DefTable<TEP>> (*parser)(TokenState&, const SyntaxCtxt&)) {
    const PosTokens toks = contextPrepare(ctx, contextKeySyms(ctx), secSource, raw, false);
    const SyntaxCtxt syn(readingPrecs(ctx.precTable), ctx.langTable);
    return parseWhole<DefTable<TEP>>(toks, secSource, [&](TokenState& st) { return parser(st, syn); });
}

// Reads laws or conjectures one entry at a time. With gathered set, the entries go only there and
// the returned theory lacks them until the caller runs LawSections::enter; with null they are
// entered at once.
Conv<ContextTheory> lawSection(const std::string& secSource, const ParseCtxt& ctx, Theory th, const TokenFeed& feed,
                               bool conjectures, LawSections* gathered) {
    const Trie<Unit> keys = contextKeySyms(ctx);
    const auto src = std::make_shared<const std::string>(secSource);
    const SyntaxCtxt syn(readingPrecs(ctx.precTable), ctx.langTable);
    const List<Theory> ths = conversionTheories(th, ctx);
    // The type environment depends only on ths, which the loop does not change, so one serves all
    // entries.
    const List<Trie<Type>> env = typeEnv(ths);
    std::vector<NamedLaw> laws;  // document order
    // Entry by entry: the raw tokens up to and including a separator are
    // prepared and split alone (preparing never makes or removes a
    // separator), so the section is never held as a whole.
    PosTokens raw, toks;
    std::size_t seen = 0;  // raw tokens known to hold no separator
    bool fed = true;
    for (;;) {
        while (seen < raw.size() && raw[seen].tok.kind != TokKind::TSep) ++seen;
        // More tokens are asked for only when those held contain no separator. Once the feed has
        // ended, what remains without a separator is taken as the last entry.
        if (seen == raw.size() && fed) {
            fed = feed(raw);
            continue;
        }
        // Reached with nothing held only after the feed has ended, so this is the normal way out.
        if (raw.empty()) break;
        const std::size_t to = seen < raw.size() ? seen + 1 : raw.size();  // the separator ends its entry
        toks.clear();
        contextPrepareInto(ctx, keys, src, std::span<const PosToken>(raw).first(to), true, toks);
        // The feed may have delivered tokens beyond the separator. They stay in raw for the next
        // round and have not been searched yet, hence the reset of seen.
        raw.erase(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(to));
        seen = 0;
        for (const auto& entry : splitPredsWithSideConds(toks)) {
            if (auto failure = failureEntry(entry)) {
                // A failing entry becomes an error predicate under the text of its first token, so
                // the entries after it are still read.
                laws.emplace_back(entry.first[0].tok.text, Law{Pred::Perror{*failure}, SideCond::SCtrue{}});
                continue;
            }
            LawEntryTrees trees = parsePredSideCondPair(secSource, syn, entry);
            auto p = tep2pred(ths, BoundNames(), trees.pred);
            // A failed conversion also becomes an error predicate, and the law keeps its name and
            // place.
            Pred pred = convFailed(p) ? Pred(Pred::Perror{convMsg(p)}) : convVal(p);
            Law law = conditionLaw(ths, Law{pred, getSCs(trees.scs)});
            // Types are added to the predicate that conditionLaw gave back, not to the one it was
            // given.
            law.first = addUType(env, law.first);
            laws.emplace_back(trees.name.as<TEP::TEPname>().name, law);
        }
    }
    LawSections one;
    LawSections& into = gathered ? *gathered : one;
    if (conjectures) into.addConjectures(laws);
    else into.addLaws(std::move(laws));
    if (!gathered) th = one.enter(std::move(th));
    return ContextTheory{ctx, th};
}

}  // namespace

// Each section stays a separate block, because enter reverses the order of sections but not the
// order within one.
void LawSections::addLaws(std::vector<NamedLaw> sectionLaws) { laws_.push_back(std::move(sectionLaws)); }

void LawSections::addConjectures(const std::vector<NamedLaw>& entries) {
    // Within a section the last of one name is kept, and an earlier
    // section's entry is kept over a later one's: lbuild keeps the first.
    conjectures_.insert(conjectures_.end(), entries.rbegin(), entries.rend());
}

// The gathered lists are not emptied, so entering them twice into the same theory would list its
// laws twice.
Theory LawSections::enter(Theory th) const {
    if (!conjectures_.empty()) th.conjectures = tmerge(lbuild(TrieEntries<Law>(conjectures_)), th.conjectures);
    if (!laws_.empty()) {
        // Each section's laws go in front of those read before.
        std::vector<NamedLaw> all;
        std::size_t n = th.laws.size();
        for (const auto& s : laws_) n += s.size();
        all.reserve(n);
        // Sections [a, b] and then [c], entered into a theory with law z, give [c, a, b, z].
        for (auto s = laws_.rbegin(); s != laws_.rend(); ++s) all.insert(all.end(), s->begin(), s->end());
        for (const NamedLaw& l : th.laws) all.push_back(l);
        th.laws = LawTable(std::move(all));
    }
    return th;
}

Conv<ContextTheory> parseSection(const std::string& source, const ParseCtxt& ctx, const Theory& theory,
                                 const Section& section) {
    return parseSection(source, ctx, theory, section.first, section.second);
}

// Streams law and conjecture sections straight from the feed. For other keys it collects all
// tokens first, uses expected only to reserve room, and ignores gathered.
Conv<ContextTheory> parseSectionFed(const std::string& source, const ParseCtxt& ctx, const Theory& theory,
                                    const std::string& key, const TokenFeed& feed, std::size_t expected,
                                    LawSections* gathered) {
    if (key == keyCONJECTURES || key == keyLAWS)
        return lawSection(source + "#" + key, ctx, theory, feed, key == keyCONJECTURES, gathered);
    PosTokens raw;
    raw.reserve(expected);
    // The feed appends to raw itself, so the loop needs no body.
    while (feed(raw)) {
    }
    return parseSection(source, ctx, theory, key, raw);
}

Conv<ContextTheory> parseSection(const std::string& source, const ParseCtxt& ctx, const Theory& theory,
                                 const std::string& key, std::span<const PosToken> raw) {
    const std::string secSource = source + "#" + key;
    Theory th = theory;
    if (key == keyPRECEDENCES) {
        // checkPrecs has no case for white space or end tokens and would report them as invalid
        // operators.
        const PosTokens toks = chopLastEOF(removeWhite(raw));
        const std::vector<PrecEntry> decls = checkPrecs(toks);
        const PrecTable table = lbuild(TrieEntries<Precs>(decls));
        th.precs = tmerge(table, th.precs);
        ParseCtxt c = ctx;
        // The same table goes to the theory, which keeps it, and to the context, which later
        // sections are parsed with.
        c.precTable = tmerge(table, ctx.precTable);
        return ContextTheory{c, th};
    }
    if (key == keyLANGUAGE) {
        const PosTokens toks = removeWhite(contextClassify(ctx, secSource, raw));
        auto table = parseWhole<DefTable<LangSpec>>(toks, secSource, dlang);
        if (convFailed(table)) return fail<ContextTheory>(convMsg(table));
        std::vector<std::pair<std::string, LangSpec>> list;
        for (const auto& e : convVal(table)) list.emplace_back(e.key, e.value);
        th.lang = tmerge(th.lang, lbuild(TrieEntries<LangSpec>(list)));
        th.precs = precDownDate(th.precs, list);
        ParseCtxt c = ctx;
        // The context's precedences get the same treatment as the theory's, so the two stay in
        // step.
        c.precTable = precDownDate(ctx.precTable, list);
        c.langTable = lptmerge(ctx.langTable, langList2LPTree(List<std::pair<std::string, LangSpec>>(list)));
        return ContextTheory{c, th};
    }
    if (key == keyTYPEDEF) {
        // Every symbol run is split here, keys included, unlike the OBSVAR and TYPES sections,
        // which go through splitKeepingKeys.
        PosTokens toks = symbolSplit(typeKeySyms(), raw);
        contextClassifyInPlace(typeContext(), secSource, toks);
        return typeTable(secSource, ctx, th, toks, dtypdef, &Theory::typedefs);
    }
    const List<Theory> ths = conversionTheories(th, ctx);
    if (key == keyCONSTDEF || key == keyEXPRDEF || key == keyPREDDEF) {
        auto parser = key == keyCONSTDEF ? dconst : key == keyEXPRDEF ? dexpr : dpred;
        auto table = termTable(secSource, ctx, raw, parser);
        if (convFailed(table)) return fail<ContextTheory>(convMsg(table));
        if (key == keyPREDDEF) {
            auto conv = t2ps(ths, convVal(table));
            if (convFailed(conv)) return fail<ContextTheory>(convMsg(conv));
            const List<Trie<Type>> env = typeEnv(ths);
            std::vector<std::pair<std::string, Pred>> checked;
            // Walked backwards so that lbuild, which keeps the first of a repeated name, keeps the
            // one that came last in the converted list. Expressions are reversed likewise;
            // constants are passed as they come.
            for (auto it = convVal(conv).rbegin(); it != convVal(conv).rend(); ++it)
                checked.emplace_back(it->first, addUType(env, it->second));
            th.preds = keepExisting(checked, th.preds);
            return ContextTheory{ctx, th};
        }
        auto conv = t2es(ths, convVal(table));
        if (convFailed(conv)) return fail<ContextTheory>(convMsg(conv));
        if (key == keyCONSTDEF) {
            th.consts = keepExisting(convVal(conv), th.consts);
            return ContextTheory{ctx, th};
        }
        const List<Trie<Type>> env = typeEnv(ths);
        for (const auto& [name, e] : convVal(conv)) {
            // One ill-typed expression fails the whole section with its first error. The check
            // runs before anything is stored, so no part of the table is entered.
            const List<std::string> errs = errsInType(itype(env, e).type);
            // The type error quotes the entry's names and types: cut, as input is.
            if (!errs.empty())
                return fail<ContextTheory>(
                    renderCheckFailure("Expr '" + shownToken(name) + "' has errors : " + shownToken(errs[0])));
        }
        std::vector<std::pair<std::string, Expr>> rev(convVal(conv).rbegin(), convVal(conv).rend());
        th.exprs = keepExisting(rev, th.exprs);
        return ContextTheory{ctx, th};
    }
    if (key == keyOBSVAR || key == keyTYPES) {
        PosTokens toks = splitKeepingKeys(typeContext(), raw);
        contextClassifyInPlace(typeContext(), secSource, toks);
        if (key == keyOBSVAR) return typeTable(secSource, ctx, th, toks, dobs, &Theory::obs);
        return typeTable(secSource, ctx, th, toks, dtypes, &Theory::types);
    }
    if (key == keyCONJECTURES || key == keyLAWS) {
        // The tokens handed out up to and including each separator.
        std::size_t from = 0;
        // For tokens a, separator, b the first call hands out two tokens, the second hands out b,
        // and the third returns false. A call that returns true has added at least one token, so
        // the reader always moves on.
        const TokenFeed feed = [&](PosTokens& out) {
            if (from == raw.size()) return false;
            std::size_t to = from;
            while (to < raw.size() && raw[to].tok.kind != TokKind::TSep) ++to;
            if (to < raw.size()) ++to;
            out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(from),
                       raw.begin() + static_cast<std::ptrdiff_t>(to));
            from = to;
            return true;
        };
        return lawSection(secSource, ctx, th, feed, key == keyCONJECTURES, nullptr);
    }
    // A key that matches no case is no error: context and theory come back unchanged.
    return ContextTheory{ctx, th};
}

}  // namespace pel
