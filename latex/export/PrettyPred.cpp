/*
 * Turns predicates, expressions and types into layout documents by mutual recursion, and renders
 * the first two as LaTeX text. toISeq_pred and toISeq_expr switch on the term's kind and hand a
 * context number down; a form decides from the number it receives whether to wrap itself, so a
 * parent need not inspect its children. Two scales share that number: brackets compares predicate
 * levels, while operatorBrackets reads back the operator precedence that operandContext folded in.
 * The term printers keep no state between calls. pprint_pred and pprint_expr run building, the
 * pepost transforms and rendering as one job.
 */
#include "latex/export/PrettyPred.h"

#include "core/Builders.h"
#include "core/LargeStack.h"
#include "core/Utilities.h"
#include "engine/Focus.h"
#include "latex/export/PrettyEscape.h"
#include "latex/export/PrettyRender.h"
#include "latex/export/PrettyFormat.h"

namespace pel {

namespace {

// Operand context numbers lie in [kOperandBase - 2^31 + 1, kOperandBase + 2^31],
// all below kOperatorContexts; every other context number lies above it.
constexpr CtxNum kOperandBase = -(CtxNum{1} << 33);
constexpr CtxNum kOperatorContexts = -(CtxNum{1} << 32);

ISeq tok(PrettyKind k) { return ISeq::ITok{k}; }
ISeq word(std::string s) { return ISeq::IString{std::move(s)}; }
ISeq tagged(Annote a, ISeq d) { return ISeq::IAnnote{Annotes{a}, std::move(d)}; }
ISeq concat(std::vector<ISeq> parts) { return ISeq::IConcat{ISeqs(std::move(parts))}; }

// The parentheses of an operator term of precedence k printed with n.
BracketPair operatorBrackets(CtxNum n, std::int32_t k) {
    // Undoes operandContext: for n = -2^33 - 60 the difference kOperandBase - n is 60, the
    // parent's precedence. A child of precedence 50 then gets parentheses (50 <= 60), as does an
    // equal 60, but one of 70 does not. With n = 1000 the first test fails and the term stays
    // bare.
    const bool parens = n < kOperatorContexts && CtxNum{k} <= kOperandBase - n;
    return parens ? BracketPair{tok(P_PAREN_START), tok(P_PAREN_END)} : BracketPair{ISeq::INil{}, ISeq::INil{}};
}

// The items of xs printed by f, with the separator token between neighbours.
template <class T, class F>
void appendSeparated(std::vector<ISeq>& out, const List<T>& xs, PrettyKind sep, F&& f) {
    // A flag is needed because out may already hold items, such as an opening bracket, so its
    // being empty says nothing about xs. Three elements add five items; an empty list adds none.
    bool first = true;
    for (const T& x : xs) {
        if (!first) out.push_back(tok(sep));
        first = false;
        out.push_back(f(x));
    }
}

// A bracketed list: open, the elements separated, close, through iConcat.
ISeq bracketedList(const PrintContext& ctx, CtxNum n, PrettyKind open, const List<Expr>& es, PrettyKind close) {
    std::vector<ISeq> items{tok(open)};
    appendSeparated(items, es, P_COMMA, [&](const Expr& e) { return toISeq_expr(ctx, n, e); });
    items.push_back(tok(close));
    return iConcat(std::move(items));
}

ISeq quantifier(const PrintContext& ctx, CtxNum n, CtxNum k, PrettyKind q, const QVars& qs, const Pred& rng,
                const Pred& body) {
    // Range and body both get k, so an Exists (16) directly in a Forall (17) stays bare, as 17 <=
    // 16 fails, while a Forall in an Exists is parenthesised.
    const BracketPair b = brackets(n, k);
    std::vector<ISeq> items{b.open, tok(q), toISeq_Qvar(qs)};
    // A range that is literally TRUE restricts nothing and is left out together with its bar.
    if (!rng.is<Pred::TRUE>()) {
        items.push_back(tok(P_SEP_PIPE));
        items.push_back(toISeq_pred(ctx, k, rng));
    }
    items.push_back(tok(P_AT));
    items.push_back(toISeq_pred(ctx, k, body));
    items.push_back(b.close);
    return concat(std::move(items));
}

ISeq junction(const PrintContext& ctx, CtxNum n, CtxNum k, PrettyKind op, const List<Pred>& ps) {
    // One pair of brackets encloses the whole list. Each member gets k, so an And directly within
    // an And is parenthesised (10 <= 10) and the nesting stays visible.
    const BracketPair b = brackets(n, k);
    std::vector<ISeq> items{b.open};
    appendSeparated(items, ps, op, [&](const Pred& p) { return toISeq_pred(ctx, k, p); });
    items.push_back(b.close);
    return iConcat(std::move(items));
}

ISeq binary(const PrintContext& ctx, CtxNum n, CtxNum k, const Pred& l, PrettyKind op, const Pred& r) {
    const BracketPair b = brackets(n, k);
    return concat({b.open, toISeq_pred(ctx, k, l), tok(op), toISeq_pred(ctx, k, r), b.close});
}

ISeq langName(const std::string& name) {
    if (name == "[]") return tok(P_EXT_CHOICE);
    if (name == "|~|") return tok(P_INT_CHOICE);
    if (name == "&") return tok(P_GUARD);
    return word(escapeMath(name));
}

// An operator term: open, left, operator, right, close.
ISeq infix(const PrintContext& ctx, CtxNum n, const std::string& op, std::int32_t k, const Expr& l,
           const Expr& r) {
    // n decides about this term's own parentheses; m, made from its own k, decides about those of
    // its operands.
    const BracketPair b = operatorBrackets(n, k);
    const CtxNum m = operandContext(k);
    return concat({b.open, toISeq_expr(ctx, m, l), operatorDoc(op, ctx.opName(op)), toISeq_expr(ctx, m, r),
                   b.close});
}

ISeq application(const PrintContext& ctx, CtxNum n, const Expr::App& a) {
    const Expr::Prod* args = a.arg.get<Expr::Prod>();
    // args is null when the argument is not a Prod, so it is tested before its size. Infix form
    // needs exactly two components and a precedence for the name: a name listed in ctx.precs
    // prints between a and b, an unlisted f prints as f(a, b).
    if (args && args->es.size() == 2)
        if (const auto pr = tslookup(ctx.precs, a.fn)) return infix(ctx, n, a.fn, pr->prec, args->es[0], args->es[1]);
    ISeq fn = tagged(Annote::AApp, word(escapeMath(a.fn)));
    // The components are listed here instead of printing the Prod itself, whose own parentheses
    // would give f((a, b)).
    if (args) {
        std::vector<ISeq> items{fn, tok(P_PAREN_START)};
        appendSeparated(items, args->es, P_COMMA, [&](const Expr& e) { return toISeq_expr(ctx, n, e); });
        items.push_back(tok(P_PAREN_END));
        return iConcat(std::move(items));
    }
    // The parentheses printed here already delimit the argument, so it starts afresh at kOutermost
    // and an operator term in it gets no second pair.
    return concat({fn, tok(P_PAREN_START), toISeq_expr(ctx, kOutermost, a.arg), tok(P_PAREN_END)});
}

ISeq comprehension(const PrintContext& ctx, CtxNum n, PrettyKind open, const QVars& qs, const Pred& p,
                   const Expr& e, PrettyKind close) {
    // Unlike the range in quantifier, the predicate is printed even when it is TRUE.
    return concat({tok(open), toISeq_Qvar(qs), tok(P_SEP_PIPE), toISeq_pred(ctx, n, p), tok(P_AT),
                   toISeq_expr(ctx, n, e), tok(close)});
}

// "\ldata" and "\rdata" end in a letter: where the next part's text begins
// with a letter, an empty word (a blank of width 0) keeps the two apart.
std::vector<ISeq> separateCommands(std::vector<ISeq> items) {
    std::vector<ISeq> out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        out.push_back(items[i]);
        const auto* t = items[i].get<ISeq::ITok>();
        if (!t || (t->tok.kind != P_LDATA && t->tok.kind != P_RDATA) || i + 1 == items.size()) continue;
        // The neighbour may be a nested document, so it is rendered to find its first character.
        // For P_RDATA followed by a constructor Node, N is a letter and the blank goes in; a
        // neighbour that starts with a backslash or renders to nothing adds none.
        const std::string next = iDisplay(items[i + 1]);
        const char c = next.empty() ? ' ' : next[0];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out.push_back(word(""));
    }
    return out;
}

ISeq typeDoc(const PrintContext& ctx, CtxNum n, const Type& t) {
    // Components go back through toISeq_type, not typeDoc, so each nested type carries its own
    // ATyp annotation.
    auto ty = [&](const Type& x) { return toISeq_type(ctx, n, x); };
    switch (t.kind()) {
        case Type::kTarb: return tok(P_TARB);
        case Type::kTvar:
            return ISeq::IAnnote{Annotes{Annote::AVar, Annote::TypeVar},
                                 ISeq::ITok{PrettyToken(P_TVARNAME, escapeMath(t.as<Type::Tvar>().name))}};
        case Type::kTset: return concat({tok(P_SET), ty(t.as<Type::Tset>().t)});
        case Type::kTseq: return concat({tok(P_SEQ), ty(t.as<Type::Tseq>().t)});
        case Type::kTseqp: return concat({tok(P_SEQP), ty(t.as<Type::Tseqp>().t)});
        case Type::kTprod: {
            std::vector<ISeq> items{tok(P_PAREN_START)};
            appendSeparated(items, t.as<Type::Tprod>().ts, P_CROSS, ty);
            items.push_back(tok(P_PAREN_END));
            return iConcat(std::move(items));
        }
        case Type::kTfree: {
            const auto& f = t.as<Type::Tfree>();
            std::vector<ISeq> items{tagged(Annote::TypeVar, ISeq::ITok{PrettyToken(P_TFREENAME, escapeMath(f.name))}),
                                    tok(P_HOLDS)};
            for (const Variant& v : f.variants) {
                items.push_back(word(escapeMath(v.name)));
                if (!v.args.empty()) {
                    items.push_back(tok(P_LDATA));
                    for (const Type& a : v.args) items.push_back(ty(a));
                    items.push_back(tok(P_RDATA));
                }
            }
            return iConcat(separateCommands(std::move(items)));
        }
        case Type::kTfun: return concat({ty(t.as<Type::Tfun>().dom), tok(P_FUN), ty(t.as<Type::Tfun>().rng)});
        case Type::kTpfun: return concat({ty(t.as<Type::Tpfun>().dom), tok(P_PFUN), ty(t.as<Type::Tpfun>().rng)});
        case Type::kTmap:
            return concat({tok(P_MAPSTO_START), ty(t.as<Type::Tmap>().dom), tok(P_MAP), ty(t.as<Type::Tmap>().rng),
                           tok(P_MAPSTO_END)});
        case Type::kTenv: return tok(P_TENV);
        case Type::kZ: return tok(P_INTEGER);
        case Type::kB: return tok(P_BOOL);
        case Type::kTerror: return word(escapeMath(t.as<Type::Terror>().msg));
    }
    // The cases above all return, so only a kind without a case gets here.
    fatal("toISeq_type: unknown form");
}

}  // namespace

