// A one-level rebuild of a predicate over its predicate parts only, for the
// walks of tidying, simplification and expansion.
//
// mapPredParts(f, p) is mapP(f, identity, p) without the type-erased
// callbacks: the function is called directly, so a walk that recurses
// through it spends a few small frames per level of the term and stays well
// within the stack at the readers' depth limit, also in sanitizer builds.
// Parts that f gives back unchanged (the same node) are kept, and so is p
// when every part is.
//
// The predicate parts: the operands of the connectives and of Papp, range
// and body of quantifiers and Psetc, the bodies of Univ, Sub, Pforall,
// Pexists, Peabs and Ppabs, the elements of Pset, the body and replacements
// of Psub, the predicate elements of Lang. Expressions, substitutions of
// expressions and names are kept. A focus node is a fatal stop, as for mapP.
#pragma once

#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Traversal.h"
#include "core/Utilities.h"

namespace pel {

namespace detail {

template <class F>
Pred stepPart(F& f, const Pred& x, bool& changed) {
    Pred y = f(x);
    if (!y.sameNode(x)) changed = true;
    return y;
}

template <class F>
List<Pred> stepPart(F& f, const List<Pred>& xs, bool& changed) {
    bool any = false;
    std::vector<Pred> out;
    out.reserve(xs.size());
    for (const Pred& x : xs) out.push_back(stepPart(f, x, any));
    if (!any) return xs;
    changed = true;
    return List<Pred>(std::move(out));
}

template <class F>
List<std::pair<Name, Pred>> stepPart(F& f, const List<std::pair<Name, Pred>>& xs, bool& changed) {
    bool any = false;
    std::vector<std::pair<Name, Pred>> out;
    out.reserve(xs.size());
    for (const auto& [v, r] : xs) out.emplace_back(v, stepPart(f, r, any));
    if (!any) return xs;
    changed = true;
    return List<std::pair<Name, Pred>>(std::move(out));
}

template <class F>
PSubst stepPart(F& f, const PSubst& s, bool& changed) {
    return PSubst{s.focus, stepPart(f, s.vsubs, changed), stepPart(f, s.lsubs, changed)};
}

template <class F>
List<LElem> stepPart(F& f, const List<LElem>& els, bool& changed) {
    auto onPred = [&](const Pred& x) { return f(x); };
    auto sameExpr = [](const Expr& e) { return e; };
    bool any = false;
    std::vector<LElem> out;
    out.reserve(els.size());
    for (const LElem& el : els) {
        LElem y = mapL(onPred, sameExpr, el);
        if (!y.sameNode(el)) any = true;
        out.push_back(std::move(y));
    }
    if (!any) return els;
    changed = true;
    return List<LElem>(std::move(out));
}

// The node of form N with the listed fields stepped in order; p itself
// when every field is kept.
template <class N, auto... Fields, class F>
[[gnu::noinline]] Pred rebuildParts(F& f, const Pred& p) {
    N y = p.as<N>();
    bool c = false;
    ((y.*Fields = stepPart(f, y.*Fields, c)), ...);
    if (!c) return p;
    return Pred(std::move(y));
}

}  // namespace detail

template <class F>
Pred mapPredParts(F&& f, const Pred& p) {
    using P = Pred;
    using detail::rebuildParts;
    switch (p.kind()) {
        case P::kTRUE:
        case P::kFALSE:
        case P::kObs:
        case P::kDefd:
        case P::kTypeOf:
        case P::kPvar:
        case P::kPerror: return p;
        case P::kNot: return rebuildParts<P::Not, &P::Not::p>(f, p);
        case P::kUniv: return rebuildParts<P::Univ, &P::Univ::p>(f, p);
        case P::kAnd: return rebuildParts<P::And, &P::And::ps>(f, p);
        case P::kOr: return rebuildParts<P::Or, &P::Or::ps>(f, p);
        case P::kPset: return rebuildParts<P::Pset, &P::Pset::ps>(f, p);
        case P::kImp: return rebuildParts<P::Imp, &P::Imp::left, &P::Imp::right>(f, p);
        case P::kEqv: return rebuildParts<P::Eqv, &P::Eqv::left, &P::Eqv::right>(f, p);
        case P::kNDC: return rebuildParts<P::NDC, &P::NDC::left, &P::NDC::right>(f, p);
        case P::kRfdBy: return rebuildParts<P::RfdBy, &P::RfdBy::left, &P::RfdBy::right>(f, p);
        case P::kPapp: return rebuildParts<P::Papp, &P::Papp::fn, &P::Papp::arg>(f, p);
        case P::kForall: return rebuildParts<P::Forall, &P::Forall::rng, &P::Forall::body>(f, p);
        case P::kExists: return rebuildParts<P::Exists, &P::Exists::rng, &P::Exists::body>(f, p);
        case P::kExists1: return rebuildParts<P::Exists1, &P::Exists1::rng, &P::Exists1::body>(f, p);
        case P::kPsetc: return rebuildParts<P::Psetc, &P::Psetc::rng, &P::Psetc::body>(f, p);
        case P::kIf: return rebuildParts<P::If, &P::If::cond, &P::If::then, &P::If::els>(f, p);
        case P::kSub: return rebuildParts<P::Sub, &P::Sub::p>(f, p);
        case P::kPforall: return rebuildParts<P::Pforall, &P::Pforall::body>(f, p);
        case P::kPexists: return rebuildParts<P::Pexists, &P::Pexists::body>(f, p);
        case P::kPeabs: return rebuildParts<P::Peabs, &P::Peabs::body>(f, p);
        case P::kPpabs: return rebuildParts<P::Ppabs, &P::Ppabs::body>(f, p);
        case P::kPsub: return rebuildParts<P::Psub, &P::Psub::p, &P::Psub::sub>(f, p);
        case P::kLang: return rebuildParts<P::Lang, &P::Lang::elems>(f, p);
        case P::kPfocus: fatal("mapPredParts cannot handle a focus");
    }
    fatal("mapPredParts: not a predicate form");
}

}  // namespace pel
