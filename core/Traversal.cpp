/*
 * Rebuilds a term one level deep through caller-supplied functions, and gathers sub-terms or
 * construct names by recursive walks. The maps switch on the node's kind, copy the node, replace
 * the listed fields in the copy, and hand back the original handle if no child came back as a
 * different node. The collectors carry one output vector down the recursion, so results appear in
 * visiting order. Those that return names sort and deduplicate that vector at the end. The maps
 * stop fatally on a focus node, while the collectors look through it.
 */
#include "core/Traversal.h"

#include <algorithm>

#include "core/Debug.h"

namespace pel {

namespace {

// A child is "kept" when the function gave back the very node it was given;
// a node whose children are all kept is returned itself instead of an equal
// copy, which saves allocations when most of a term maps to itself.
//
// Each form is rebuilt by a function of its own (mapNode below), so that the
// dispatching frame stays small: callers recurse through the maps once per
// level of a term.

template <class T, class F>
T step(F& f, const T& x, bool& changed) {
    // f runs exactly once per child here, so a caller's function may count or accumulate as it
    // goes.
    T y = f(x);
    // The test is node identity, not equality: an equal term built afresh counts as a change. The
    // flag is only ever raised, never cleared, so one flag can cover a whole run of children.
    if (!y.sameNode(x)) changed = true;
    return y;
}

// Maps a list and hands back xs itself when every element is kept. With [a, b, c] where only b
// becomes b', the result is a new list [a, b', c] and changed is raised; with nothing replaced, or
// with an empty list, changed stays as it was.
template <class T, class F>
List<T> stepList(F& f, const List<T>& xs, bool& changed) {
    // A flag local to this list is needed because changed may already be true from an earlier
    // field of the same node; testing changed instead would rebuild a list whose own elements were
    // all kept.
    bool any = false;
    std::vector<T> out;
    out.reserve(xs.size());
    for (const T& x : xs) out.push_back(step(f, x, any));
    if (!any) return xs;
    changed = true;
    return List<T>(std::move(out));
}

// Same scheme as stepList for substitution pairs: the name v is carried over as it stands and only
// the replacement r goes through f, so length, order and names are preserved.
template <class R, class F>
List<std::pair<Name, R>> stepPairs(F& f, const List<std::pair<Name, R>>& xs, bool& changed) {
    bool any = false;
    std::vector<std::pair<Name, R>> out;
    out.reserve(xs.size());
    for (const auto& [v, r] : xs) out.emplace_back(v, step(f, r, any));
    if (!any) return xs;
    changed = true;
    return List<std::pair<Name, R>>(std::move(out));
}

// Bundles the two callbacks so that mapNode and mapField take one argument for both. It holds
// references to the parameters of mapL, mapP or mapE, so it must not outlive the call that created
// it.
struct Fns {
    PredFn& onPred;
    ExprFn& onExpr;
};

// Declared ahead because mapLElem and mapLElems call each other for nested lists.
List<LElem> mapLElems(Fns& fs, const List<LElem>& xs, bool& changed);

// Maps one construct element, descending through nested lists until it meets an expression or
// predicate, to which the callback is applied once. As in the list helpers, the local flag c
// records a change in this element alone, and changed is raised only when c is.
LElem mapLElem(Fns& fs, const LElem& el, bool& changed) {
    bool c = false;
    switch (el.kind()) {
        case LElem::kLExpr: {
            Expr e = step(fs.onExpr, el.as<LElem::LExpr>().e, c);
            if (!c) return el;
            changed = true;
            return LElem::LExpr{std::move(e)};
        }
        case LElem::kLPred: {
            Pred p = step(fs.onPred, el.as<LElem::LPred>().p, c);
            if (!c) return el;
            changed = true;
            return LElem::LPred{std::move(p)};
        }
        // A nested list counts as changed when anything at any depth inside it changed; otherwise
        // el is returned and the enclosing lists can be kept too. For LList [LExpr a, LList [LExpr
        // b]], replacing b rebuilds both lists but keeps the element holding a.
        case LElem::kLList: {
            List<LElem> xs = mapLElems(fs, el.as<LElem::LList>().elems, c);
            if (!c) return el;
            changed = true;
            return LElem::LList{std::move(xs)};
        }
        case LElem::kLCount: {
            List<LElem> xs = mapLElems(fs, el.as<LElem::LCount>().elems, c);
            if (!c) return el;
            changed = true;
            return LElem::LCount{std::move(xs)};
        }
        // Elements that hold neither an expression, a predicate nor further elements come back
        // untouched, without calling either function.
        default: return el;
    }
}

// The list half of the recursion, with its own flag for the reason given in stepList. It visits
// elements first to last.
List<LElem> mapLElems(Fns& fs, const List<LElem>& xs, bool& changed) {
    bool any = false;
    std::vector<LElem> out;
    out.reserve(xs.size());
    for (const LElem& x : xs) out.push_back(mapLElem(fs, x, any));
    if (!any) return xs;
    changed = true;
    return List<LElem>(std::move(out));
}

// One field of a node copy, mapped in place by the function of its sort.
void mapField(Fns& fs, Pred& x, bool& c) { x = step(fs.onPred, x, c); }
// The overloads are chosen by the field's static type, so mapNode need not say which callback a
// field takes. A new field type in a form requires a new overload here.
void mapField(Fns& fs, Expr& x, bool& c) { x = step(fs.onExpr, x, c); }
void mapField(Fns& fs, List<Pred>& xs, bool& c) { xs = stepList(fs.onPred, xs, c); }
void mapField(Fns& fs, List<Expr>& xs, bool& c) { xs = stepList(fs.onExpr, xs, c); }
void mapField(Fns& fs, List<LElem>& xs, bool& c) { xs = mapLElems(fs, xs, c); }
// The replacements are expressions and therefore go to onExpr, vsubs before lsubs. The other
// members of the substitution are left as copied. Both calls share c, which is fine because
// stepPairs decides on its own local flag whether to rebuild.
void mapField(Fns& fs, ESubst& s, bool& c) {
    s.vsubs = stepPairs(fs.onExpr, s.vsubs, c);
    s.lsubs = stepPairs(fs.onExpr, s.lsubs, c);
}
// Here the replacements are predicates, so they go to onPred; the order is the same as for ESubst.
void mapField(Fns& fs, PSubst& s, bool& c) {
    s.vsubs = stepPairs(fs.onPred, s.vsubs, c);
    s.lsubs = stepPairs(fs.onPred, s.lsubs, c);
}
// Maplets are mapped pair by pair, left side before right side. If every side is kept, ms is left
// alone and c is not touched.
void mapField(Fns& fs, List<std::pair<Expr, Expr>>& ms, bool& c) {
    bool any = false;
    std::vector<std::pair<Expr, Expr>> out;
    out.reserve(ms.size());
    for (const auto& [d, r] : ms) {
        // The left side is mapped in a statement of its own because C++ does not fix the order in
        // which function arguments are evaluated; with both calls inside emplace_back, the
        // callbacks could run right side first.
        Expr d1 = step(fs.onExpr, d, any);
        out.emplace_back(std::move(d1), step(fs.onExpr, r, any));
    }
    if (!any) return;
    c = true;
    ms = List<std::pair<Expr, Expr>>(std::move(out));
}

// The node of form N with the listed fields mapped, in the order listed; the
// node itself when every field is kept.
template <class Sort, class N, auto... Fields>
[[gnu::noinline]] Sort mapNode(Fns& fs, const Sort& t) {
    // Working on a copy leaves t intact and carries over the fields that are not listed, such as
    // the name of a Lang node. The comma fold below runs the fields strictly left to right, so the
    // order of the template arguments is the order in which callbacks see the children.
    N y = t.template as<N>();
    bool c = false;
    (mapField(fs, y.*Fields, c), ...);
    // Dropping the copy and returning t keeps the node's identity, which is what lets an enclosing
    // map that uses step see this child as kept.
    if (!c) return t;
    return Sort(std::move(y));
}

}  // namespace

// Entry point for a single element. The flag is required by mapLElem but has no further use here,
// since the caller can compare nodes itself.
LElem mapL(PredFn onPred, ExprFn onExpr, const LElem& el) {
    Fns fs{onPred, onExpr};
    bool changed = false;
    return mapLElem(fs, el, changed);
}

// Picks the form of p and leaves the rebuilding to mapNode, naming the fields that hold sub-terms.
// For an Imp whose right side alone is replaced, the result is a new Imp with the old left node;
// if both sides are kept, p itself is returned. A new form with sub-terms needs a case here and in
// the collectors below, or its children will be passed over.
Pred mapP(PredFn onPred, ExprFn onExpr, const Pred& p) {
    using P = Pred;
    Fns fs{onPred, onExpr};
    switch (p.kind()) {
        case P::kTRUE:
        case P::kFALSE:
        case P::kPvar:
        // Leaves return at once, so neither callback is called for them.
        case P::kPerror: return p;
        case P::kObs: return mapNode<P, P::Obs, &P::Obs::e>(fs, p);
        case P::kDefd: return mapNode<P, P::Defd, &P::Defd::e>(fs, p);
        case P::kTypeOf: return mapNode<P, P::TypeOf, &P::TypeOf::e>(fs, p);
        case P::kNot: return mapNode<P, P::Not, &P::Not::p>(fs, p);
        case P::kUniv: return mapNode<P, P::Univ, &P::Univ::p>(fs, p);
        case P::kAnd: return mapNode<P, P::And, &P::And::ps>(fs, p);
        case P::kOr: return mapNode<P, P::Or, &P::Or::ps>(fs, p);
        case P::kPset: return mapNode<P, P::Pset, &P::Pset::ps>(fs, p);
        case P::kImp: return mapNode<P, P::Imp, &P::Imp::left, &P::Imp::right>(fs, p);
        case P::kEqv: return mapNode<P, P::Eqv, &P::Eqv::left, &P::Eqv::right>(fs, p);
        case P::kNDC: return mapNode<P, P::NDC, &P::NDC::left, &P::NDC::right>(fs, p);
        case P::kRfdBy: return mapNode<P, P::RfdBy, &P::RfdBy::left, &P::RfdBy::right>(fs, p);
        case P::kPapp: return mapNode<P, P::Papp, &P::Papp::fn, &P::Papp::arg>(fs, p);
        case P::kIf: return mapNode<P, P::If, &P::If::cond, &P::If::then, &P::If::els>(fs, p);
        // The range is mapped before the body, and fields outside this list pass through as
        // copied. No renaming or capture check happens here, so a callback that needs to know
        // about bound variables must handle that itself.
        case P::kForall: return mapNode<P, P::Forall, &P::Forall::rng, &P::Forall::body>(fs, p);
        case P::kExists: return mapNode<P, P::Exists, &P::Exists::rng, &P::Exists::body>(fs, p);
        case P::kExists1: return mapNode<P, P::Exists1, &P::Exists1::rng, &P::Exists1::body>(fs, p);
        case P::kPsetc: return mapNode<P, P::Psetc, &P::Psetc::rng, &P::Psetc::body>(fs, p);
        case P::kPforall: return mapNode<P, P::Pforall, &P::Pforall::body>(fs, p);
        case P::kPexists: return mapNode<P, P::Pexists, &P::Pexists::body>(fs, p);
        case P::kPeabs: return mapNode<P, P::Peabs, &P::Peabs::body>(fs, p);
        case P::kPpabs: return mapNode<P, P::Ppabs, &P::Ppabs::body>(fs, p);
        // The body p goes to onPred, then the replacements to onExpr, because the overload for
        // ESubst is selected.
        case P::kSub: return mapNode<P, P::Sub, &P::Sub::p, &P::Sub::sub>(fs, p);
        // Unlike Sub, both the body and the replacements go to onPred.
        case P::kPsub: return mapNode<P, P::Psub, &P::Psub::p, &P::Psub::sub>(fs, p);
        // Only the elements are mapped; the construct's name stays, and the nested lists are
        // handled by mapLElems.
        case P::kLang: return mapNode<P, P::Lang, &P::Lang::elems>(fs, p);
        // There is no return or break after this call: the case relies on fatal not coming back.
        case P::kPfocus: fatal("mapP cannot handle focii" + debugPshow(p));
    }
    return p;
}

// The expression counterpart of mapP, with the same rule that e itself is returned when every
// listed field is kept. Fields of predicate type found inside an expression are sent to onPred by
// overload choice.
Expr mapE(PredFn onPred, ExprFn onExpr, const Expr& e) {
    using E = Expr;
    Fns fs{onPred, onExpr};
    switch (e.kind()) {
        case E::kT:
        case E::kF:
        case E::kNum:
        case E::kVar:
        case E::kEvar:
        case E::kEerror: return e;
        case E::kProd: return mapNode<E, E::Prod, &E::Prod::es>(fs, e);
        case E::kSet: return mapNode<E, E::Set, &E::Set::es>(fs, e);
        case E::kSeq: return mapNode<E, E::Seq, &E::Seq::es>(fs, e);
        // Only the argument is a sub-term to be mapped; whatever else App holds is copied
        // unchanged.
        case E::kApp: return mapNode<E, E::App, &E::App::arg>(fs, e);
        case E::kBin: return mapNode<E, E::Bin, &E::Bin::left, &E::Bin::right>(fs, e);
        case E::kEqual: return mapNode<E, E::Equal, &E::Equal::left, &E::Equal::right>(fs, e);
        case E::kSetc: return mapNode<E, E::Setc, &E::Setc::rng, &E::Setc::body>(fs, e);
        case E::kSeqc: return mapNode<E, E::Seqc, &E::Seqc::rng, &E::Seqc::body>(fs, e);
        case E::kMap: return mapNode<E, E::Map, &E::Map::maplets>(fs, e);
        // The condition is a predicate and goes to onPred, while the two branches go to onExpr, in
        // that order.
        case E::kCond: return mapNode<E, E::Cond, &E::Cond::cond, &E::Cond::then, &E::Cond::els>(fs, e);
        case E::kBuild: return mapNode<E, E::Build, &E::Build::args>(fs, e);
        // Both range and body are predicates here, so onExpr is not called for this form.
        case E::kThe: return mapNode<E, E::The, &E::The::rng, &E::The::body>(fs, e);
        case E::kEabs: return mapNode<E, E::Eabs, &E::Eabs::body>(fs, e);
        case E::kEsub: return mapNode<E, E::Esub, &E::Esub::e, &E::Esub::sub>(fs, e);
        case E::kEfocus: fatal("mapE cannot handle focii" + dbgEshow(0, e));
    }
    return e;
}

// Kept outside the accPseq template as an ordinary function. Its declaration is marked noreturn,
// so fatal must never return here; otherwise the behaviour would be undefined.
void accPseqLangStop() { fatal("accPseq Lang NYI"); }

// ---- Collectors --------------------------------------------------------------------------------

namespace {

// Declared ahead because exprsOfElems and exprsInto call each other when a construct holds
// predicates and a predicate holds constructs.
void exprsInto(std::vector<Expr>& out, const Pred& p);

// Appends to out in element order, flattening nested lists. For [LVar v, LList [LExpr e], LType t]
// it appends Var v, then e, and nothing for the type.
void exprsOfElems(std::vector<Expr>& out, const List<LElem>& elems) {
    for (const LElem& el : elems) {
        switch (el.kind()) {
            // A variable element holds just a name, so a new Var expression is built to stand for
            // it.
            case LElem::kLVar: out.push_back(Expr::Var{el.as<LElem::LVar>().name}); break;
            case LElem::kLType: break;
            case LElem::kLExpr: out.push_back(el.as<LElem::LExpr>().e); break;
            // A predicate element is not an expression itself, so it is searched for the outermost
            // expressions within it.
            case LElem::kLPred: exprsInto(out, el.as<LElem::LPred>().p); break;
            case LElem::kLList: exprsOfElems(out, el.as<LElem::LList>().elems); break;
            case LElem::kLCount: exprsOfElems(out, el.as<LElem::LCount>().elems); break;
        }
    }
}

// The node's own expressions first, then those of its sub-predicates in the
// order of predParts.
void exprsInto(std::vector<Expr>& out, const Pred& p) {
    // Recursion goes into predicates only. An expression that is found gets pushed whole and is
    // not opened, so predicates or expressions nested inside it are not reported separately.
    auto sub = [&](const Pred& q) { exprsInto(out, q); };
    switch (p.kind()) {
        case Pred::kObs: out.push_back(p.as<Pred::Obs>().e); break;
        case Pred::kDefd: out.push_back(p.as<Pred::Defd>().e); break;
        case Pred::kTypeOf: out.push_back(p.as<Pred::TypeOf>().e); break;
        // The replacements belong to the node itself and so come before the body's expressions.
        // Sub over Obs a, with vsubs [x to e1] and lsubs [y to e2], gives e1, e2, a. This differs
        // from mapP, which visits the body first.
        case Pred::kSub: {
            const auto& x = p.as<Pred::Sub>();
            for (const auto& vr : x.sub.vsubs) out.push_back(vr.second);
            for (const auto& vr : x.sub.lsubs) out.push_back(vr.second);
            sub(x.p);
            break;
        }
        // The replacements are predicates here, so the node has no expressions of its own: the
        // body is walked first, then each replacement.
        case Pred::kPsub: {
            const auto& x = p.as<Pred::Psub>();
            sub(x.p);
            for (const auto& vr : x.sub.vsubs) sub(vr.second);
            for (const auto& vr : x.sub.lsubs) sub(vr.second);
            break;
        }
        case Pred::kLang: exprsOfElems(out, p.as<Pred::Lang>().elems); break;
        case Pred::kNot: sub(p.as<Pred::Not>().p); break;
        case Pred::kUniv: sub(p.as<Pred::Univ>().p); break;
        case Pred::kAnd: for (const Pred& q : p.as<Pred::And>().ps) sub(q); break;
        case Pred::kOr: for (const Pred& q : p.as<Pred::Or>().ps) sub(q); break;
        case Pred::kPset: for (const Pred& q : p.as<Pred::Pset>().ps) sub(q); break;
        case Pred::kImp: sub(p.as<Pred::Imp>().left); sub(p.as<Pred::Imp>().right); break;
        case Pred::kEqv: sub(p.as<Pred::Eqv>().left); sub(p.as<Pred::Eqv>().right); break;
        case Pred::kNDC: sub(p.as<Pred::NDC>().left); sub(p.as<Pred::NDC>().right); break;
        case Pred::kRfdBy: sub(p.as<Pred::RfdBy>().left); sub(p.as<Pred::RfdBy>().right); break;
        case Pred::kPapp: sub(p.as<Pred::Papp>().fn); sub(p.as<Pred::Papp>().arg); break;
        case Pred::kIf: {
            const auto& x = p.as<Pred::If>();
            sub(x.cond);
            sub(x.then);
            sub(x.els);
            break;
        }
        // A TRUE range holds no expression, so visiting it changes nothing.
        case Pred::kForall: sub(p.as<Pred::Forall>().rng); sub(p.as<Pred::Forall>().body); break;
        case Pred::kExists: sub(p.as<Pred::Exists>().rng); sub(p.as<Pred::Exists>().body); break;
        case Pred::kExists1: sub(p.as<Pred::Exists1>().rng); sub(p.as<Pred::Exists1>().body); break;
        case Pred::kPsetc: sub(p.as<Pred::Psetc>().rng); sub(p.as<Pred::Psetc>().body); break;
        case Pred::kPforall: sub(p.as<Pred::Pforall>().body); break;
        case Pred::kPexists: sub(p.as<Pred::Pexists>().body); break;
        case Pred::kPeabs: sub(p.as<Pred::Peabs>().body); break;
        case Pred::kPpabs: sub(p.as<Pred::Ppabs>().body); break;
        // A focus is transparent to this walk, whereas mapP stops on it.
        case Pred::kPfocus: sub(p.as<Pred::Pfocus>().focus); break;
        case Pred::kTRUE:
        case Pred::kFALSE:
        case Pred::kPvar:
        case Pred::kPerror: break;
    }
}

// The node's own predicates first, then those of its sub-expressions in the
// order of exprParts.
void predsInto(std::vector<Pred>& out, const Expr& e) {
    // The mirror image of exprsInto: recursion goes into expressions only, and a predicate that is
    // found is pushed whole without being opened.
    auto sub = [&](const Expr& x) { predsInto(out, x); };
    switch (e.kind()) {
        case Expr::kProd: for (const Expr& x : e.as<Expr::Prod>().es) sub(x); break;
        case Expr::kSet: for (const Expr& x : e.as<Expr::Set>().es) sub(x); break;
        case Expr::kSeq: for (const Expr& x : e.as<Expr::Seq>().es) sub(x); break;
        case Expr::kBuild: for (const Expr& x : e.as<Expr::Build>().args) sub(x); break;
        case Expr::kApp: sub(e.as<Expr::App>().arg); break;
        case Expr::kBin: sub(e.as<Expr::Bin>().left); sub(e.as<Expr::Bin>().right); break;
        case Expr::kEqual: sub(e.as<Expr::Equal>().left); sub(e.as<Expr::Equal>().right); break;
        // The range is pushed as the outermost predicate and the body is searched, being an
        // expression. The predicates inside the range are not listed on their own.
        case Expr::kSetc: out.push_back(e.as<Expr::Setc>().rng); sub(e.as<Expr::Setc>().body); break;
        case Expr::kSeqc: out.push_back(e.as<Expr::Seqc>().rng); sub(e.as<Expr::Seqc>().body); break;
        // Two passes are made so that all left sides come before all right sides: for maplets (a,
        // b), (c, d) the order is a, c, b, d. Merging the loops would give a, b, c, d and change
        // the order of the result.
        case Expr::kMap: {
            const auto& ms = e.as<Expr::Map>().maplets;
            for (const auto& m : ms) sub(m.first);
            for (const auto& m : ms) sub(m.second);
            break;
        }
        case Expr::kCond: {
            const auto& x = e.as<Expr::Cond>();
            out.push_back(x.cond);
            sub(x.then);
            sub(x.els);
            break;
        }
        // Both parts are predicates, so both are pushed and there is nothing left to search.
        case Expr::kThe: out.push_back(e.as<Expr::The>().rng); out.push_back(e.as<Expr::The>().body); break;
        case Expr::kEabs: sub(e.as<Expr::Eabs>().body); break;
        // The replacements are expressions, so they are searched like the body and after it,
        // rather than pushed.
        case Expr::kEsub: {
            const auto& x = e.as<Expr::Esub>();
            sub(x.e);
            for (const auto& vr : x.sub.vsubs) sub(vr.second);
            for (const auto& vr : x.sub.lsubs) sub(vr.second);
            break;
        }
        case Expr::kEfocus: sub(e.as<Expr::Efocus>().focus); break;
        case Expr::kT:
        case Expr::kF:
        case Expr::kNum:
        case Expr::kVar:
        case Expr::kEvar:
        case Expr::kEerror: break;
    }
}

// Construct names: gathered in one walk, then sorted with duplicates
// dropped, which is the merge of the per-part sets.
struct LangNames {
    // Holds names in visiting order with repeats until result() is called, so several terms can be
    // walked into the same collector first.
    std::vector<Name> names;

