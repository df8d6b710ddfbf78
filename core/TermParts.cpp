/*
 * Turns one predicate or expression node into a flat record: a name string plus its immediate
 * sub-terms, split into separate lists by sort. The two builders pick a handler by the form of the
 * node; the general handler gathers children through a collector, while quantified predicates,
 * language nodes and maps assemble lists of their own. Names come from separate switches that can
 * also be called alone, and the single-list accessors build the whole record and keep one part.
 * Alphabets, at the end, are tries from names to unit values.
 */
#include "core/TermParts.h"

#include "core/Builders.h"
#include "core/Walk.h"

namespace pel {

namespace {

// Range and body, or the body alone when the range is exactly TRUE.
List<Pred> rangeBody(const Pred& rng, const Pred& body) {
    // The test looks only at the form of the range: a range such as Not(FALSE) is kept, giving two
    // predicates. The body is last in both cases, so the list size tells whether a range was
    // present.
    if (rng.kind() == Pred::kTRUE) return List<Pred>{body};
    return List<Pred>{rng, body};
}

// Sorts language elements into three lists as it walks them. Order holds within a list but not
// between lists: LVar x, LList[LPred p, LExpr e], LVar y gives es = x, e, y and ps = p.
struct LangCollect {
    std::vector<Pred> ps;
    std::vector<Expr> es;
    std::vector<Type> ts;

    void visit(const List<LElem>& elems) {
        for (const LElem& el : elems) {
            switch (el.kind()) {
                case LElem::kLVar: es.push_back(Expr::Var{el.as<LElem::LVar>().name}); break;
                case LElem::kLType: ts.push_back(el.as<LElem::LType>().t); break;
                case LElem::kLExpr: es.push_back(el.as<LElem::LExpr>().e); break;
                case LElem::kLPred: ps.push_back(el.as<LElem::LPred>().p); break;
                // Counted lists are visited in place like lists: every
                // predicate, expression and type of the elements shows.
                case LElem::kLList: visit(el.as<LElem::LList>().elems); break;
                // Only the elems of a counted list are read here, so two LCount elements that
                // differ elsewhere give the same parts.
                case LElem::kLCount: visit(el.as<LElem::LCount>().elems); break;
            }
        }
    }
};

// The children of one node, sorted by sort, in field order.
struct PartsOf {
    std::vector<Pred> ps;
    std::vector<Expr> es;
    std::vector<Type> ts;
    void operator()(const Pred& p) { ps.push_back(p); }
    void operator()(const Expr& e) { es.push_back(e); }
    void operator()(const Type& t) { ts.push_back(t); }

