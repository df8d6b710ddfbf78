/*
 * Reads a whole theory document: the text is parsed into paragraphs, each paragraph adds an entry
 * to a PCP or sets its name and number, and the finished PCP is turned into a Theory. Each step
 * returns a new PCP and leaves its input alone. Applications of known predicates, first read as
 * observations, are rewritten as predicate applications once all paragraphs are in. A second entry
 * point stops after parsing and lists paragraphs and tokens for debugging.
 */
#include <optional>

#include "core/LargeStack.h"
#include "core/Tables.h"
#include "latex/ConForm.h"
#include "latex/read/FromZ.h"
#include "latex/read/FromZPredNames.h"
#include "latex/read/LaTeXParse.h"
#include "latex/TextLiteral.h"
#include "latex/read/ZHelpers.h"
#include "latex/read/ZMessages.h"
#include "syntax/Print.h"
#include "theories/Citations.h"
#include "theories/QualNames.h"

namespace pel {

namespace {

// An unsupported paragraph leaves an unnamed error predicate in the result, so reading goes on
// with the next one.
PCP errorEntry(const PCP& pcp, const ZPara& para) {
    return addPreds(pcp, {"", Pred::Defd{Type::Tarb{}, Expr::Eerror{"fromZPara: can't handle (" + showZPara(para) + ")"}}});
}

PCP theoryId(PCP pcp, const std::string& s) {
    // Splits at the first closing brace: for {Name}{12} the head is {Name, which loses its brace,
    // and the rest is }{12}, whose digits give 12. With no closing brace the whole text is the
    // name and the number is 0.
    const std::size_t close = s.find('}');
    const std::string head = close == std::string::npos ? s : s.substr(0, close);
    const std::string rest = close == std::string::npos ? std::string() : s.substr(close);
    std::string name;
    for (char c : head)
        if (c != '{') name += c;
    // Digits beyond 32 bits never reach here: the grammar refuses them.
    std::int64_t n = 0;
    for (char c : rest)
        if (c >= '0' && c <= '9') n = (n * 10 + (c - '0')) & 0xFFFFFFFFLL;
    // The cast through uint32 keeps the bit pattern, so numbers from 2147483648 up become
    // negative; 4294967295 gives -1.
    return addSeqNo(addName(std::move(pcp), name), static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
}

// The predicate an argument of a known predicate stands for.
Pred argumentPred(const Contexttables& ctx, const Expr& a) {
    if (a.get<Expr::T>()) return Pred::TRUE{};
    if (a.get<Expr::F>()) return Pred::FALSE{};
    if (const auto* v = a.get<Expr::Var>()) {
        // These names are tested before the type table, so even a typed variable called True or
        // False becomes the constant.
        if (v->name == "False") return Pred::FALSE{};
        if (v->name == "True") return Pred::TRUE{};
        if (std::optional<Type> t = tslookup(ctx.typetable, v->name)) return Pred::Obs{*t, a};
        return Pred::Pvar{v->name};
    }
    // Going back through obsToPred unfolds nested applications: with P and Q known and x untyped,
    // P (Q x) gives Papp P (Papp Q (Pvar x)).
    if (a.get<Expr::App>()) return obsToPred(ctx, a);
    return Pred::Obs{Type::Tarb{}, a};
}

template <class V>
Trie<V> tableOf(const Entries<V>& entries) {
    return lbuild<V>(TrieEntries<V>(entries.begin(), entries.end()));
}

std::string errorTuples(const List<ParseError>& es) {
    std::string s;
    for (const ParseError& e : es)
        s += "(" + std::to_string(e.line) + "," + std::to_string(e.column) + "," + textLiteral(e.message) + ")";
    return s;
}

std::vector<std::string> tokenLines(const Contexttables& ctx, std::string_view text) {
    std::vector<std::string> out;
    // Lexes the text afresh, independently of the parser, so tokens can be listed even when
    // parsing failed.
    for (const LexTok& t : zlex(ctx.ltxtable.ltx2sym, lexstate0(), text)) out.push_back(showToken(t));
    return out;
}

}  // namespace

PCP fromZPara(const TransCtx& ctx, const PCP& pcp, const ZPara& para) {
    switch (para.kind()) {
        case ZPara::kZGivenSetDecl:
        case ZPara::kZSchemaDef: return errorEntry(pcp, para);
        case ZPara::kZAbbreviation: {
            const auto& x = para.as<ZPara::ZAbbreviation>();
            return addExprs(pcp, {show_zvar(x.name), fromZExpr(ctx, x.def)});
        }
        case ZPara::kZFreeTypeDef: return errorEntry(pcp, para);
        case ZPara::kZPredicate: return addPreds(pcp, {"", fromZPred(ctx, para.as<ZPara::ZPredicate>().pred)});
        case ZPara::kZAxDef:
        case ZPara::kZGenDef:
        case ZPara::kZMachineDef: return errorEntry(pcp, para);
        case ZPara::kCNConst: {
            const auto& x = para.as<ZPara::CNConst>();
            return addConsts(pcp, {show_zvar(x.name), fromZExpr(ctx, x.def)});
        }
        case ZPara::kCNExpr: {
            const auto& x = para.as<ZPara::CNExpr>();
            return addExprs(pcp, {show_zvar(x.name), fromZExpr(ctx, x.def)});
        }
        case ZPara::kCNPred: {
            const auto& x = para.as<ZPara::CNPred>();
            return addPreds(pcp, {show_zvar(x.name), fromZPred(ctx, x.def)});
        }
        case ZPara::kCTypedef: {
            const auto& x = para.as<ZPara::CTypedef>();
            return addTdefs(pcp, {show_zvar(x.name), fromZTExpr(x.type)});
        }
        case ZPara::kCTypes: {
            const auto& x = para.as<ZPara::CTypes>();
            return addTypes(pcp, {show_zvar(x.name), fromZTExpr(x.type)});
        }
        case ZPara::kCLaw: {
            const auto& x = para.as<ZPara::CLaw>();
            std::string name;
            // Law names lose their braces, while conjecture names keep them. A name of nothing but
            // braces becomes empty and is numbered later like an unnamed law.
            for (char c : show_zvar(x.name))
                if (c != '{' && c != '}') name += c;
            return addLaws(pcp, {name, Law{fromZPred(ctx, x.law), SideCond::SCtrue{}}});
        }
        case ZPara::kCConject: {
            const auto& x = para.as<ZPara::CConject>();
            return addConjs(pcp, {show_zvar(x.name), Law{fromZPred(ctx, x.conj), SideCond::SCtrue{}}});
        }
        // Overwrites name and number, so the last such paragraph wins; a document with none keeps
        // NoName and 0.
        case ZPara::kCTheory: return theoryId(pcp, para.as<ZPara::CTheory>().id);
    }
    fatal("fromZPara: impossible paragraph");
}

Pred obsToPred(const Contexttables& ctx, const Expr& e) {
    if (const auto* app = e.get<Expr::App>()) {
        // Only the presence of the name in predtable matters; the definition found is not used.
        if (tslookup(ctx.predtable, app->fn)) return Pred::Papp{Pred::Pvar{app->fn}, argumentPred(ctx, app->arg)};
    }
    return Pred::Obs{Type::Tarb{}, e};
}

Pred wrapEx2Pred(const Contexttables& ctx, const Pred& p) {
    // Only the outermost term is examined: an observation inside a conjunction, say, is left as it
    // is.
    if (const auto* o = p.get<Pred::Obs>()) return obsToPred(ctx, o->e);
    return p;
}

PCP transEP(const Contexttables& ctx, const PCP& pcp) {
    std::vector<std::pair<std::string, Pred>> known;
    // The document's own names are collected before any predicate is resolved, so a predicate may
    // apply one defined later in the text. TRUE is a mere placeholder, since obsToPred checks only
    // that a name is present.
    for (const auto& [n, p] : pcp.pcpPreds) known.emplace_back(n, Pred(Pred::TRUE{}));
    Contexttables all = ctx;
    std::vector<Trie<Pred>> tables(ctx.predtable.begin(), ctx.predtable.end());
    tables.push_back(lbuild<Pred>(TrieEntries<Pred>(std::move(known))));
    all.predtable = List<Trie<Pred>>(std::move(tables));
    std::vector<std::pair<std::string, Pred>> resolved;
    for (const auto& [n, p] : pcp.pcpPreds) {
        const auto* o = p.get<Pred::Obs>();
        resolved.emplace_back(n, o ? obsToPred(all, o->e) : p);
    }
    PCP out = pcp;
    out.pcpPreds = {};
    // Consing from the back keeps the original order: resolved [b, a] first yields [a], then [b,
    // a].
    for (std::size_t k = resolved.size(); k-- > 0;) out.pcpPreds = cons(std::move(resolved[k]), out.pcpPreds);
    return out;
}

PCP genNames(const PCP& pcp) {
    // Lists run newest first, so the newest unnamed predicate becomes _P1 and the twelfth from the
    // front _P21.
    PCP g = pcp;
    g.pcpTdefs = fixup("_TD", pcp.pcpTdefs);
    g.pcpConsts = fixup("_K", pcp.pcpConsts);
    g.pcpExprs = fixup("_E", pcp.pcpExprs);
    g.pcpPreds = fixup("_P", pcp.pcpPreds);
    g.pcpObs = fixup("_O", pcp.pcpObs);
    g.pcpPrecs = fixup("_PR", pcp.pcpPrecs);
    g.pcpTypes = fixup("_T", pcp.pcpTypes);
    g.pcpAlphas = fixup("_A", pcp.pcpAlphas);
    g.pcpLaws = fixup("_L", pcp.pcpLaws);
    g.pcpConjs = fixup("_CJ", pcp.pcpConjs);
    g.pcpThms = fixup("_TH", pcp.pcpThms);
    return g;
}

Theory buildPContext(const PCP& pcp) {
    const PCP g = genNames(pcp);
    Theory t;
    t.thryName = pcp.pcpName;
    t.thrySeqNo = pcp.pcpSeqNo;
    t.typedefs = tableOf(g.pcpTdefs);
    t.consts = tableOf(g.pcpConsts);
    t.exprs = tableOf(g.pcpExprs);
    t.preds = tableOf(g.pcpPreds);
    t.obs = tableOf(g.pcpObs);
    t.precs = tableOf(g.pcpPrecs);
    t.types = tableOf(g.pcpTypes);
    // Laws keep their list order, unnamed before named, instead of being built into a trie like
    // the other tables.
    t.laws = LawTable(g.pcpLaws.begin(), g.pcpLaws.end());
    t.conjectures = tableOf(g.pcpConjs);
    t.theorems = tableOf(g.pcpThms);
    t.modified = ModLevel::Transient;
    return buildLangDefinitions(markTheoryDeps(t));
}

std::string toStrLn(const std::string& s) { return s + "\n"; }

// Runs the paragraph step alone, so unnamed predicates still show an empty name and observations
// are not resolved. The first entry follows the heading on the same line.
std::string buildResultString(const TransCtx& ctx, const List<ZPara>& paras) {
    PCP pcp = nullPCP();
    for (const ZPara& p : paras) pcp = fromZPara(ctx, pcp, p);
    std::string s = "buildResultString NYFI";
    for (const auto& [n, p] : pcp.pcpPreds) s += toStrLn("(" + textLiteral(n) + "," + predText(p) + ")");
    return s;
}

std::string failureText(const ZError& e) {
    switch (e.kind()) {
        case ZError::kFail: return "fail";
        case ZError::kUndefined: return "undefined" + showErrorMsg(e.as<ZError::Undefined>().msg);
        case ZError::kTooBig: {
            const auto& x = e.as<ZError::TooBig>();
            return "toobig" + showSizeError(x.size) + showErrorMsg(x.msg);
        }
        case ZError::kImpossible: return "Impossible" + showErrorMsg(e.as<ZError::Impossible>().msg);
        case ZError::kIllFormed: return "Illformed" + showErrorMsg(e.as<ZError::IllFormed>().msg);
        case ZError::kSyntaxErrors: return errorTuples(e.as<ZError::SyntaxErrors>().errors);
    }
    fatal("failureText: impossible result");
}

ZSpecResult readZSpec(const Contexttables& ctx, std::string_view text) {
    const ZResult<ZParas> r = parseZspec(ctx.ltxtable, text);
    if (const ZError* e = r.error()) return failureText(*e);
    // Filled inside the callback below; the dereference at the end relies on the callback having
    // run to completion.
    std::optional<Theory> theory;
    // The translation recurses as deep as the terms nest.
    runOnLargeStack([&] {
        const TransCtx tctx = transCtx(ctx);
        PCP pcp = nullPCP();
        for (const ZPara& p : *r.okValue()) pcp = fromZPara(tctx, pcp, p);
        // transEP needs the complete predicate list, so it follows the loop. Names are generated
        // last, inside buildPContext, so transEP still sees unnamed entries as "".
        theory = buildPContext(resolvePredNames(ctx, transEP(ctx, pcp)));
    });
    return std::move(*theory);
}

ZSpecDebugResult readZSpecDebug(const Contexttables& ctx, std::string_view text) {
    const ZResult<ZParas> r = parseZspec(ctx.ltxtable, text);
    const std::vector<std::string> tokens = tokenLines(ctx, text);
    if (const ZParas* paras = r.okValue()) {
        std::vector<std::string> lines;
        for (const ZPara& p : *paras) lines.push_back(showZPara(p));
        lines.emplace_back("---");
        lines.insert(lines.end(), tokens.begin(), tokens.end());
        return lines;
    }
    const ZError& e = *r.error();
    if (const auto* s = e.get<ZError::SyntaxErrors>()) {
        // A failure has to fit the string alternative of the result, so the tokens are appended
        // with no separator between them. Failures of other kinds return their text without
        // tokens.
        std::string out = errorTuples(s->errors) + "---";
        for (const std::string& t : tokens) out += t;
        return out;
    }
    return failureText(e);
}

}  // namespace pel