// A larger precedence gives a smaller number, which keeps the rule that smaller binds tighter.
// operatorBrackets inverts this formula, so the two must change together.
CtxNum operandContext(std::int32_t k) { return kOperandBase - CtxNum{k}; }

BracketPair brackets(CtxNum n, CtxNum k) {
    // In p AND (q OR r) the Or receives 10 from the And, and 10 <= 11 adds parentheses; an And
    // inside an Or receives 11, and 11 <= 10 fails. At 1000 no predicate form qualifies, while an
    // operand context, being far below zero, meets the test for each k used here.
    if (n <= k) return {tok(P_PAREN_START), tok(P_PAREN_END)};
    return {ISeq::INil{}, ISeq::INil{}};
}

ISeq toISeq_pred(const PrintContext& ctx, CtxNum n, const Pred& p) {
    auto rec = [&](CtxNum m, const Pred& q) { return toISeq_pred(ctx, m, q); };
    switch (p.kind()) {
        case Pred::kTRUE: return tok(P_TRUE);
        case Pred::kFALSE: return tok(P_FALSE);
        // n goes over as it is: the 10 of a surrounding And is not an operand context, so an
        // operator term here stays bare.
        case Pred::kObs: return toISeq_expr(ctx, n, p.as<Pred::Obs>().e);
        case Pred::kDefd:
            return concat({tok(P_DEFD), tok(P_PAREN_START), toISeq_expr(ctx, n, p.as<Pred::Defd>().e),
                           tok(P_PAREN_END)});
        case Pred::kTypeOf: {
            const auto& t = p.as<Pred::TypeOf>();
            return concat({toISeq_expr(ctx, n, t.e), tok(P_HASTYPE), toISeq_type(ctx, n, t.asserted)});
        }
        // 0 is at most each predicate precedence, so a connective under Not is parenthesised: NOT
        // (p AND q), since 0 <= 10. Forms without a precedence stay bare.
        case Pred::kNot: return concat({tok(P_NOT), rec(0, p.as<Pred::Not>().p)});
        case Pred::kAnd: return junction(ctx, n, 10, P_AND, p.as<Pred::And>().ps);
        case Pred::kOr: return junction(ctx, n, 11, P_OR, p.as<Pred::Or>().ps);
        case Pred::kImp: return binary(ctx, n, 12, p.as<Pred::Imp>().left, P_IMPLIES, p.as<Pred::Imp>().right);
        case Pred::kEqv: return binary(ctx, n, 13, p.as<Pred::Eqv>().left, P_EQUIV, p.as<Pred::Eqv>().right);
        case Pred::kForall: {
            const auto& q = p.as<Pred::Forall>();
            return quantifier(ctx, n, 17, P_FORALL, q.qs, q.rng, q.body);
        }
        case Pred::kExists: {
            const auto& q = p.as<Pred::Exists>();
            return quantifier(ctx, n, 16, P_EXISTS, q.qs, q.rng, q.body);
        }
        case Pred::kExists1: {
            const auto& q = p.as<Pred::Exists1>();
            return quantifier(ctx, n, 15, P_EXISTS1, q.qs, q.rng, q.body);
        }
        case Pred::kUniv: return concat({tok(P_UNIV_START), rec(n, p.as<Pred::Univ>().p), tok(P_UNIV_END)});
        case Pred::kSub: {
            const auto& s = p.as<Pred::Sub>();
            return concat({concat({tok(P_PAREN_START), rec(n, s.p), tok(P_PAREN_END)}),
                           tagged(Annote::ASubs, toISeq_esubs(ctx, n, s.sub))});
        }
        case Pred::kPvar: return tagged(Annote::APVar, word(p.as<Pred::Pvar>().name));
        case Pred::kIf: {
            const auto& i = p.as<Pred::If>();
            const BracketPair b = brackets(n, 14);
            // The condition stands in the middle: then, condition, else. All three parts get 14,
            // so a nested If is parenthesised in each position.
            return tagged(Annote::ACond, concat({b.open, rec(14, i.then), tok(P_LHD), rec(14, i.cond), tok(P_RHD),
                                                 rec(14, i.els), b.close}));
        }
        // NDC shares 11 with Or, so either one directly inside the other is parenthesised (11 <=
        // 11); RfdBy and Imp share 12 with the same effect.
        case Pred::kNDC: return binary(ctx, n, 11, p.as<Pred::NDC>().left, P_NDC, p.as<Pred::NDC>().right);
        case Pred::kRfdBy: return binary(ctx, n, 12, p.as<Pred::RfdBy>().left, P_RFDBY, p.as<Pred::RfdBy>().right);
        case Pred::kLang: {
            const BracketPair b = brackets(n, 16);
            return concat({b.open, word("Lang-NYI-"), langName(p.as<Pred::Lang>().name), b.close});
        }
        case Pred::kPset: return word("Pset LaTeX NYI");
        case Pred::kPsetc: return word("Psetc LaTeX NYI");
        case Pred::kPforall: return word("Pforall LaTeX NYI");
        case Pred::kPexists: return word("Pexists LaTeX NYI");
        case Pred::kPsub: return word("Psub LaTeX NYI");
        case Pred::kPeabs: {
            const auto& a = p.as<Pred::Peabs>();
            return concat({tok(P_ELAMBDA), tagged(Annote::AVar, word(a.var)), tok(P_AT), rec(n, a.body)});
        }
        case Pred::kPpabs: {
            const auto& a = p.as<Pred::Ppabs>();
            return concat({tok(P_PLAMBDA), tagged(Annote::APVar, word(a.var)), tok(P_AT), rec(n, a.body)});
        }
        case Pred::kPapp: {
            const auto& a = p.as<Pred::Papp>();
            return concat({tagged(Annote::APApp, rec(n, a.fn)), tok(P_PAREN_START), rec(n, a.arg), tok(P_PAREN_END)});
        }
        case Pred::kPerror: return word(errorText(p.as<Pred::Perror>().msg));
        // A focus leaves no mark in the output: the term is printed again with the focus cleared
        // and the same n. The recursion relies on clearPFocus removing this node.
        case Pred::kPfocus: return rec(n, clearPFocus(p));
    }
    fatal("toISeq_pred: unknown form");
}