    // Together with expr and elem this covers the whole term, crossing freely between predicates,
    // expressions and construct elements. Visiting order has no effect on the outcome, since
    // result() sorts, but skipping a child would lose the names below it.
    void pred(const Pred& p) {
        switch (p.kind()) {
            case Pred::kObs: expr(p.as<Pred::Obs>().e); break;
            case Pred::kDefd: expr(p.as<Pred::Defd>().e); break;
            case Pred::kTypeOf: expr(p.as<Pred::TypeOf>().e); break;
            case Pred::kNot: pred(p.as<Pred::Not>().p); break;
            case Pred::kUniv: pred(p.as<Pred::Univ>().p); break;
            case Pred::kPforall: pred(p.as<Pred::Pforall>().body); break;
            case Pred::kPexists: pred(p.as<Pred::Pexists>().body); break;
            case Pred::kPeabs: pred(p.as<Pred::Peabs>().body); break;
            case Pred::kPpabs: pred(p.as<Pred::Ppabs>().body); break;
            case Pred::kPfocus: pred(p.as<Pred::Pfocus>().focus); break;
            case Pred::kAnd: for (const Pred& q : p.as<Pred::And>().ps) pred(q); break;
            case Pred::kOr: for (const Pred& q : p.as<Pred::Or>().ps) pred(q); break;
            case Pred::kPset: for (const Pred& q : p.as<Pred::Pset>().ps) pred(q); break;
            case Pred::kImp: pred(p.as<Pred::Imp>().left); pred(p.as<Pred::Imp>().right); break;
            case Pred::kEqv: pred(p.as<Pred::Eqv>().left); pred(p.as<Pred::Eqv>().right); break;
            case Pred::kNDC: pred(p.as<Pred::NDC>().left); pred(p.as<Pred::NDC>().right); break;
            case Pred::kRfdBy: pred(p.as<Pred::RfdBy>().left); pred(p.as<Pred::RfdBy>().right); break;
            case Pred::kPapp: pred(p.as<Pred::Papp>().fn); pred(p.as<Pred::Papp>().arg); break;
            case Pred::kIf: {
                const auto& x = p.as<Pred::If>();
                pred(x.cond);
                pred(x.then);
                pred(x.els);
                break;
            }
            case Pred::kForall: pred(p.as<Pred::Forall>().rng); pred(p.as<Pred::Forall>().body); break;
            case Pred::kExists: pred(p.as<Pred::Exists>().rng); pred(p.as<Pred::Exists>().body); break;
            case Pred::kExists1: pred(p.as<Pred::Exists1>().rng); pred(p.as<Pred::Exists1>().body); break;
            case Pred::kPsetc: pred(p.as<Pred::Psetc>().rng); pred(p.as<Pred::Psetc>().body); break;
            case Pred::kSub: {
                const auto& x = p.as<Pred::Sub>();
                pred(x.p);
                for (const auto& vr : x.sub.vsubs) expr(vr.second);
                for (const auto& vr : x.sub.lsubs) expr(vr.second);
                break;
            }
            case Pred::kPsub: {
                const auto& x = p.as<Pred::Psub>();
                pred(x.p);
                for (const auto& vr : x.sub.vsubs) pred(vr.second);
                for (const auto& vr : x.sub.lsubs) pred(vr.second);
                break;
            }
            // The one place where a name is recorded. The elements are walked as well, so a
            // construct nested inside another construct's arguments is found too.
            case Pred::kLang: {
                const auto& x = p.as<Pred::Lang>();
                names.push_back(x.name);
                for (const LElem& el : x.elems) elem(el);
                break;
            }
            case Pred::kTRUE:
            case Pred::kFALSE:
            case Pred::kPvar:
            case Pred::kPerror: break;
        }
    }

