/*
 * Rebuilds parsed Z trees as the system's own terms; the main functions switch on a node's kind
 * and recurse into its parts. Predicates and expressions call each other: equalities, memberships
 * and relation chains descend into expressions, while conditionals and comprehensions come back to
 * predicates. The context holds the layout lookup and precedence tables that decide whether an
 * application becomes an operator term; it is passed along unchanged. Predicates and expressions
 * with no translation come back as error terms, whereas the type and binder functions stop with
 * fatal on a node of the wrong kind.
 */
#include "latex/read/FromZ.h"

#include <algorithm>
#include <vector>

#include "core/Builders.h"
#include "core/Utilities.h"
#include "engine/DSL.h"
#include "latex/read/ZHelpers.h"

namespace pel {

namespace {

using ZP = ZPred;
using ZE = ZExpr;

List<Expr> fromZExprs(const TransCtx& ctx, const List<ZExpr>& es) {
    std::vector<Expr> out;
    out.reserve(es.size());
    for (const ZExpr& e : es) out.push_back(fromZExpr(ctx, e));
    return List<Expr>(std::move(out));
}

Names zvarNames(const ZVars& vs) {
    std::vector<Name> out;
    out.reserve(vs.size());
    for (const ZVar& v : vs) out.push_back(show_zvar(v));
    return Names(std::move(out));
}

// The expressions put for the variables, paired by position.
ESubst substitution(const TransCtx& ctx, const List<ZExpr>& es, const ZVars& vs) {
    std::vector<std::pair<Expr, Name>> pairs;
    // Pairing stops at the shorter list: three expressions against two variables give two pairs,
    // and the third expression is not translated at all.
    const std::size_t n = std::min(es.size(), vs.size());
    for (std::size_t k = 0; k < n; ++k) pairs.emplace_back(fromZExpr(ctx, es[k]), show_zvar(vs[k]));
    return packlistQV(List<std::pair<Expr, Name>>(std::move(pairs)));
}

// The error expression is wrapped in a Defd because the caller needs a Pred. The message travels
// inside the returned term, so translation of the surrounding predicate carries on.
Pred predError(const ZPred& p) {
    return Pred::Defd{Type::Tarb{}, Expr::Eerror{"FromZ.fromZPred - cant translate : ( " + showZPred(p) + " )"}};
}

Expr exprError(const ZExpr& e) { return Expr::Eerror{"FromZ.fromZExpr : cannot handle ZExpr ( " + showZExpr(e) + " )"}; }

// Builds an infix construct. The three SynSpec entries stand before, between and after the two
// operands, and only the middle one holds a token, so "[]" ends up between p and q.
Pred construct(const std::string& name, std::int32_t prec, const Pred& p, const Pred& q) {
    return Pred::Lang{name, prec, List<LElem>{LElem::LPred{p}, LElem::LPred{q}},
                      List<SynSpec>{SynSpec::SSNull{}, SynSpec::SSTok{name}, SynSpec::SSNull{}}};
}

std::string joinNames(const ZVars& vs) {
    std::string s;
    for (const ZVar& v : vs) {
        if (!s.empty()) s += ' ';
        s += show_zvar(v);
    }
    return s;
}

// Reads an application by the shape of its function part, then of its argument. A shape that no
// branch matches, such as a variable applied to a number, gives an error term showing the whole
// application.
Expr application(const TransCtx& ctx, const ZExpr& whole, const ZExpr::ZCall& c) {
    if (const auto* f = c.fun.get<ZE::ZVar>()) {
        // With a variable or a further call as argument, the function name stays exactly as
        // show_zvar gives it. A tuple goes through binOrApp instead, since it may hold the two
        // operands of an operator.
        if (const auto* w = c.arg.get<ZE::ZVar>()) return Expr::App{show_zvar(f->var), Expr::Var{show_zvar(w->var)}};
        if (const auto* t = c.arg.get<ZE::ZTuple>()) return binOrApp(ctx, f->var, t->elems);
        if (c.arg.get<ZE::ZCall>()) return Expr::App{show_zvar(f->var), fromZExpr(ctx, c.arg)};
        return exprError(whole);
    }
    // The given name is made into a variable so that binOrApp can look it up. With one argument
    // the result is an App to a one-element Prod, never a Bin.
    if (const auto* g = c.fun.get<ZE::ZGiven>()) return binOrApp(ctx, make_zvar(g->value, {}), List<ZExpr>{c.arg});
    if (const auto* inner = c.fun.get<ZE::ZCall>()) {
        // An infix use arrives curried, with the operator as argument of the inner call. For
        // Call(Call(a, op), b), inner->fun is a, inner->arg is op and c.arg is b, so binOrApp
        // receives op with operands (a, b).
        if (const auto* w = inner->arg.get<ZE::ZVar>()) return binOrApp(ctx, w->var, List<ZExpr>{inner->fun, c.arg});
    }
    return exprError(whole);
}

}  // namespace

// ---- Predicates -------------------------------------------------------------------------

Pred relListHandler(const TransCtx& ctx, const Expr& acc, const ZBindings& chain) {
    // Folds from the left: the term built so far becomes the left operand of the next relation. An
    // empty chain gives an observation of acc itself.
    Expr e = acc;
    for (const auto& [r, x] : chain) {
        std::string name = show_zvar(r);
        // Drops a single leading backslash, so \subseteq becomes subseteq while < stays as it is.
        // The layout's ASCII lookup is not consulted here, unlike in binOrApp.
        if (!name.empty() && name.front() == '\\') name.erase(0, 1);
        e = Expr::Bin{name, 0, e, fromZExpr(ctx, x)};
    }
    return Pred::Obs{Type::Tarb{}, e};
}

Pred fromZPred(const TransCtx& ctx, const ZPred& p) {
    auto sub = [&](const ZPred& q) { return fromZPred(ctx, q); };
    switch (p.kind()) {
        case ZP::kZFalse: return Pred::FALSE{};
        case ZP::kZTrue: return Pred::TRUE{};
        case ZP::kZAnd: {
            const auto& x = p.as<ZP::ZAnd>();
            return Pred::And{List<Pred>{sub(x.lhs), sub(x.rhs)}};
        }
        case ZP::kZOr: {
            const auto& x = p.as<ZP::ZOr>();
            return Pred::Or{List<Pred>{sub(x.lhs), sub(x.rhs)}};
        }
        case ZP::kZImplies: {
            const auto& x = p.as<ZP::ZImplies>();
            return Pred::Imp{sub(x.lhs), sub(x.rhs)};
        }
        case ZP::kZIff: {
            const auto& x = p.as<ZP::ZIff>();
            return Pred::Eqv{sub(x.lhs), sub(x.rhs)};
        }
        case ZP::kZNot: return Pred::Not{sub(p.as<ZP::ZNot>().pred)};
        case ZP::kZExists: {
            const auto& x = p.as<ZP::ZExists>();
            // The node supplies a binder and a body but no separate condition, so TRUE fills the
            // middle place. The other two quantifiers follow the same pattern.
            return Pred::Exists{fromZQVar(x.binder), Pred::TRUE{}, sub(x.body)};
        }
        case ZP::kZExists_1: {
            const auto& x = p.as<ZP::ZExists_1>();
            return Pred::Exists1{fromZQVar(x.binder), Pred::TRUE{}, sub(x.body)};
        }
        case ZP::kZForall: {
            const auto& x = p.as<ZP::ZForall>();
            return Pred::Forall{fromZQVar(x.binder), Pred::TRUE{}, sub(x.body)};
        }
        case ZP::kZPLet: return predError(p);
        case ZP::kZEqual: {
            const auto& x = p.as<ZP::ZEqual>();
            // Equality becomes an equivalence of two observations, not an operator term: x = 1
            // gives Eqv (Obs Tarb (Var x)) (Obs Tarb (Num 1)).
            return Pred::Eqv{Pred::Obs{Type::Tarb{}, fromZExpr(ctx, x.lhs)},
                             Pred::Obs{Type::Tarb{}, fromZExpr(ctx, x.rhs)}};
        }
        case ZP::kZMember: {
            const auto& x = p.as<ZP::ZMember>();
            const auto* t = x.elem.get<ZE::ZTuple>();
            const auto* v = x.set.get<ZE::ZVar>();
            // A tuple in a named set is read as that name applied to the tuple's elements, so (a,
            // b) in R becomes R over a and b. Both tests must hold; a single variable in R falls
            // to the "in" term below, whose precedence 5 is fixed here.
            if (t && v) return Pred::Obs{Type::Tarb{}, binOrApp(ctx, v->var, t->elems)};
            return Pred::Obs{Type::Tarb{}, Expr::Bin{"in", 5, fromZExpr(ctx, x.elem), fromZExpr(ctx, x.set)}};
        }
        case ZP::kZPre: return predError(p);
        // The schema stands as a predicate variable named by its text, so a Delta reference to S
        // gives a Pvar called Delta:S.
        case ZP::kZPSchema: return Pred::Pvar{fromZSexpr(p.as<ZP::ZPSchema>().schema)};
        case ZP::kCIntChoice: {
            const auto& x = p.as<ZP::CIntChoice>();
            // Precedences of these constructs are constants, 60 for both choices and 70 for the
            // guard; ctx.prectable plays no part.
            return construct("|~|", 60, sub(x.lhs), sub(x.rhs));
        }
        case ZP::kCExtChoice: {
            const auto& x = p.as<ZP::CExtChoice>();
            return construct("[]", 60, sub(x.lhs), sub(x.rhs));
        }
        case ZP::kCSeqComp: {
            const auto& x = p.as<ZP::CSeqComp>();
            return dsl::pseqc(sub(x.lhs), sub(x.rhs));
        }
        case ZP::kCGuard: {
            const auto& x = p.as<ZP::CGuard>();
            return construct("&", 70, sub(x.lhs), sub(x.rhs));
        }
        case ZP::kCHPred: {
            const auto& x = p.as<ZP::CHPred>();
            return Pred::Papp{sub(x.fun), sub(x.arg)};
        }
        case ZP::kCPabs: {
            const auto& x = p.as<ZP::CPabs>();
            return Pred::Ppabs{joinNames(x.vars), sub(x.body)};
        }
        case ZP::kCEabs: {
            const auto& x = p.as<ZP::CEabs>();
            return Pred::Peabs{joinNames(x.vars), sub(x.body)};
        }
        case ZP::kCIfThenElse: {
            const auto& x = p.as<ZP::CIfThenElse>();
            return Pred::If{sub(x.cond), sub(x.thenP), sub(x.elseP)};
        }
        case ZP::kCSub: {
            const auto& x = p.as<ZP::CSub>();
            return Pred::Sub{sub(x.pred), substitution(ctx, x.repls, x.vars)};
        }
        case ZP::kCUniv: return Pred::Univ{sub(p.as<ZP::CUniv>().pred)};
        // Type terms share the ZPred representation but belong to fromZTExpr. Met where a
        // predicate is expected, they become error terms instead of stopping the program.
        case ZP::kCtBasic:
        case ZP::kCtSet:
        case ZP::kCtSeq:
        case ZP::kCtProd:
        case ZP::kCtFun:
        case ZP::kCtMap:
        case ZP::kCtFree:
        case ZP::kCtFreeComp: return predError(p);
        case ZP::kCEqu: {
            const auto& x = p.as<ZP::CEqu>();
            return Pred::Eqv{sub(x.lhs), sub(x.rhs)};
        }
        case ZP::kCObs: {
            const auto& x = p.as<ZP::CObs>();
            return relListHandler(ctx, fromZExpr(ctx, x.first), x.chain);
        }
    }
    fatal("fromZPred: impossible predicate form");
}

// ---- Expressions --------------------------------------------------------------------------

Expr binOrApp(const TransCtx& ctx, const ZVar& op, const List<ZExpr>& args) {
    std::string n = show_zvar(op);
    // The ASCII name replaces the original before the precedence lookup, so the tables must be
    // keyed by the ASCII form wherever the layout has one.
    if (std::optional<std::string> a = ctx.ltx2asc(n)) n = *a;
    const std::optional<Precs> prec = tslookup(ctx.prectable, n);
    // If the tables gave + precedence 50, operands (a, b) would give Bin "+" 50 a b. Three
    // operands, or two under an unknown name, give an App to a Prod.
    if (prec && args.size() == 2) return Expr::Bin{n, prec->prec, fromZExpr(ctx, args[0]), fromZExpr(ctx, args[1])};
    return Expr::App{n, Expr::Prod{fromZExprs(ctx, args)}};
}

// Flattens an application into its leaves, each translated on its own; an expression that is not a
// call gives a one-element list. Calls inside another form, such as a tuple, are left to
// fromZExpr.
List<Expr> nestedCalls(const TransCtx& ctx, const ZExpr& e) {
    // Left to right over the leaves of the application tree, without
    // recursion on either side.
    std::vector<Expr> out;
    std::vector<ZExpr> todo{e};
    while (!todo.empty()) {
        ZExpr x = todo.back();
        todo.pop_back();
        if (const auto* c = x.get<ZE::ZCall>()) {
            // The function side is pushed last so that it is popped first. For Call(Call(a, b), c)
            // the stack goes from [c, Call(a, b)] to [c, b, a], and the output is a, b, c.
            todo.push_back(c->arg);
            todo.push_back(c->fun);
        } else {
            out.push_back(fromZExpr(ctx, x));
        }
    }
    return List<Expr>(std::move(out));
}

Expr fromZExpr(const TransCtx& ctx, const ZExpr& e) {
    switch (e.kind()) {
        case ZE::kZVar: return Expr::Var{show_zvar(e.as<ZE::ZVar>().var)};
        case ZE::kZInt: return Expr::Num{e.as<ZE::ZInt>().value.low32()};
        case ZE::kZGiven: return Expr::Var{e.as<ZE::ZGiven>().value};
        case ZE::kZFree0:
        case ZE::kZFree1: return exprError(e);
        case ZE::kZTuple: return Expr::Prod{fromZExprs(ctx, e.as<ZE::ZTuple>().elems)};
        case ZE::kZBinding: return exprError(e);
        case ZE::kZSetDisplay: return Expr::Set{fromZExprs(ctx, e.as<ZE::ZSetDisplay>().elems)};
        case ZE::kZSeqDisplay: {
            const List<ZExpr>& es = e.as<ZE::ZSeqDisplay>().elems;
            // A lone call is taken as a run of elements and flattened: a display holding just
            // Call(Call(a, b), c) gives Seq [a, b, c]. Among two or more elements, a call stays an
            // application.
            if (es.size() == 1 && es[0].get<ZE::ZCall>()) return Expr::Seq{nestedCalls(ctx, es[0])};
            return Expr::Seq{fromZExprs(ctx, es)};
        }
        case ZE::kZFSet: return Expr::Set{fromZExprs(ctx, e.as<ZE::ZFSet>().elems)};
        case ZE::kZIntSet:
        case ZE::kZGenerator:
        case ZE::kZCross:
        case ZE::kZFreeType:
        case ZE::kZPowerSet:
        case ZE::kZFuncSet:
        case ZE::kZSetComp:
        case ZE::kZLambda:
        case ZE::kZESchema:
        case ZE::kZGivenSet:
        case ZE::kZUniverse: return exprError(e);
        case ZE::kZCall: return application(ctx, e, e.as<ZE::ZCall>());
        case ZE::kZReln:
        case ZE::kZFunc1:
        case ZE::kZFunc2:
        case ZE::kZStrange:
        case ZE::kZMu:
        case ZE::kZELet: return exprError(e);
        case ZE::kZIf_Then_Else: {
            const auto& x = e.as<ZE::ZIf_Then_Else>();
            return Expr::Cond{fromZPred(ctx, x.cond), fromZExpr(ctx, x.thenE), fromZExpr(ctx, x.elseE)};
        }
        case ZE::kZSelect:
        case ZE::kZTheta: return exprError(e);
        case ZE::kCEVarExpr: {
            const auto& x = e.as<ZE::CEVarExpr>();
            return Expr::Build{show_zvar(x.name), fromZExprs(ctx, x.args)};
        }
        case ZE::kCEEabs: {
            const auto& x = e.as<ZE::CEEabs>();
            return Expr::Eabs{qvars(zvarNames(x.vars)), fromZExpr(ctx, x.body)};
        }
        case ZE::kCESub: {
            const auto& x = e.as<ZE::CESub>();
            return Expr::Esub{fromZExpr(ctx, x.expr), substitution(ctx, x.repls, x.vars)};
        }
        // Binder nodes are meant for fromZQVar, which the quantifier and comprehension cases call
        // on their binder field. Standing alone as expressions they become error terms.
        case ZE::kCQVar:
        case ZE::kCQVarlist:
        case ZE::kCQQVar:
        case ZE::kCQQVarlist:
        case ZE::kCQQPair: return exprError(e);
        case ZE::kCSetComp: {
            const auto& x = e.as<ZE::CSetComp>();
            return Expr::Setc{fromZQVar(x.binder), fromZPred(ctx, x.pred), fromZExpr(ctx, x.result)};
        }
        case ZE::kCSeqCompre: {
            const auto& x = e.as<ZE::CSeqCompre>();
            return Expr::Seqc{fromZQVar(x.binder), fromZPred(ctx, x.pred), fromZExpr(ctx, x.result)};
        }
    }
    fatal("fromZExpr: impossible expression form");
}

// ---- Types and binders ------------------------------------------------------------------------

Type fromZTExpr(const ZPred& t) {
    switch (t.kind()) {
        case ZP::kCtBasic: {
            const ZBasicType& b = t.as<ZP::CtBasic>().basic;
            switch (b.kind()) {
                case ZBasicType::kTArb: return Type::Tarb{};
                case ZBasicType::kTEnv: return Type::Tenv{};
                case ZBasicType::kTBool: return Type::B{};
                case ZBasicType::kTInteger: return Type::Z{};
                case ZBasicType::kTVar: return Type::Tvar{b.as<ZBasicType::TVar>().name};
            }
            break;
        }
        case ZP::kCtSet: return Type::Tset{fromZTExpr(t.as<ZP::CtSet>().elem)};
        case ZP::kCtSeq: return Type::Tseq{fromZTExpr(t.as<ZP::CtSeq>().elem)};
        case ZP::kCtProd: {
            std::vector<Type> ts;
            for (const ZPred& f : t.as<ZP::CtProd>().factors) ts.push_back(fromZTExpr(f));
            return Type::Tprod{List<Type>(std::move(ts))};
        }
        case ZP::kCtFun: {
            const auto& x = t.as<ZP::CtFun>();
            return Type::Tfun{fromZTExpr(x.dom), fromZTExpr(x.ran)};
        }
        case ZP::kCtMap: {
            const auto& x = t.as<ZP::CtMap>();
            return Type::Tmap{fromZTExpr(x.dom), fromZTExpr(x.ran)};
        }
        case ZP::kCtFree: {
            const auto& x = t.as<ZP::CtFree>();
            std::vector<Variant> vs;
            for (const ZPred& c : x.comps) {
                // Components are themselves ZPred nodes, so the kind is checked before con and
                // args are read. A CtFreeComp is accepted only here, inside a CtFree; on its own
                // it is among the rejected kinds below.
                const auto* comp = c.get<ZP::CtFreeComp>();
                if (!comp) fatal("fromZTExpr: non-exhaustive case (free-type component)");
                std::vector<Type> args;
                for (const ZPred& a : comp->args) args.push_back(fromZTExpr(a));
                vs.push_back(Variant{show_zvar(comp->con), List<Type>(std::move(args))});
            }
            return Type::Tfree{x.name, List<Variant>(std::move(vs))};
        }
        // The rejected kinds are spelled out instead of covered by a default label, so a compiler
        // can warn when a new kind has no case.
        case ZP::kZFalse: case ZP::kZTrue: case ZP::kZAnd: case ZP::kZOr: case ZP::kZImplies: case ZP::kZIff:
        case ZP::kZNot: case ZP::kZExists: case ZP::kZExists_1: case ZP::kZForall: case ZP::kZPLet:
        case ZP::kZEqual: case ZP::kZMember: case ZP::kZPre: case ZP::kZPSchema: case ZP::kCIntChoice:
        case ZP::kCExtChoice: case ZP::kCSeqComp: case ZP::kCGuard: case ZP::kCHPred: case ZP::kCPabs:
        case ZP::kCEabs: case ZP::kCIfThenElse: case ZP::kCSub: case ZP::kCUniv: case ZP::kCtFreeComp:
        case ZP::kCEqu: case ZP::kCObs: break;
    }
    fatal("fromZTExpr: non-exhaustive case: " + showZPred(t));
}

QVars fromZQVar(const ZExpr& b) {
    switch (b.kind()) {
        case ZE::kCQVar: return qvar(b.as<ZE::CQVar>().name);
        case ZE::kCQVarlist: return qvars(zvarNames(b.as<ZE::CQVarlist>().vars));
        case ZE::kCQQVar: return qvarr(b.as<ZE::CQQVar>().name);
        case ZE::kCQQVarlist: return qvarr(b.as<ZE::CQQVarlist>().name);
        case ZE::kCQQPair: {
            const auto& x = b.as<ZE::CQQPair>();
            // Both halves are binders in their own right, so pairs may nest; each half is
            // translated first and the results are merged.
            return qvarmrg(fromZQVar(x.first), fromZQVar(x.second));
        }
        case ZE::kZVar: case ZE::kZInt: case ZE::kZGiven: case ZE::kZFree0: case ZE::kZFree1: case ZE::kZTuple:
        case ZE::kZBinding: case ZE::kZSetDisplay: case ZE::kZSeqDisplay: case ZE::kZFSet: case ZE::kZIntSet:
        case ZE::kZGenerator: case ZE::kZCross: case ZE::kZFreeType: case ZE::kZPowerSet: case ZE::kZFuncSet:
        case ZE::kZSetComp: case ZE::kZLambda: case ZE::kZESchema: case ZE::kZGivenSet: case ZE::kZUniverse:
        case ZE::kZCall: case ZE::kZReln: case ZE::kZFunc1: case ZE::kZFunc2: case ZE::kZStrange: case ZE::kZMu:
        case ZE::kZELet: case ZE::kZIf_Then_Else: case ZE::kZSelect: case ZE::kZTheta: case ZE::kCEVarExpr:
        case ZE::kCEEabs: case ZE::kCESub: case ZE::kCSetComp: case ZE::kCSeqCompre: break;
    }
    fatal("fromZQVar: non-exhaustive case: " + showZExpr(b));
}

// ---- Names ----------------------------------------------------------------------------------------

std::string fromZVar(const ZVar& v) { return show_zvar(v); }

// The prefixes keep the three forms of one name apart: S, Delta:S and Xi:S.
std::string fromZSName(const ZSName& n) {
    switch (n.kind()) {
        case ZSName::kZSPlain: return n.as<ZSName::ZSPlain>().name;
        case ZSName::kZSDelta: return "Delta:" + n.as<ZSName::ZSDelta>().name;
        case ZSName::kZSXi: return "Xi:" + n.as<ZSName::ZSXi>().name;
    }
    fatal("fromZSName: impossible schema name");
}

// A plain reference yields its schema name; any other schema expression yields one fixed text,
// whatever its content.
std::string fromZSexpr(const ZSExpr& s) {
    if (const auto* r = s.get<ZSExpr::ZSRef>()) return fromZSName(r->name);
    return "Schema Expression not implemented";
}

// Choose and AltChoose give the bare variable name. The other forms give a message in the same
// string type, so a caller that needs a real variable has to look at the kind.
std::string getZVarGenFilt(const ZGenFilt& g) {
    switch (g.kind()) {
        case ZGenFilt::kChoose: return show_zvar(g.as<ZGenFilt::Choose>().var);
        case ZGenFilt::kAltChoose: return show_zvar(g.as<ZGenFilt::AltChoose>().var);
        case ZGenFilt::kInclude: return "GenFlt Include not handled: " + showZSExpr(g.as<ZGenFilt::Include>().schema);
        case ZGenFilt::kCheck: return "GenFlt Check not handled: " + showZPred(g.as<ZGenFilt::Check>().pred);
        case ZGenFilt::kEvaluate: return "GenFlt Evaluate not Handled: " + show_zvar(g.as<ZGenFilt::Evaluate>().var);
    }
    fatal("getZVarGenFilt: impossible declaration");
}

}  // namespace pel