ISeq toISeq_expr(const PrintContext& ctx, CtxNum n, const Expr& e) {
    auto rec = [&](CtxNum m, const Expr& x) { return toISeq_expr(ctx, m, x); };
    switch (e.kind()) {
        case Expr::kT: return tok(P_TRUE);
        case Expr::kF: return tok(P_FALSE);
        case Expr::kNum: return word(std::to_string(e.as<Expr::Num>().n));
        case Expr::kVar: return tagged(Annote::AVar, word(e.as<Expr::Var>().name));
        case Expr::kProd: return bracketedList(ctx, n, P_PAREN_START, e.as<Expr::Prod>().es, P_PAREN_END);
        case Expr::kApp: return application(ctx, n, e.as<Expr::App>());
        case Expr::kBin: {
            const auto& b = e.as<Expr::Bin>();
            // A Bin brings its own precedence, so ctx.precs is not consulted as it is in
            // application.
            return infix(ctx, n, b.op, b.prec, b.left, b.right);
        }
        case Expr::kEqual:
            return concat({rec(n, e.as<Expr::Equal>().left), tok(P_EQUALS), rec(n, e.as<Expr::Equal>().right)});
        case Expr::kSet: return bracketedList(ctx, n, P_SET_START, e.as<Expr::Set>().es, P_SET_END);
        case Expr::kSetc: {
            const auto& s = e.as<Expr::Setc>();
            return comprehension(ctx, n, P_SET_START, s.qs, s.rng, s.body, P_SET_END);
        }
        case Expr::kSeq: return bracketedList(ctx, n, P_SEQ_START, e.as<Expr::Seq>().es, P_SEQ_END);
        case Expr::kSeqc: {
            const auto& s = e.as<Expr::Seqc>();
            return comprehension(ctx, n, P_SEQ_START, s.qs, s.rng, s.body, P_SEQ_END);
        }
        case Expr::kMap: {
            std::vector<ISeq> items{tok(P_MAPSTO_START)};
            // Written out because each maplet adds three items, whereas appendSeparated adds one
            // per element. Two maplets give a, P_MAPSTO, b, P_COMMA, c, P_MAPSTO, d between the
            // map brackets.
            bool first = true;
            for (const auto& [a, b] : e.as<Expr::Map>().maplets) {
                if (!first) items.push_back(tok(P_COMMA));
                first = false;
                items.push_back(rec(n, a));
                items.push_back(tok(P_MAPSTO));
                items.push_back(rec(n, b));
            }
            items.push_back(tok(P_MAPSTO_END));
            return iConcat(std::move(items));
        }
        case Expr::kCond: {
            const auto& c = e.as<Expr::Cond>();
            // 8 lies below the predicate precedences, so an And as the condition is parenthesised
            // (8 <= 10). The conditional itself stays bare as a member of an And, where n is 10.
            const BracketPair b = brackets(n, 8);
            return tagged(Annote::ACond, concat({b.open, rec(8, c.then), tok(P_LHD), toISeq_pred(ctx, 8, c.cond),
                                                 tok(P_RHD), rec(8, c.els), b.close}));
        }
        case Expr::kBuild: {
            const auto& b = e.as<Expr::Build>();
            std::vector<ISeq> items{word(escapeMath(b.name))};
            for (const Expr& x : b.args) items.push_back(rec(n, x));
            return iConcat(std::move(items));
        }
        case Expr::kThe: return word("The LaTeX NYI");
        case Expr::kEvar: return tagged(Annote::AVar, word(e.as<Expr::Evar>().name));
        case Expr::kEabs: {
            const auto& a = e.as<Expr::Eabs>();
            return concat({tok(P_LAMBDA), toISeq_Qvar(a.qs), tok(P_AT), rec(n, a.body)});
        }
        case Expr::kEsub: {
            const auto& s = e.as<Expr::Esub>();
            return concat({tok(P_PAREN_START), rec(n, s.e), tok(P_PAREN_END), toISeq_esubs(ctx, n, s.sub)});
        }
        case Expr::kEerror: return word(errorText(e.as<Expr::Eerror>().msg));
        case Expr::kEfocus: return rec(n, clearEFocus(e));
    }
    fatal("toISeq_expr: unknown form");
}

