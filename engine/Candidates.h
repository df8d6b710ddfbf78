// The candidate uses of one law against a target.
//
// A law (p, sc) can be used as a whole (All: the focus becomes TRUE), left to
// right or right to left as an equivalence or expression equation, or by
// strengthening the antecedent / weakening the consequent of an implication.
// subMatch tries each candidate with a matching function m and keeps the
// successful ones, always in the order All, LEqv, REqv, Ante, Cnsq, TREqv.
//
// An expression equation is Obs(Tprod[t1, t2], Equal(l, r)): l of type t1, r
// of type t2. Right-to-left use of a law whose right side is a bare variable
// (Pvar, Var or Evar) is offered only as TREqv.
//
// Example: the law Eqv(A, Pvar P) against a target that matches both sides
// gives [All?, LEqv with replacement [Pvar P], TREqv with replacement [A]].
#pragma once

#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Heuristics.h"
#include "engine/Laws.h"
#include "engine/MatchTypes.h"

namespace pel {

// (match type, pattern law, replacement sequence) of one candidate use.
struct LawCandidate {
    MatchType mtype;
    Law pattern;
    List<Pred> repl;
};

// The candidate uses of (p, sc) in the fixed order (the All candidate's
// target is remOuterForall of the target; the others see the target as is).
std::vector<LawCandidate> lawCandidates(const Law& law);

// (t1, l, t2, r) of an expression equation Obs(Tprod[t1, t2], Equal(l, r)).
struct ExprEquation {
    Type t1, t2;
    Expr l, r;
};
std::optional<ExprEquation> exprEquation(const Pred& p);

// The candidate uses of law in the fixed order, building nothing in advance:
// f(mtype, pattern, repl) where pattern() and repl() make the pattern
// predicate and the replacement sequence on demand. With obsTarget false the
// expression-equation sides (observations, which match only observations)
// are passed over. lawCandidates lists the same uses.
template <class F>
void forEachCandidate(const Law& law, bool obsTarget, F&& f) {
    const Pred& p = law.first;
    auto is = [](const Pred& x) { return [&x] { return x; }; };
    auto one = [](const Pred& x) { return [&x] { return List<Pred>{x}; }; };
    f(MatchType::All, is(p), [] { return List<Pred>{Pred::TRUE{}}; });
    if (p.kind() == Pred::kEqv) {
        const auto& e = p.as<Pred::Eqv>();
        f(MatchType::LEqv, is(e.left), one(e.right));
        f(e.right.kind() == Pred::kPvar ? MatchType::TREqv : MatchType::REqv, is(e.right), one(e.left));
    } else if (p.kind() == Pred::kImp) {
        const auto& i = p.as<Pred::Imp>();
        f(MatchType::Ante, is(i.left), [&i] { return List<Pred>{Pred::And{List<Pred>{i.left, i.right}}}; });
        f(MatchType::Cnsq, is(i.right), [&i] { return List<Pred>{Pred::Or{List<Pred>{i.right, i.left}}}; });
    } else if (p.kind() == Pred::kObs && obsTarget) {
        const auto q = exprEquation(p);
        if (!q) return;
        auto lhs = [&q] { return Pred{Pred::Obs{q->t1, q->l}}; };
        auto rhs = [&q] { return Pred{Pred::Obs{q->t2, q->r}}; };
        f(MatchType::LEqv, lhs, [&] { return List<Pred>{rhs()}; });
        const bool bare = q->r.kind() == Expr::kVar || q->r.kind() == Expr::kEvar;
        f(bare ? MatchType::TREqv : MatchType::REqv, rhs, [&] { return List<Pred>{lhs()}; });
    }
    // No law offers both TREqv and Ante/Cnsq, so TREqv always comes last.
}

// The target a matching function sees: Obs(ty, Efocus(e, path)) becomes
// Obs(ty, e); anything else unchanged.
Pred candidateTarget(const Pred& target);

// Each successful candidate as (mtype, m's result, replacement). m is called
// as m(c1, c2, c3, target, pattern law) and gives an optional result.
template <class M, class C1, class C2, class C3>
auto subMatch(M&& m, const C1& c1, const C2& c2, const C3& c3, const Pred& target, const Law& law) {
    using R = typename std::decay_t<decltype(m(c1, c2, c3, target, law))>::value_type;
    std::vector<std::tuple<MatchType, R, List<Pred>>> out;
    const Pred plain = candidateTarget(target);
    std::optional<Pred> whole;
    for (const LawCandidate& c : lawCandidates(law)) {
        const Pred* t = &plain;
        if (c.mtype == MatchType::All) {
            if (!whole) whole = candidateTarget(remOuterForall(target));
            t = &*whole;
        }
        auto r = m(c1, c2, c3, *t, c.pattern);
        if (r) out.emplace_back(c.mtype, std::move(*r), c.repl);
    }
    return out;
}

// ---- Ranks ----------------------------------------------------------------------

// r for All, 50 r for TREqv, 2 r otherwise; saturating at the 32-bit bounds.
Rank typeRank(MatchType mt, Rank r);
// -(typeRank of the first replacement's predRank); 0 without replacement.
Rank matchRank(const LawMatch& m);
// (rank, m, name): rank -1 for names beginning "DEF" or "DOD", else matchRank.
RankedMatch rankAndLabel(const std::string& name, const LawMatch& m);

}  // namespace pel
