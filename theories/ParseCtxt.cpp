/*
 * Builds the tables that classify tokens for a given list of theories, and applies them to scanned
 * text. buildParseContext merges the precedences and constructs of the theories and derives
 * keyword, key-symbol and operator tables from them. Tokens then pass through two steps, splitting
 * of symbol runs and lookup of each text; splitting must come first because lookup matches whole
 * tokens. contextPrepareInto does both in one pass. The fixed vocabularies are function-local
 * statics, built at first use and shared from then on. The rest are helpers for names, types and
 * error texts.
 */
#include "theories/ParseCtxt.h"

#include <memory>

#include "engine/Types.h"
#include "syntax/LangSyntax.h"
#include "syntax/PrecClass.h"
#include "syntax/Lexicon.h"
#include "syntax/Scanner.h"

namespace pel {

namespace {

// Merges from left to right, and a later table wins where two hold the same key, so the order of
// the arguments is a ranking.
template <class V>
Trie<V> mergeAll(std::initializer_list<Trie<V>> ts) {
    Trie<V> r;
    for (const Trie<V>& t : ts) r = tmerge(r, t);
    return r;
}

// Splitting needs to know just which symbols exist, so the precedences are dropped and the keys
// kept.
Trie<Unit> keySet(const Trie<Precs>& t) {
    Trie<Unit> r;
    for (const std::string& k : trieDom(t)) r = tupdate(k, Unit{}, r);
    return r;
}

}  // namespace

const List<std::string>& sec_keywords() {
    static const List<std::string> l{std::string(keySYNTAXFROM), std::string(keyENDSYNTAX),
                                     std::string(keyOBSVAR),     std::string(keyLANGUAGE),
                                     std::string(keyPRECEDENCES), std::string(keyTYPEDEF),
                                     std::string(keyCONSTDEF),   std::string(keyEXPRDEF),
                                     std::string(keyPREDDEF),    std::string(keyTYPES),
                                     std::string(keyCONJECTURES), std::string(keyTHEOREMS),
                                     std::string(keyLAWS),       std::string(keyEND)};
    return l;
}
const List<std::string>& sec_keysymbols() {
    static const List<std::string> l{std::string(ksymDEFEQ), std::string(ksymIS), std::string(ksymSCSEP)};
    return l;
}
const Trie<Unit>& secKeysymbols() {
    static const Trie<Unit> t = sbuild(sec_keysymbols());
    return t;
}

// Each word maps to a token carrying that same word, so a lookup changes the kind of a token and
// leaves its text as it was.
TokTable mkTokTable(TokKind kind, const List<std::string>& words) {
    std::vector<TrieEntry<TextToken>> v;
    for (const std::string& w : words) v.emplace_back(w, TextToken{kind, w});
    return lbuild(TrieEntries<TextToken>(std::move(v)));
}

const TokTable& synNameToks() {
    static const TokTable t;
    return t;
}
const TokTable& synSymToks() {
    static const TokTable t = mkTokTable(TokKind::TKSym, List<std::string>{std::string(ksymIS)});
    return t;
}
const TokTable& teNameToks() {
    static const TokTable t = mkTokTable(TokKind::TKey, te_keywords());
    return t;
}
const TokTable& teSymToks() {
    static const TokTable t = mkTokTable(TokKind::TKSym, te_keysymbols());
    return t;
}
const TokTable& peNameToks() {
    static const TokTable t = mkTokTable(TokKind::TKey, pe_keywords());
    return t;
}
const TokTable& peSymToks() {
    // The symbols that count as names come last, so they stay names even if a table before them
    // lists the same text.
    static const TokTable t = mergeAll({mkTokTable(TokKind::TKSym, pe_keysymbols()),
                                        mkTokTable(TokKind::TKSym, pe_brackets()),
                                        mkTokTable(TokKind::TName, pe_symasnames())});
    return t;
}
const TokTable& docNameToks() {
    static const TokTable t = tmerge(peNameToks(), mkTokTable(TokKind::TKey, sec_keywords()));
    return t;
}
const TokTable& docSymToks() {
    static const TokTable t = tmerge(peSymToks(), mkTokTable(TokKind::TKSym, sec_keysymbols()));
    return t;
}
const Trie<Unit>& docKeySyms() {
    static const Trie<Unit> t = tmerge(secKeysymbols(), peKeysymbols());
    return t;
}
const Trie<Unit>& typeKeySyms() {
    static const Trie<Unit> t = tmerge(teKeysymbols(), secKeysymbols());
    return t;
}

// A text without an entry is an ordinary name. classify reaches the same result without building a
// token, by leaving a TName it cannot find as it is.
TextToken ParseCtxt::nameMap(const std::string& text) const {
    if (auto t = tlookup(nameTable, text)) return *t;
    return TextToken{TokKind::TName, text};
}
TextToken ParseCtxt::symMap(const std::string& text) const {
    if (auto t = tlookup(symTable, text)) return *t;
    return TextToken{TokKind::TSym, text};
}

// Existing entries win over the 130 given here: for "V := E" the operator ":=" is entered at 130
// if the table lacks it, and keeps its own precedence if a theory declared one.
PrecTable precDownDate(const PrecTable& table, const std::vector<std::pair<std::string, LangSpec>>& constructs) {
    PrecTable r = table;
    for (const auto& [name, spec] : constructs) {
        if (!isBinSpec(spec)) continue;
        std::string op = "?????";
        // The first fixed token is taken as the operator and later ones are ignored; the
        // placeholder stays when the construct has no fixed token.
        for (const SynSpec& s : spec.syn)
            if (const auto* t = s.get<SynSpec::SSTok>()) {
                op = t->tok;
                break;
            }
        r = tdowndate(op, Precs{130, Assoc::AssocNone}, r);
    }
    return r;
}

ParseCtxt buildParseContext(const TokTable& names, const TokTable& syms, const List<Theory>& theories) {
    PrecTable precs;
    Trie<LangSpec> langs;
    for (const Theory& t : theories) {
        precs = tmerge(precs, t.precs);
        langs = tmerge(langs, t.lang);
    }
    // The operators of binary constructs ("V := E") are read as infix
    // operators, at 130 unless a theory gives them a precedence.
    std::vector<std::pair<std::string, LangSpec>> constructs;
    for (const auto& e : flattenTrie(langs)) constructs.push_back(e);
    // Must run before the operator table is built below, so that the operators of binary
    // constructs are listed there too.
    precs = precDownDate(precs, constructs);
    LPTree tree = langTable2LPTree(langs);
    auto [keywords, keysyms] = languageKeys(tree);
    TokTable ops;
    // The operators go into both tables because one spelt with letters arrives as a name and one
    // spelt with signs as a symbol; either way the lookup yields TSym.
    for (const std::string& op : trieDom(precs)) ops = tupdate(op, TextToken{TokKind::TSym, op}, ops);
    ParseCtxt c;
    c.precTable = precs;
    c.langTable = tree;
    // The operators are merged last, so a word that is both a construct keyword and an operator is
    // classified as an operator.
    c.nameTable = mergeAll({names, mkTokTable(TokKind::TKey, keywords), ops});
    c.symTable = mergeAll({syms, mkTokTable(TokKind::TKSym, keysyms), ops});
    c.theoryCtxt = theories;
    return c;
}

PrecTable readingPrecs(const PrecTable& table) {
    // Built once, since it depends on fixed names alone; the merge with the caller's table is done
    // on each call.
    static const PrecTable builtIns = [] {
        PrecTable t;
        for (const std::string* op : {&equalName, &compName, &andName, &orName, &ndcName, &rbyName, &impName,
                                      &equivName})
            t = tupdate(*op, Precs{opPrec(1, *op), Assoc::AssocNone}, t);
        return t;
    }();
    return tmerge(builtIns, table);
}

namespace {

// The symbols that open the printed abstractions split off whole, so that
// "!\\" stays one symbol where an operator "\\" is known; they stay plain
// symbols for the grammar.
const Trie<Unit>& abstractionSyms() {
    static const Trie<Unit> t = sbuild(List<std::string>{std::string(symEABS), std::string(symPABS)});
    return t;
}

}  // namespace

// Collects the set anew on each call from the current langTable and precTable. A set kept for
// several contextPrepare calls must be recomputed once either of those tables changes.
Trie<Unit> contextKeySyms(const ParseCtxt& ctx) {
    auto [keywords, keysyms] = languageKeys(ctx.langTable);
    (void)keywords;
    return mergeAll({docKeySyms(), abstractionSyms(), sbuild(keysyms), keySet(ctx.precTable)});
}

PosTokens contextScan(const ParseCtxt& ctx, std::span<const PosToken> ts) {
    return symbolSplit(contextKeySyms(ctx), ts);
}

namespace {

// The class of one token, in place: only a text the tables hold changes it.
void classify(const ParseCtxt& ctx, const std::shared_ptr<const std::string>& src, PosToken& t) {
    // The source is stamped on every token, including white space and other kinds that the lookups
    // below pass over.
    t.pos.source = src;
    if (t.tok.kind == TokKind::TName) {
        if (const TextToken* k = tfind(ctx.nameTable, t.tok.text)) t.tok = *k;
    } else if (t.tok.kind == TokKind::TSym) {
        if (const TextToken* k = tfind(ctx.symTable, t.tok.text)) t.tok = *k;
    }
}

}  // namespace

PosTokens contextClassify(const ParseCtxt& ctx, const std::string& source, std::span<const PosToken> ts) {
    PosTokens out(ts.begin(), ts.end());
    contextClassifyInPlace(ctx, source, out);
    return out;
}

void contextClassifyInPlace(const ParseCtxt& ctx, const std::string& source, PosTokens& ts) {
    // One copy of the name is shared by all the tokens, each of which keeps it alive.
    auto src = std::make_shared<const std::string>(source);
    for (PosToken& t : ts) classify(ctx, src, t);
}

PosTokens contextPrepare(const ParseCtxt& ctx, const Trie<Unit>& keys, const std::string& source,
                         std::span<const PosToken> ts, bool dropWhite) {
    PosTokens out;
    out.reserve(ts.size());
    contextPrepareInto(ctx, keys, std::make_shared<const std::string>(source), ts, dropWhite, out);
    return out;
}

// Appends to out without clearing it, so several pieces of text can be gathered in one vector. The
// result for each piece depends on keys matching the tables of ctx.
void contextPrepareInto(const ParseCtxt& ctx, const Trie<Unit>& keys, const std::shared_ptr<const std::string>& src,
                        std::span<const PosToken> ts, bool dropWhite, PosTokens& out) {
    for (const PosToken& t : ts) {
        if (dropWhite && t.tok.kind == TokKind::TWht) continue;
        // A symbol run that is itself a key symbol is its own longest match.
        if (t.tok.kind != TokKind::TSym || tfind(keys, t.tok.text)) {
            out.push_back(t);
            // The input is read-only, so the copy already placed in out is the one classified.
            classify(ctx, src, out.back());
            continue;
        }
        // The pieces are classified one by one after the split, since a run made of two key
        // symbols would match neither entry as a whole.
        for (PosToken& u : symSplit(keys, t)) {
            out.push_back(std::move(u));
            classify(ctx, src, out.back());
        }
    }
}

std::optional<SynClass> blookup(const Theory& t, const std::string& n) {
    // The order of the tests settles a name found in several tables: one that is both a constant
    // and a predicate counts as SynValu. Observations, precedences, constants and types all lead
    // to that same class.
    if (tfind(t.obs, n) || tfind(t.precs, n) || tfind(t.consts, n) || tfind(t.types, n)) return SynClass::SynValu;
    if (tfind(t.typedefs, n)) return SynClass::SynType;
    if (tfind(t.exprs, n)) return SynClass::SynExpr;
    if (tfind(t.preds, n)) return SynClass::SynPred;
    return std::nullopt;
}

// The variables of q go in front, so a search from the front meets the innermost binding of a name
// before an outer one.
BoundNames qcat(const QVars& q, const BoundNames& bound) {
    std::vector<std::pair<std::string, SynClass>> v;
    for (const std::string& n : q.vars) v.emplace_back(n, SynClass::SynValu);
    for (const auto& b : bound) v.push_back(b);
    return BoundNames(std::move(v));
}

// The argument type has to be equivalent to the domain, not identical. A mismatch raises nothing:
// it yields a Terror type holding both types, which callers receive as an ordinary result.
Type tapp(const Type& t1, const Type& t2) {
    if (const auto* f = t1.get<Type::Tfun>(); f && tlequiv(f->dom, t2)) return f->rng;
    return Type::Terror{"ill-typed application ", Type::Tprod{List<Type>{t1, t2}}};
}

// Two observations collapse into one when the first is a plain variable; every other pairing stays
// a Papp. The types are not tested before collapsing, so an ill-typed pair gives an Obs whose type
// is Terror.
Pred apply2p(const Pred& p, const Pred& q) {
    const auto* o1 = p.get<Pred::Obs>();
    const auto* o2 = q.get<Pred::Obs>();
    if (o1 && o2) {
        if (const auto* v = o1->e.get<Expr::Var>()) return Pred::Obs{tapp(o1->ty, o2->ty), Expr::App{v->name, o2->e}};
    }
    return Pred::Papp{p, q};
}

// An empty list means no condition, hence SCtrue, and a single condition is returned without an
// SCAnd around it.
SideCond mkSC(const List<SideCond>& scs) {
    if (scs.empty()) return SideCond::SCtrue{};
    if (scs.size() == 1) return scs[0];
    return SideCond::SCAnd{scs};
}

namespace {
std::string showLineCol(const SourcePos& p) {
    std::string pos = "(line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ")";
    if (p.sourceName().empty()) return pos;
    return "\"" + p.sourceName() + "\" " + pos;
}
}  // namespace

std::string renderParseError(const ReadError& e) {
    std::string out = showLineCol(e.pos) + ":";
    // The end-of-input flag takes precedence over any text stored in unexpected.
    if (e.hasUnexpected) out += "\nunexpected " + (e.unexpectedEnd ? std::string("end of input") : e.unexpected);
    if (!e.expected.empty()) {
        out += "\nexpecting ";
        for (std::size_t k = 0; k < e.expected.size(); ++k) {
            // The last item is joined with "or" and the earlier ones with commas: a, b, c reads
            // "a, b or c", and two items read "a or b".
            if (k > 0) out += k + 1 == e.expected.size() ? " or " : ", ";
            out += e.expected[k];
        }
    }
    for (const std::string& m : e.messages) out += "\n" + m;
    return out;
}

std::string renderCheckFailure(const std::string& message) {
    SourcePos p;
    p.line = 0;
    p.column = 0;
    return showLineCol(p) + ":\n" + message;
}

}  // namespace pel