ISeq toISeq_type(const PrintContext& ctx, CtxNum n, const Type& t) {
    return tagged(Annote::ATyp, typeDoc(ctx, n, t));
}

ISeq toISeq_esubs(const PrintContext& ctx, CtxNum n, const ESubst& s) {
    // The replacements come first: e and f for x and y print as e, f, the slash, then x, y.
    // Position alone pairs the two lists, so both must keep their order.
    const auto [reps, vars] = unwrapQV(s);
    std::vector<ISeq> items{tok(P_SUB_START)};
    appendSeparated(items, reps, P_COMMA, [&](const Expr& e) { return toISeq_expr(ctx, n, e); });
    items.push_back(tok(P_SEP_SLASH));
    appendSeparated(items, vars, P_COMMA, [](const Name& v) { return tagged(Annote::AVar, word(v)); });
    items.push_back(tok(P_SUB_END));
    return iConcat(std::move(items));
}

// The tag a also chooses the escaping: AQVar names are escaped, while names with another tag go in
// raw for the later name formatting.
ISeq toISeq_Qvarlist(Annote a, const Names& names) {
    std::vector<ISeq> items;
    // List variables are not formatted later: they are escaped here.
    appendSeparated(items, names, P_COMMA,
                    [a](const Name& v) { return tagged(a, word(a == Annote::AQVar ? escapeMath(v) : v)); });
    return iConcat(std::move(items));
}