    // Follows predicates found inside expressions, unlike predsInto, which stops at them. It
    // records nothing itself; names are added when the walk reaches a Lang predicate.
    void expr(const Expr& e) {
        switch (e.kind()) {
            case Expr::kProd: for (const Expr& x : e.as<Expr::Prod>().es) expr(x); break;
            case Expr::kSet: for (const Expr& x : e.as<Expr::Set>().es) expr(x); break;
            case Expr::kSeq: for (const Expr& x : e.as<Expr::Seq>().es) expr(x); break;
            case Expr::kBuild: for (const Expr& x : e.as<Expr::Build>().args) expr(x); break;
            case Expr::kApp: expr(e.as<Expr::App>().arg); break;
            case Expr::kEabs: expr(e.as<Expr::Eabs>().body); break;
            case Expr::kEfocus: expr(e.as<Expr::Efocus>().focus); break;
            case Expr::kBin: expr(e.as<Expr::Bin>().left); expr(e.as<Expr::Bin>().right); break;
            case Expr::kEqual: expr(e.as<Expr::Equal>().left); expr(e.as<Expr::Equal>().right); break;
            case Expr::kSetc: pred(e.as<Expr::Setc>().rng); expr(e.as<Expr::Setc>().body); break;
            case Expr::kSeqc: pred(e.as<Expr::Seqc>().rng); expr(e.as<Expr::Seqc>().body); break;
            // One pass over the pairs is enough here, because the order of names does not survive
            // the sort.
            case Expr::kMap:
                for (const auto& m : e.as<Expr::Map>().maplets) {
                    expr(m.first);
                    expr(m.second);
                }
                break;
            case Expr::kCond: {
                const auto& x = e.as<Expr::Cond>();
                pred(x.cond);
                expr(x.then);
                expr(x.els);
                break;
            }
            case Expr::kThe: pred(e.as<Expr::The>().rng); pred(e.as<Expr::The>().body); break;
            case Expr::kEsub: {
                const auto& x = e.as<Expr::Esub>();
                expr(x.e);
                for (const auto& vr : x.sub.vsubs) expr(vr.second);
                for (const auto& vr : x.sub.lsubs) expr(vr.second);
                break;
            }
            case Expr::kT:
            case Expr::kF:
            case Expr::kNum:
            case Expr::kVar:
            case Expr::kEvar:
            case Expr::kEerror: break;
        }
    }

