/*
 * Turns typed text into expressions, predicates, types and laws, and converts parsed definition
 * tables and side conditions. A reader builds a parse context, tokenises and classifies the text,
 * parses it to a TEP and hands that to a tep2 converter; the stage that fails supplies the
 * message. Expressions, predicates and laws share prepare and runWhole, while types take a shorter
 * path that uses no theories. Predicates and laws then get a typing pass, which needs a converted
 * predicate and so comes last.
 */
#include "theories/TextParsers.h"

#include "engine/Types.h"
#include "syntax/Infix.h"
#include "syntax/LangSyntax.h"
#include "syntax/Lexicon.h"
#include "syntax/Print.h"
#include "syntax/Scanner.h"

namespace pel {

namespace {

// The side is chosen by index, not by type, so this still works where T is std::string and both
// sides hold the same type.
template <class T>
Conv<T> fail(std::string m) { return Conv<T>(std::in_place_index<0>, std::move(m)); }

// The parser reads toks through a span, so a Prepared must stay alive and unchanged while runWhole
// works on it.
struct Prepared {
    PosTokens toks;
    SyntaxCtxt syn;
};

// Scan, split, drop white space, take the fixity declarations out,
// classify; the precedences are the context's under the declarations.
Prepared prepare(const ParseCtxt& ctx, const std::string& source, std::string_view text, const LPTree& lang) {
    const PosTokens scanned = scanner(source, text);
    // contextScan gets the tokens with their white space still in place; checkInfix gets them
    // without it.
    const PosTokens white = removeWhite(contextScan(ctx, scanned));
    auto [declared, rest] = checkInfix(white);
    // The precedences are fixed before parsing begins, since the parser receives them as a
    // finished table. Only rest is classified, so the declarations taken out by checkInfix never
    // reach the parser.
    const PrecTable precs = readingPrecs(tmerge(ctx.precTable, lbuild(declared)));
    return Prepared{contextClassify(ctx, source, rest), SyntaxCtxt(precs, lang)};
}

// The failure of a reading: a nesting refusal alone where one stopped it,
// as the other readers give it.
template <class R>
std::string failure(const R& r) {
    return renderParseError(r.refusal ? *r.refusal : r.error);
}

// Accepts the parser's value only when no token is left after it. The inner lambda spells out its
// return type because it returns both nullopt and r, from which no single type could be deduced.
template <class P>
auto runWhole(const Prepared& p, const std::string& source, P&& parser) {
    return runParser<PosToken>(std::span<const PosToken>(p.toks), startPos(source),
                               [&](TokenState& st) -> decltype(parser(st)) {
                                   auto r = parser(st);
                                   if (!r || !endOfInput(st)) return std::nullopt;
                                   return r;
                               });
}

}  // namespace

// The tables stay separate, one for each theory, so entry k belongs to theory k even when its
// table is empty.
List<Trie<Type>> typeEnv(const List<Theory>& ths) {
    std::vector<Trie<Type>> v;
    for (const Theory& t : ths) v.push_back(t.types);
    return List<Trie<Type>>(std::move(v));
}

Conv<Expr> exprTextParser(const List<Theory>& ths, const std::string& source, std::string_view text) {
    const ParseCtxt ctx = buildParseContext(peNameToks(), peSymToks(), ths);
    // The language table is empty here, so the parser gets none of the theories' language
    // constructs; predTextParser and lawTextParser pass ctx.langTable instead.
    const Prepared p = prepare(ctx, source, text, LPTree(LPTree::LPNil{}));
    auto r = runWhole(p, source, [&](TokenState& st) { return parseTEP(st, p.syn); });
    if (!r.ok()) return fail<Expr>(failure(r));
    return tep2expr(ths, BoundNames(), *r.value);
}

Conv<Pred> predTextParser(const List<Theory>& ths, const std::string& source, std::string_view text) {
    const ParseCtxt ctx = buildParseContext(docNameToks(), docSymToks(), ths);
    const Prepared p = prepare(ctx, source, text, ctx.langTable);
    auto r = runWhole(p, source, [&](TokenState& st) { return parseTEP(st, p.syn); });
    if (!r.ok()) return fail<Pred>(failure(r));
    auto pr = tep2pred(ths, BoundNames(), *r.value);
    if (convFailed(pr)) return pr;
    // The type tables go in unmerged, in theory order. An expression from exprTextParser is
    // returned without this pass.
    return addUType(typeEnv(ths), convVal(pr));
}

// The theories argument is ignored: the context and the conversion both get an empty list, so a
// theory cannot change how a type reads.
Conv<Type> typeTextParser(const List<Theory>&, const std::string& source, std::string_view text) {
    const ParseCtxt ctx = buildParseContext(teNameToks(), teSymToks(), List<Theory>());
    // Splitting uses the type symbols in place of contextScan, and checkInfix is not called, so a
    // fixity declaration has no special meaning in a type.
    const PosTokens toks =
        contextClassify(ctx, source, removeWhite(symbolSplit(typeKeySyms(), scanner(source, text))));
    auto r = runParser<PosToken>(std::span<const PosToken>(toks), startPos(source),
                                 [](TokenState& st) -> std::optional<TEP> {
                                     auto t = tepType(st);
                                     if (!t || !endOfInput(st)) return std::nullopt;
                                     return t;
                                 });
    if (!r.ok()) return fail<Type>(failure(r));
    return tep2type(List<Theory>(), *r.value);
}

Conv<Law> lawTextParser(const List<Theory>& ths, const std::string& source, std::string_view text) {
    const ParseCtxt ctx = buildParseContext(docNameToks(), docSymToks(), ths);
    const Prepared p = prepare(ctx, source, text, ctx.langTable);
    auto r = runWhole(p, source, [&](TokenState& st) { return lawParser(st, p.syn); });
    if (!r.ok()) return fail<Law>(failure(r));
    auto pr = tep2pred(ths, BoundNames(), r.value->first);
    // A failed Conv<Pred> is not a Conv<Law>, so the message is moved to a new failure;
    // predTextParser can return its own as it stands.
    if (convFailed(pr)) return fail<Law>(convMsg(pr));
    return Law{addUType(typeEnv(ths), convVal(pr)), getSCs(r.value->second)};
}

// ---- Side conditions ------------------------------------------------------------------------

Names teps2vs(const TEPs& ts) {
    // Items that are not plain names are passed over without a message, so the result can be
    // shorter than ts.
    std::vector<std::string> out;
    for (const TEP& t : ts)
        if (const auto* n = t.get<TEP::TEPname>()) out.push_back(n->name);
    return Names(std::move(out));
}

// Reads a product whose first item is a tag name and whose second names the metavariable. Ex.:
// items [np, P, [x, y]] give SCnotFreeIn{PredM, {x, y}, "P"}. A tree of another shape, or with
// another tag, gives SCtrue, which getSCs drops.
SideCond getSC(const TEP& t) {
    const auto* p = t.get<TEP::TEPprod>();
    if (!p || p->items.empty()) return SideCond::SCtrue{};
    const auto* tag = p->items[0].get<TEP::TEPname>();
    if (!tag) return SideCond::SCtrue{};
    const auto& it = p->items;
    // mv stays null when the second item is absent or not a name; both size checks below also test
    // it before it is used.
    const auto* mv = it.size() >= 2 ? it[1].get<TEP::TEPname>() : nullptr;
    const std::string& g = tag->name;
    if (g == "be" || g == "bp") {
        // These two tags take no variables, so exactly two items are required; the other tags need
        // a third, a sequence.
        if (it.size() != 2 || !mv) return SideCond::SCtrue{};
        return SideCond::SCisCond{g == "be" ? MType::ExprM : MType::PredM, mv->name};
    }
    if (it.size() != 3 || !mv) return SideCond::SCtrue{};
    const auto* vs = it[2].get<TEP::TEPseq>();
    if (!vs) return SideCond::SCtrue{};
    const Names vars = teps2vs(vs->items);
    if (g == "ce") return SideCond::SCcoverTheFreeOf{MType::ExprM, vars, mv->name};
    if (g == "cp") return SideCond::SCcoverTheFreeOf{MType::PredM, vars, mv->name};
    if (g == "fe") return SideCond::SCareTheFreeOf{MType::ExprM, vars, mv->name};
    if (g == "fp") return SideCond::SCareTheFreeOf{MType::PredM, vars, mv->name};
    if (g == "ne") return SideCond::SCnotFreeIn{MType::ExprM, vars, mv->name};
    if (g == "np") return SideCond::SCnotFreeIn{MType::PredM, vars, mv->name};
    return SideCond::SCtrue{};
}

SideCond getSCs(const std::vector<TEP>& ts) {
    std::vector<SideCond> acc;  // newest first
    for (const TEP& t : ts) {
        SideCond sc = getSC(t);
        if (sc.kind() == SideCond::kSCtrue) continue;
        // Inserting at the front reverses the order: conditions A, B, C end as [C, B, A]. When
        // none is kept, mkSC gets an empty list.
        acc.insert(acc.begin(), sc);
    }
    return mkSC(List<SideCond>(std::move(acc)));
}

// ---- Definition tables ------------------------------------------------------------------------

namespace {

// Packs a conversion message as a ReadError so that it is rendered with its position, just like a
// syntax error.
std::string entryFailure(const SourcePos& pos, const std::string& name, const std::string& msg) {
    ReadError e;
    e.pos = pos;
    e.messages.push_back("Definition '" + shownToken(name) + "' : " + msg);
    return renderParseError(e);
}

// Applies f to the bodies in turn and stops at the first failure, giving up the entries already
// converted, so a caller gets the whole table or one message.
template <class T, class F>
Conv<std::vector<std::pair<std::string, T>>> convertTable(const DefTable<TEP>& table, F&& f) {
    std::vector<std::pair<std::string, T>> out;
    out.reserve(table.size());
    for (const auto& e : table) {
        Conv<T> v = f(e.value);
        if (convFailed(v))
            return Conv<std::vector<std::pair<std::string, T>>>(std::in_place_index<0>,
                                                                 entryFailure(e.pos, e.key, convMsg(v)));
        out.emplace_back(e.key, convVal(v));
    }
    return out;
}

}  // namespace

Conv<std::vector<std::pair<std::string, Type>>> t2ty(const List<Theory>& ths, const DefTable<TEP>& table) {
    return convertTable<Type>(table, [&](const TEP& t) { return tep2type(ths, t); });
}
Conv<std::vector<std::pair<std::string, Pred>>> t2ps(const List<Theory>& ths, const DefTable<TEP>& table) {
    return convertTable<Pred>(table, [&](const TEP& t) { return tep2pred(ths, BoundNames(), t); });
}
Conv<std::vector<std::pair<std::string, Expr>>> t2es(const List<Theory>& ths, const DefTable<TEP>& table) {
    return convertTable<Expr>(table, [&](const TEP& t) -> Conv<Expr> {
        // The body is read as a predicate first and then must be an observation, whose expression
        // is taken out. Ex.: with no theory knowing the names, "x" gives Obs (Var "x") and passes,
        // while "P" gives Pvar "P" and is refused.
        auto p = tep2pred(ths, BoundNames(), t);
        if (convFailed(p)) return fail<Expr>(convMsg(p));
        if (const auto* o = convVal(p).get<Pred::Obs>()) return o->e;
        return fail<Expr>("not an expression: " + shownToken(predText(convVal(p))));
    });
}

}  // namespace pel