ISeq toISeq_Qvar(const QVars& qv) {
    // Without list variables the semicolon goes too. With them it is printed even when there are
    // no ordinary variables, which tells the two groups apart.
    if (qv.lvars.empty()) return toISeq_Qvarlist(Annote::AVar, qv.vars);
    return concat({toISeq_Qvarlist(Annote::AVar, qv.vars), tok(P_SEMICOLON), toISeq_Qvarlist(Annote::AQVar, qv.lvars)});
}

ISeq toISeq_bindingTop(const PrintContext& ctx, const Binding& b) {
    // The printers are named std::function objects because toISeq_binding deduces V from
    // ValuePrinter<V>, and a bare lambda would not match in that deduction.
    const ValuePrinter<Pred> pp = [&](const Pred& p) { return toISeq_pred(ctx, kOutermost, p); };
    const ValuePrinter<Expr> pe = [&](const Expr& e) { return toISeq_expr(ctx, kOutermost, e); };
    const ValuePrinter<Type> pt = [&](const Type& t) { return toISeq_type(ctx, kOutermost, t); };
    const ValuePrinter<QVars> pq = [](const QVars& q) { return toISeq_Qvar(q); };
    return tagged(Annote::ABinds, concat({toISeq_binding(pp, b.pbinds), toISeq_binding(pe, b.ebinds),
                                          toISeq_binding(pt, b.tbinds), toISeq_binding(pq, b.qbinds)}));
}

std::string pprint_pred(const PrintContext& ctx, const Pred& p) {
    std::string out;
    // Building recurses with the nesting of the term, and the later steps work on the equally
    // nested document, so all of them stay inside the callback. The result leaves through out,
    // captured by reference.
    runOnLargeStack([&] { out = iDisplay(doTransforms(pepost(), toISeq_pred(ctx, kOutermost, p))); });
    return out;
}

std::string pprint_expr(const PrintContext& ctx, const Expr& e) {
    std::string out;
    // The same steps as in pprint_pred, so an expression alone and the same one as a top-level Obs
    // print alike.
    runOnLargeStack([&] { out = iDisplay(doTransforms(pepost(), toISeq_expr(ctx, kOutermost, e))); });
    return out;
}

}  // namespace pel