    template <class N>
    static PartsOf of(const N& x) {
        // The children are walked twice: the first pass only counts, so that each vector can be
        // reserved at its size before the second pass fills it.
        std::size_t np = 0, ne = 0, nt = 0;
        eachChild(x, Overload{[&](const Pred&) { ++np; }, [&](const Expr&) { ++ne; }, [&](const Type&) { ++nt; }});
        PartsOf c;
        c.ps.reserve(np);
        c.es.reserve(ne);
        c.ts.reserve(nt);
        eachChild(x, c);
        return c;
    }
    // Moves the collected vectors out, so a collector can give its result only once. Forms without
    // bound variables leave qs empty.
    PredParts pred(std::string name, List<QVars> qs = {}) {
        return {std::move(name), List<Pred>(std::move(ps)), List<Expr>(std::move(es)), std::move(qs),
                List<Type>(std::move(ts))};
    }
    ExprParts expr(std::string name, List<QVars> qs = {}) {
        return {std::move(name), List<Pred>(std::move(ps)), List<Expr>(std::move(es)), std::move(qs)};
    }
};

}  // namespace

// Builds the name itself instead of calling predNPart, so the "Lang-" prefix here must stay the
// same as the one there.
PredParts langParts(const Name& name, const List<LElem>& elems) {
    LangCollect c;
    c.visit(elems);
    return PredParts{"Lang-" + name, List<Pred>(std::move(c.ps)), List<Expr>(std::move(c.es)), {},
                     List<Type>(std::move(c.ts))};
}

// The last handler takes the forms that no earlier one matches. A substitution has its sub turned
// into a single qvars entry by mkSubQ.
PredParts predParts(const Pred& p) {
    return byForm(
        p,
        // Forall, Exists, Exists1: the binder's list; a TRUE range is left out.
        [&]<BindsQVars N>(const N& x) -> PredParts { return {predNPart(p), rangeBody(x.rng, x.body), {}, {x.qs}, {}}; },
        [&](const Pred::Sub& x) { return PartsOf::of(x).pred(predNPart(p), {mkSubQ(x.sub)}); },
        [&](const Pred::Psub& x) { return PartsOf::of(x).pred(predNPart(p), {mkSubQ(x.sub)}); },
        [&](const Pred::Lang& x) { return langParts(x.name, x.elems); },
        [&](const auto& x) { return PartsOf::of(x).pred(predNPart(p)); });
}

// Unlike predParts, the binder case does not go through rangeBody, so no TRUE range is filtered
// out here.
ExprParts exprParts(const Expr& e) {
    return byForm(
        e, [&]<BindsQVars N>(const N& x) { return PartsOf::of(x).expr(exprNPart(e), {x.qs}); },
        [&](const Expr::Esub& x) { return PartsOf::of(x).expr(exprNPart(e), {mkSubQ(x.sub)}); },
        // All first components, then all second components.
        [&](const Expr::Map& x) {
            // Maplets (a, 1), (b, 2) give a, b, 1, 2: with n maplets, the partner of entry i is
            // entry i + n.
            std::vector<Expr> es;
            es.reserve(2 * x.maplets.size());
            for (const auto& m : x.maplets) es.push_back(m.first);
            for (const auto& m : x.maplets) es.push_back(m.second);
            return ExprParts{exprNPart(e), {}, List<Expr>(std::move(es)), {}};
        },
        [&](const auto& x) { return PartsOf::of(x).expr(exprNPart(e)); });
}

std::string predNPart(const Pred& p) {
    switch (p.kind()) {
        case Pred::kTRUE: return "TRUE";
        case Pred::kFALSE: return "FALSE";
        case Pred::kObs: return "Obs";
        case Pred::kDefd: return "Defd";
        case Pred::kTypeOf: return "TypeOf";
        case Pred::kNot: return "Not";
        case Pred::kAnd: return "And";
        case Pred::kOr: return "Or";
        case Pred::kImp: return "Imp";
        case Pred::kEqv: return "Eqv";
        case Pred::kForall: return "Forall";
        case Pred::kExists: return "Exists";
        case Pred::kExists1: return "Exists1";
        case Pred::kUniv: return "Univ";
        case Pred::kSub: return "Sub";
        case Pred::kPvar: return "Pvar-" + p.as<Pred::Pvar>().name;
        case Pred::kIf: return "If";
        case Pred::kNDC: return "NDC";
        case Pred::kRfdBy: return "RfdBy";
        case Pred::kLang: return "Lang-" + p.as<Pred::Lang>().name;
        case Pred::kPset: return "Pset";
        case Pred::kPsetc: return "Psetc";
        case Pred::kPforall: return "Pforall";
        case Pred::kPexists: return "Pexists";
        case Pred::kPsub: return "Sub";
        case Pred::kPeabs: return "Peabs";
        case Pred::kPpabs: return "Ppabs";
        case Pred::kPapp: return "Papp";
        case Pred::kPerror: return "pred";
        case Pred::kPfocus: return "Pfocus";
    }
    // Reached only for a kind that no case above handles, so a new predicate form needs its own
    // case.
    fatal("predNPart: no such predicate form");
}

// Each of these accessors builds the full view and drops the rest; a caller that needs several
// lists does less work by calling predParts once.
List<Pred> predPParts(const Pred& p) { return predParts(p).preds; }
List<Expr> predEParts(const Pred& p) { return predParts(p).exprs; }
List<QVars> predQParts(const Pred& p) { return predParts(p).qvars; }
List<Type> predTParts(const Pred& p) { return predParts(p).types; }

std::string exprNPart(const Expr& e) {
    switch (e.kind()) {
        case Expr::kT: return "T";
        case Expr::kF: return "F";
        case Expr::kNum: return "Num";
        case Expr::kVar: return "Var-" + e.as<Expr::Var>().name;
        case Expr::kProd: return "Prod";
        case Expr::kApp: return "App";
        case Expr::kBin: return "Bin";
        case Expr::kEqual: return "Equal";
        case Expr::kSet: return "Set";
        case Expr::kSetc: return "Setc";
        case Expr::kSeq: return "Seq";
        case Expr::kSeqc: return "Seqc";
        case Expr::kMap: return "Map";
        case Expr::kCond: return "Cond";
        case Expr::kBuild: return "Build";
        case Expr::kThe: return "The";
        case Expr::kEvar: return "Evar-" + e.as<Expr::Evar>().name;
        case Expr::kEabs: return "Eabs";
        case Expr::kEsub: return "Esub";
        case Expr::kEerror: return "expr";
        case Expr::kEfocus: return "Efocus";
    }
    fatal("exprNPart: no such expression form");
}
List<Pred> exprPParts(const Expr& e) { return exprParts(e).preds; }
List<Expr> exprEParts(const Expr& e) { return exprParts(e).exprs; }
List<QVars> exprQParts(const Expr& e) { return exprParts(e).qvars; }

// Names are passed on in the given order, repeats included; lbuild alone decides how equal keys
// are merged.
Alphabet mkAlpha(const Names& names) {
    std::vector<TrieEntry<Unit>> entries;
    entries.reserve(names.size());
    for (const Name& n : names) entries.emplace_back(n, Unit{});
    return lbuild(TrieEntries<Unit>(std::move(entries)));
}

// The unit value says nothing, so membership is just whether the lookup finds an entry.
bool mofA(const Name& n, const Alphabet& a) { return tfind(a, n) != nullptr; }

}  // namespace pel
