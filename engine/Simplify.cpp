/*
 * Simplifies predicates by recursive descent and offers small scope and duplicate tests on
 * predicate lists. predSimp enters simp, which dispatches on the form; the helper for each
 * connective or quantifier calls simp again on the parts, passing the same OpenParts down
 * unchanged. Most rules look at the operands as written, before they are simplified, so one pass
 * may leave further work. Quantifier rules that restate a predicate in another form send the
 * result through simp again, and each such rule must make progress or the recursion would not end.
 */
#include "engine/Simplify.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Heuristics.h"
#include "core/Traversal.h"
#include "core/Utilities.h"
#include "engine/ApplicationParts.h"
#include "engine/Definedness.h"
#include "engine/FreeVars.h"
#include "engine/PredParts.h"
#include "engine/Split.h"

namespace pel {

namespace {

// Declared ahead because the helpers below and simp call each other.
Pred simp(const OpenParts& o, const Pred& p);

// isT and isF match the constant nodes alone, obsT and obsF the observations of the constant
// expressions. predIsTrue and predIsFalse accept either form.
bool isT(const Pred& p) { return p.kind() == Pred::kTRUE; }
bool isF(const Pred& p) { return p.kind() == Pred::kFALSE; }
bool obsT(const Pred& p) {
    const auto* o = p.get<Pred::Obs>();
    return o && o->e.kind() == Expr::kT;
}
bool obsF(const Pred& p) {
    const auto* o = p.get<Pred::Obs>();
    return o && o->e.kind() == Expr::kF;
}

bool noVars(const QVars& qs) { return qs.vars.empty() && qs.lvars.empty(); }

// The components simplified, those that are `unit` dropped; absorbed by
// any remaining `zero`.
[[gnu::noinline]] Pred simpJunction(const OpenParts& o, const List<Pred>& ps, bool conj) {
    std::vector<Pred> kept;
    kept.reserve(ps.size());
    for (const Pred& p : ps) {
        Pred q = simp(o, p);
        // The test is on the simplified component, so one that only becomes the unit through
        // simplification is dropped as well.
        if (conj ? predIsTrue(q) : predIsFalse(q)) continue;
        kept.push_back(std::move(q));
    }
    if (kept.empty()) return conj ? truePred() : falsePred();
    // A lone survivor is returned bare, even when it is the zero: And[TRUE, FALSE] keeps [FALSE]
    // and gives FALSE.
    if (kept.size() == 1) return kept.front();
    // Reached with two or more survivors: And[TRUE, p, FALSE] keeps [p, FALSE] and gives FALSE.
    for (const Pred& q : kept)
        if (conj ? predIsFalse(q) : predIsTrue(q)) return conj ? falsePred() : truePred();
    if (conj) return Pred::And{List<Pred>(std::move(kept))};
    return Pred::Or{List<Pred>(std::move(kept))};
}

[[gnu::noinline]] Pred simpImp(const OpenParts& o, const Pred::Imp& n) {
    // The operands are tested before simplification: with And[TRUE, TRUE] on the left no rule
    // applies, and the result is Imp{TRUE, q}, not q.
    if (isT(n.left)) return simp(o, n.right);
    if (isF(n.right)) return Pred::Not{simp(o, n.left)};
    if (obsT(n.left)) return simp(o, n.right);
    if (obsF(n.right)) return Pred::Not{simp(o, n.left)};
    return Pred::Imp{simp(o, n.left), simp(o, n.right)};
}

[[gnu::noinline]] Pred simpEqv(const OpenParts& o, const Pred::Eqv& n) {
    const Pred& a = n.left;
    const Pred& b = n.right;
    if (isT(a)) return simp(o, b);
    if (isT(b)) return simp(o, a);
    // The Not is built directly and not simplified again, so Eqv{FALSE, FALSE} gives Not{FALSE}.
    if (isF(a)) return Pred::Not{simp(o, b)};
    if (isF(b)) return Pred::Not{simp(o, a)};
    if (obsT(a)) return simp(o, b);
    if (obsT(b)) return simp(o, a);
    if (obsF(a)) return Pred::Not{simp(o, b)};
    if (obsF(b)) return Pred::Not{simp(o, a)};
    return Pred::Eqv{simp(o, a), simp(o, b)};
}

[[gnu::noinline]] Pred simpIf(const OpenParts& o, const Pred::If& n) {
    // Once the condition is decided, the other branch is discarded without being simplified.
    if (isT(n.cond)) return simp(o, n.then);
    if (isF(n.cond)) return simp(o, n.els);
    if (obsT(n.cond)) return simp(o, n.then);
    if (obsF(n.cond)) return simp(o, n.els);
    return Pred::If{simp(o, n.cond), simp(o, n.then), simp(o, n.els)};
}

Pred simpUniv(const OpenParts& o, const Pred::Univ& n) {
    Pred q = simp(o, n.p);
    // Here the simplified part is tested, and simp has already turned observations of T and F into
    // the constant nodes, so isT and isF are enough.
    if (isT(q) || isF(q)) return q;
    return Pred::Univ{std::move(q)};
}

// The simplified range and body, and the ordinary variables they may use.
struct Scope {
    Pred rng;
    Pred body;
    Names used;
};
[[gnu::noinline]] Scope simpScope(const OpenParts& o, const QVars& qs, const Pred& rng, const Pred& body) {
    Scope s{simp(o, rng), simp(o, body), {}};
    // Use is judged after simplification, so a variable that vanished with a simplified part no
    // longer counts. For forall x @ (x = 1 or TRUE) the body becomes TRUE, used is empty, and
    // simpForall ends with TRUE.
    s.used = simpDrop(Pred::And{List<Pred>{s.rng, s.body}}, qs);
    return s;
}

// The simplification of a rebuilt predicate (the rules that restate a
// quantifier as another form).
[[gnu::noinline]] Pred resimp(const OpenParts& o, Pred p) { return simp(o, p); }

Pred conj2(const Pred& a, const Pred& b) { return Pred::And{List<Pred>{a, b}}; }

[[gnu::noinline]] Pred simpForall(const OpenParts& o, const Pred::Forall& n) {
    if (noVars(n.qs)) return resimp(o, Pred::Imp{n.rng, n.body});
    if (isT(n.body)) return truePred();
    // Must precede the false-body rule below. Otherwise forall ;xs @ FALSE would be restated with
    // body Not{TRUE} and, as list variables stay, end as a quantifier over FALSE.
    if (isT(n.rng) && isF(n.body)) return falsePred();
    if (isF(n.rng)) return truePred();
    // Moves the range into the body: forall x | r @ FALSE becomes forall x @ not r. The new body
    // is a Not, so this rule cannot fire on its own result.
    if (predIsFalse(n.body)) return resimp(o, Pred::Forall{n.qs, truePred(), Pred::Not{n.rng}});
    if (obsT(n.body)) return truePred();
    Scope s = simpScope(o, n.qs, n.rng, n.body);
    if (s.used.empty() && n.qs.lvars.empty()) return resimp(o, Pred::Imp{s.rng, s.body});
    // The kept variables come from simpDrop, so they are sorted and free of repeats, whatever the
    // order in n.qs.
    return Pred::Forall{QVars{s.used, n.qs.lvars}, s.rng, s.body};
}

[[gnu::noinline]] Pred simpExists(const OpenParts& o, const Pred::Exists& n) {
    if (noVars(n.qs)) return resimp(o, conj2(n.rng, n.body));
    if (isT(n.rng) && isT(n.body)) return truePred();
    if (isF(n.rng)) return falsePred();
    // Moves the range into the body. The recursion ends because the new range is TRUE: if the
    // moved body is again true, a further step at most reaches the TRUE, TRUE rule above.
    if (predIsTrue(n.body)) return resimp(o, Pred::Exists{n.qs, truePred(), n.rng});
    if (predIsFalse(n.body)) return falsePred();
    Scope s = simpScope(o, n.qs, n.rng, n.body);
    if (s.used.empty() && n.qs.lvars.empty()) return resimp(o, conj2(s.rng, s.body));
    return Pred::Exists{QVars{s.used, n.qs.lvars}, s.rng, s.body};
}

[[gnu::noinline]] Pred simpExists1(const OpenParts& o, const Pred::Exists1& n) {
    if (noVars(n.qs)) return resimp(o, conj2(n.rng, n.body));
    if (isF(n.rng)) return falsePred();
    // The test on the range is what stops the recursion: with range and body both TRUE, the
    // restated predicate would equal the original and be simplified forever.
    if (predIsTrue(n.body) && !isT(n.rng)) return resimp(o, Pred::Exists1{n.qs, truePred(), n.rng});
    if (predIsFalse(n.body)) return falsePred();
    Scope s = simpScope(o, n.qs, n.rng, n.body);
    // An unused variable is not dropped as in simpForall: nothing in range or body can single out
    // one value for it, so the whole is FALSE. List variables are not tested.
    for (const Name& v : n.qs.vars)
        if (!elemn(v, s.used)) return falsePred();
    return Pred::Exists1{n.qs, s.rng, s.body};
}

Pred simpParts(const OpenParts& o, const Pred& p) {
    return mapPredParts([&o](const Pred& q) { return simp(o, q); }, p);
}

// An application: the parts it reads with variables that may stand for
// undefined terms stay as they are (engine/ApplicationParts.h).
Pred simpApplication(const OpenParts& o, const Pred& p) {
    const auto& a = p.as<Pred::Papp>();
    Pred fn = o.fnOpen(a) ? simp(o, a.fn) : a.fn;
    Pred arg = o.argOpen(a) ? simp(o, a.arg) : a.arg;
    // When neither part changed, the original node is handed back instead of an equal copy. A part
    // that is not open counts as unchanged.
    if (fn.sameNode(a.fn) && arg.sameNode(a.arg)) return p;
    return Pred::Papp{std::move(fn), std::move(arg)};
}

Pred simp(const OpenParts& o, const Pred& p) {
    switch (p.kind()) {
        case Pred::kObs:
            // Turning these observations into constant nodes lets callers recognise the result
            // with isT or isF.
            if (obsT(p)) return truePred();
            if (obsF(p)) return falsePred();
            return p;
        case Pred::kDefd: {
            // A variable is defined, but a partial constant's name.
            const Expr& e = p.as<Pred::Defd>().e;
            return e.is<Expr::Var>() && !mayBeUndefined(e, o.partial()) ? truePred() : p;
        }
        case Pred::kNot: {
            const Pred& q = p.as<Pred::Not>().p;
            if (predIsTrue(q)) return falsePred();
            if (predIsFalse(q)) return truePred();
            return Pred::Not{simp(o, q)};
        }
        case Pred::kAnd: return simpJunction(o, p.as<Pred::And>().ps, true);
        case Pred::kOr: return simpJunction(o, p.as<Pred::Or>().ps, false);
        case Pred::kImp: return simpImp(o, p.as<Pred::Imp>());
        case Pred::kEqv: return simpEqv(o, p.as<Pred::Eqv>());
        case Pred::kIf: return simpIf(o, p.as<Pred::If>());
        case Pred::kUniv: return simpUniv(o, p.as<Pred::Univ>());
        case Pred::kForall: return simpForall(o, p.as<Pred::Forall>());
        case Pred::kExists: return simpExists(o, p.as<Pred::Exists>());
        case Pred::kExists1: return simpExists1(o, p.as<Pred::Exists1>());
        case Pred::kSub:
            // The substitution itself is left alone. Its body's variables
            // stand for the replacements, so where one may be undefined
            // the body's DEFD of a variable is not TRUE: nothing changes.
            if (!undefinedWitnesses(p.as<Pred::Sub>().sub, o.partial()).empty()) return p;
            return simpParts(o, p);
        case Pred::kPset:
        case Pred::kPsetc:
        case Pred::kPforall:
        case Pred::kPexists:
        case Pred::kPeabs:
        case Pred::kPpabs: return simpParts(o, p);
        case Pred::kPapp: return simpApplication(o, p);
        case Pred::kTRUE:
        case Pred::kFALSE:
        case Pred::kTypeOf:
        case Pred::kPvar:
        case Pred::kNDC:
        case Pred::kRfdBy:
        case Pred::kLang:
        case Pred::kPsub:
        case Pred::kPerror:
        case Pred::kPfocus: return p;
    }
    // The switch has no default, so only a kind outside the listed forms gets here.
    fatal("predSimp: not a predicate form");
}

}  // namespace

Pred predSimp(const Pred& p) { return predSimp(p, ApplicationParts{}.openParts(p)); }

Pred predSimp(const Pred& p, const OpenParts& open) { return simp(open, p); }

Names simpDrop(const Pred& q, const QVars& qs) {
    // Normalised first, so both exits give the same order: for [y, x], the body x = 1 gives [x],
    // and a body holding a predicate variable gives [x, y].
    const Names vs = lnorm(qs.vars);
    if (!predFreePVars(q).empty() || !predFreeEVars(q).empty() || !predLang(q).empty()) return vs;
    const Names free = predFreeOVars(q);
    std::vector<Name> used;
    for (const Name& v : vs)
        if (elemn(v, free)) used.push_back(v);
    return Names(std::move(used));
}

bool oelem(const Expr& x, const List<Pred>& ps) {
    for (const Pred& p : ps)
        if (const auto* o = p.get<Pred::Obs>(); o && o->e == x) return true;
    return false;
}

// Unlike simpDrop, this does not let a free predicate variable count as a possible use. An empty
// vs gives true.
bool isFreeUnder(const Names& vs, const Pred& q) {
    const Names free = predFreeOVars(q);
    for (const Name& v : vs)
        if (elemn(v, free)) return false;
    return true;
}

namespace {

// ps from position i on with adjacent duplicates removed, ps[i] kept.
void dupsFrom(const List<Pred>& ps, std::size_t i, std::vector<Pred>& out) {
    // Reads ps[i] unchecked, so i must be a valid index. Later elements are compared with the last
    // one kept.
    out.push_back(ps[i]);
    for (std::size_t j = i + 1; j < ps.size(); ++j)
        if (!(ps[j] == out.back())) out.push_back(ps[j]);
}

template <class NameOf>
List<Pred> skipNamed(Name cur, const List<Pred>& ps, NameOf&& nameOf) {
    // With x as current name, skipOvar on [x, y, y, A, A, x] drops x, keeps y and drops its
    // repeat, then hands over at A, giving [y, A, x].
    std::vector<Pred> out;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const Name* w = nameOf(ps[i]);
        if (!w) {
            dupsFrom(ps, i, out);
            break;
        }
        // Only names are compared, so two observations of one variable with different types count
        // as a repeat.
        if (*w == cur) continue;
        out.push_back(ps[i]);
        cur = *w;
    }
    return List<Pred>(std::move(out));
}

}  // namespace

List<Pred> skipOvar(const Name& v, const List<Pred>& ps) {
    return skipNamed(v, ps, [](const Pred& p) -> const Name* {
        const auto* o = p.get<Pred::Obs>();
        if (!o) return nullptr;
        const auto* var = o->e.get<Expr::Var>();
        return var ? &var->name : nullptr;
    });
}

List<Pred> skipPvar(const Name& v, const List<Pred>& ps) {
    return skipNamed(v, ps, [](const Pred& p) -> const Name* {
        const auto* pv = p.get<Pred::Pvar>();
        return pv ? &pv->name : nullptr;
    });
}

}  // namespace pel