    // Variable and type elements add nothing: the collector records names of constructs, not those
    // of variables or types.
    void elem(const LElem& el) {
        switch (el.kind()) {
            case LElem::kLExpr: expr(el.as<LElem::LExpr>().e); break;
            case LElem::kLPred: pred(el.as<LElem::LPred>().p); break;
            case LElem::kLList: for (const LElem& x : el.as<LElem::LList>().elems) elem(x); break;
            case LElem::kLCount: for (const LElem& x : el.as<LElem::LCount>().elems) elem(x); break;
            case LElem::kLVar:
            case LElem::kLType: break;
        }
    }

    // Call this once, after all walking is done, because it moves the vector out of the collector.
    Names result() {
        std::sort(names.begin(), names.end());
        // std::unique drops only adjacent repeats, so the sort must come first: [b, a, b] becomes
        // [a, b, b] and then [a, b]. It also only shifts the survivors forward, hence the erase of
        // the leftover tail.
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return Names(std::move(names));
    }
};

}  // namespace

// Starts with an empty vector and moves it into the list, so a predicate without expressions gives
// an empty list.
List<Expr> exprsOf(const Pred& p) {
    std::vector<Expr> out;
    exprsInto(out, p);
    return List<Expr>(std::move(out));
}

// For an expression with no predicate in it, such as a plain variable, the result is empty.
List<Pred> predsOf(const Expr& e) {
    std::vector<Pred> out;
    predsInto(out, e);
    return List<Pred>(std::move(out));
}

// A fresh collector per call means that no names carry over from one query to the next.
Names predLang(const Pred& p) {
    LangNames c;
    c.pred(p);
    return c.result();
}

Names exprLang(const Expr& e) {
    LangNames c;
    c.expr(e);
    return c.result();
}

Names langLang(const LElem& el) {
    LangNames c;
    c.elem(el);
    return c.result();
}

// All the predicates share one collector, so a name used by several of them appears once in the
// result. An empty list gives no names.
Names predsLang(const List<Pred>& ps) {
    LangNames c;
    for (const Pred& p : ps) c.pred(p);
    return c.result();
}

Names exprsLang(const List<Expr>& es) {
    LangNames c;
    for (const Expr& e : es) c.expr(e);
    return c.result();
}

Names langsLang(const List<LElem>& els) {
    LangNames c;
    for (const LElem& el : els) c.elem(el);
    return c.result();
}

// ---- Alphabets -------------------------------------------------------------------------------

bool isOutA(const Name& n) { return !n.empty() && n.back() == '\''; }
// This is not simply the negation of isOutA, since both are false for the empty name. The
// emptiness test must also come first, because back() on an empty string is undefined. Only the
// last character counts: x' is an output name, while x and x'0 are input names.
bool isInA(const Name& n) { return !n.empty() && n.back() != '\''; }

}  // namespace pel
