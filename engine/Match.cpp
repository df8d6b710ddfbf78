#include "engine/Match.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Traversal.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "syntax/Print.h"

namespace pel {

namespace {

// ---- Scratch state of one match ---------------------------------------------------------
//
// The matcher walks target and pattern together and records every binding in
// flat vectors keyed by the pattern's own names (views into the pattern, which
// outlives the match). A new binding of a name already bound must carry an
// equal value, else the match fails: this is the consistency that merging the
// results of the parts would check, in one place. The tables of the result
// are built only once the whole match has succeeded.
//
// A recorded value is a part of the target, held by address (the target
// outlives the match as well), or the target's name for a one-variable form
// that the target does not hold as a part: the Var of a construct's variable
// element, the Pvar of a bound predicate variable, the one-variable list of a
// substituted variable. Those forms are made only for the result, so a
// failing attempt allocates nothing.

template <class V>
struct Recorded {
    const V* part = nullptr;  // a part of the target, or else
    std::string_view name;    // the variable of the value's one-variable form
};

template <class V>
Recorded<V> partOf(const V& v) {
    return Recorded<V>{&v, {}};
}
template <class V>
Recorded<V> oneVar(std::string_view n) {
    return Recorded<V>{nullptr, n};
}

// The variable of a one-variable form: Var v, Pvar v, the list [v] with no
// list variables. Null for any other value.
const Name* oneVarName(const Expr& e) {
    const auto* v = e.get<Expr::Var>();
    return v ? &v->name : nullptr;
}
const Name* oneVarName(const Pred& p) {
    const auto* v = p.get<Pred::Pvar>();
    return v ? &v->name : nullptr;
}
const Name* oneVarName(const QVars& q) { return q.vars.size() == 1 && q.lvars.empty() ? &q.vars[0] : nullptr; }

Expr oneVarForm(std::string_view n, const Expr*) { return Expr::Var{Name(n)}; }
Pred oneVarForm(std::string_view n, const Pred*) { return Pred::Pvar{Name(n)}; }
QVars oneVarForm(std::string_view n, const QVars*) { return QVars{Names{Name(n)}, Names{}}; }

// Whether the recorded value is a one-variable form; if so its variable.
template <class V>
bool oneVarOf(const Recorded<V>& r, std::string_view& var) {
    if (!r.part) {
        var = r.name;
        return true;
    }
    const Name* n = oneVarName(*r.part);
    if (n) var = *n;
    return n != nullptr;
}

// Structural equality of the values that two records stand for.
template <class V>
bool sameValue(const Recorded<V>& a, const Recorded<V>& b) {
    if (a.part && b.part) return a.part == b.part || *a.part == *b.part;
    std::string_view x, y;
    return oneVarOf(a, x) && oneVarOf(b, y) && x == y;
}

template <class V>
using Entries = std::vector<std::pair<std::string_view, Recorded<V>>>;
// Type pairs as one type match finds them, in order.
using TypePairs = std::vector<std::pair<std::string_view, Type>>;

// A name bound by a binder passed on the way down, with the binder's depth.
// The binders of target and pattern are passed together, so corresponding
// binders have equal depths; the names that the caller gives as bound at the
// start of a match have depth 0.
struct BoundName {
    std::string_view name;
    std::uint32_t depth;
};
using BoundNames = std::vector<BoundName>;
constexpr std::uint32_t kNotBound = UINT32_MAX;

struct Scratch {
    const MatchContext* ctx = nullptr;
    BoundNames tbound;  // names bound on the target side
    BoundNames pbound;  // names bound on the pattern side
    // Predicate names bound by the target's and the pattern's second-order
    // binders on the way down.
    std::vector<std::string_view> tpbound;
    std::vector<std::string_view> ppbound;
    std::uint32_t depth = 0;
    Entries<Pred> pb;
    Entries<Expr> eb;
    TypePairs tb;
    Entries<QVars> qb;
    std::vector<QMatch> deferred;
    TypePairs tpairs;  // one type match's pairs, before they are bound
    // Quantifier lists made during the match (a list without its fixed
    // names), held until the result is built: bindings refer to them.
    std::deque<QVars> made;

    void clear() {
        ctx = nullptr;
        tbound.clear();
        pbound.clear();
        tpbound.clear();
        ppbound.clear();
        depth = 0;
        pb.clear();
        eb.clear();
        tb.clear();
        qb.clear();
        deferred.clear();
        tpairs.clear();
        if (!made.empty()) made.clear();
    }
};

// Scratch states are kept per thread and reused, so that the vectors keep
// their capacity from one match to the next.
class ScratchLease {
public:
    explicit ScratchLease(const MatchContext& ctx) {
        auto& pool = pool_();
        if (pool.empty()) {
            s_ = std::make_unique<Scratch>();
        } else {
            s_ = std::move(pool.back());
            pool.pop_back();
        }
        s_->ctx = &ctx;
    }
    ~ScratchLease() {
        s_->clear();
        pool_().push_back(std::move(s_));
    }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() { return *s_; }

private:
    static std::vector<std::unique_ptr<Scratch>>& pool_() {
        thread_local std::vector<std::unique_ptr<Scratch>> pool;
        return pool;
    }
    std::unique_ptr<Scratch> s_;
};

template <class V>
const V* tsfind(const List<Trie<V>>& ts, std::string_view key) {
    for (const auto& t : ts)
        if (const V* v = tfind(t, key)) return v;
    return nullptr;
}

// The depth of the innermost binder that binds n, or kNotBound.
std::uint32_t binderOf(const BoundNames& ns, std::string_view n) {
    for (auto it = ns.rbegin(); it != ns.rend(); ++it)
        if (it->name == n) return it->depth;
    return kNotBound;
}

template <class V>
const Recorded<V>* lookup(const Entries<V>& tbl, std::string_view n) {
    for (const auto& [k, v] : tbl)
        if (k == n) return &v;
    return nullptr;
}

template <class V>
bool bindIn(Entries<V>& tbl, std::string_view n, const Recorded<V>& v) {
    if (const Recorded<V>* old = lookup(tbl, n)) return sameValue(*old, v);
    tbl.emplace_back(n, v);
    return true;
}

bool bindIn(TypePairs& tbl, std::string_view n, const Type& t) {
    for (const auto& [k, old] : tbl)
        if (k == n) return old == t;
    tbl.emplace_back(n, t);
    return true;
}

// A pattern variable bound by a binder of the pattern stands for the variable
// that the corresponding binder of the target binds. Where a name holds both
// a quantifier-variable binding (its binder's pairing) and an expression
// binding (what it met as a Var), the expression is the Var of the one
// variable of the quantifier-variable binding. Deferred quantifier-list
// matches pair nothing yet; their completion checks the same.
bool binderPairingsAgree(const Scratch& s) {
    for (const auto& [name, q] : s.qb) {
        const Recorded<Expr>* e = lookup(s.eb, name);
        if (!e) continue;
        std::string_view qvar, evar;
        if (!oneVarOf(q, qvar) || !oneVarOf(*e, evar) || qvar != evar) return false;
    }
    return true;
}

template <class V>
Trie<V> tableOf(const Entries<V>& es) {
    Trie<V> t;
    for (const auto& [k, v] : es)
        t = v.part ? tupdate(k, *v.part, t) : tupdate(k, oneVarForm(v.name, static_cast<const V*>(nullptr)), t);
    return t;
}

Trie<Type> tableOf(const TypePairs& es) {
    Trie<Type> t;
    for (const auto& [k, v] : es) t = tupdate(k, v, t);
    return t;
}

MatchOutcome outcomeOf(const Scratch& s) {
    MatchOutcome o;
    o.binds.pbinds = tableOf(s.pb);
    o.binds.ebinds = tableOf(s.eb);
    o.binds.tbinds = tableOf(s.tb);
    o.binds.qbinds = tableOf(s.qb);
    if (!s.deferred.empty()) o.deferred = lnorm(QMatches(s.deferred));
    return o;
}

// Passes one binder on both sides for the extent of a scope: the names that
// the target's binder binds and those that the pattern's binds, one level
// deeper than the binders around it.
class BinderScope {
public:
    template <class B>
    BinderScope(Scratch& s, const B& target, const B& pattern)
        : s_(s), tmark_(s.tbound.size()), pmark_(s.pbound.size()) {
        ++s_.depth;
        push(s_.tbound, target);
        push(s_.pbound, pattern);
    }
    ~BinderScope() {
        s_.tbound.resize(tmark_);
        s_.pbound.resize(pmark_);
        --s_.depth;
    }
    BinderScope(const BinderScope&) = delete;
    BinderScope& operator=(const BinderScope&) = delete;

private:
    void push(BoundNames& ns, const Names& vs) {
        for (const Name& v : vs) ns.push_back({v, s_.depth});
    }
    void push(BoundNames& ns, const QVars& qs) {
        push(ns, qs.vars);
        push(ns, qs.lvars);
    }
    template <class R>
    void push(BoundNames& ns, const Substn<R>& sub) {
        for (const auto& pr : sub.vsubs) ns.push_back({pr.first, s_.depth});
        for (const auto& pr : sub.lsubs) ns.push_back({pr.first, s_.depth});
    }

    Scratch& s_;
    std::size_t tmark_;
    std::size_t pmark_;
};

// Passes one second-order binder on both sides for the extent of a scope.
class PredBinderScope {
public:
    PredBinderScope(Scratch& s, const Names& target, const Names& pattern)
        : s_(s), tmark_(s.tpbound.size()), pmark_(s.ppbound.size()) {
        for (const Name& n : target) s_.tpbound.push_back(n);
        for (const Name& n : pattern) s_.ppbound.push_back(n);
    }
    ~PredBinderScope() {
        s_.tpbound.resize(tmark_);
        s_.ppbound.resize(pmark_);
    }
    PredBinderScope(const PredBinderScope&) = delete;
    PredBinderScope& operator=(const PredBinderScope&) = delete;

private:
    Scratch& s_;
    std::size_t tmark_;
    std::size_t pmark_;
};

// ---- Types ----------------------------------------------------------------------------------

bool matchType(const Type& target, const Type& pattern, TypePairs& out);

// Positions are matched last to first, so that the pairs of later positions
// come first.
bool matchTypeList(const List<Type>& ts, const List<Type>& ps, TypePairs& out) {
    if (ts.size() != ps.size()) return false;
    for (std::size_t i = ts.size(); i-- > 0;)
        if (!matchType(ts[i], ps[i], out)) return false;
    return true;
}

bool matchVariants(const List<Variant>& ts, const List<Variant>& ps, TypePairs& out) {
    if (ts.size() != ps.size()) return false;
    for (std::size_t i = ts.size(); i-- > 0;) {
        if (ts[i].name != ps[i].name) return false;
        if (!matchTypeList(ts[i].args, ps[i].args, out)) return false;
    }
    return true;
}

// The two component types of a function-like type, range first: the range
// is the later position, so its pairs come first.
template <class F>
bool matchFunctionLike(const F& t, const F& p, TypePairs& out) {
    return matchType(t.rng, p.rng, out) && matchType(t.dom, p.dom, out);
}

bool matchType(const Type& target, const Type& pattern, TypePairs& out) {
    if (const auto* te = target.get<Type::Terror>()) {
        const auto* pe = pattern.get<Type::Terror>();
        return pe && pe->msg == te->msg;
    }
    if (pattern.is<Type::Tarb>()) return true;
    if (const auto* pv = pattern.get<Type::Tvar>()) {
        out.emplace_back(pv->name, target);
        return true;
    }
    if (target.kind() != pattern.kind()) return false;
    switch (target.kind()) {
        case Type::kTset:
            return matchType(target.as<Type::Tset>().t, pattern.as<Type::Tset>().t, out);
        case Type::kTseq:
            return matchType(target.as<Type::Tseq>().t, pattern.as<Type::Tseq>().t, out);
        case Type::kTseqp:
            return matchType(target.as<Type::Tseqp>().t, pattern.as<Type::Tseqp>().t, out);
        case Type::kTprod:
            return matchTypeList(target.as<Type::Tprod>().ts, pattern.as<Type::Tprod>().ts, out);
        case Type::kTfree: {
            const auto& t = target.as<Type::Tfree>();
            const auto& p = pattern.as<Type::Tfree>();
            return t.name == p.name && matchVariants(t.variants, p.variants, out);
        }
        case Type::kTfun:
            return matchFunctionLike(target.as<Type::Tfun>(), pattern.as<Type::Tfun>(), out);
        case Type::kTpfun:
            return matchFunctionLike(target.as<Type::Tpfun>(), pattern.as<Type::Tpfun>(), out);
        case Type::kTmap:
            return matchFunctionLike(target.as<Type::Tmap>(), pattern.as<Type::Tmap>(), out);
        case Type::kTenv:
        case Type::kZ:
        case Type::kB:
            return true;
        case Type::kTarb:  // only a pattern Tarb or Tvar, taken above, matches these
        case Type::kTvar:
        case Type::kTerror:
            return false;
    }
    fatal("matchType: unknown type form");
}

TypeBinds typeBindsOf(const TypePairs& es) {
    std::vector<std::pair<Name, Type>> out;
    out.reserve(es.size());
    for (const auto& [k, t] : es) out.emplace_back(Name(k), t);
    return TypeBinds(std::move(out));
}

// ---- The matcher ------------------------------------------------------------------------------

class Matcher {
public:
    explicit Matcher(Scratch& s) : s_(s), ctx_(*s.ctx) {}

    // One type match entered as a type table of its own (of two pairs for one
    // name the first counts), then merged.
    bool bindTypeMatch(const Type& target, const Type& pattern) {
        s_.tpairs.clear();
        if (!matchType(target, pattern, s_.tpairs)) return false;
        const auto& ps = s_.tpairs;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j) seen = ps[j].first == ps[i].first;
            if (!seen && !bindIn(s_.tb, ps[i].first, ps[i].second)) return false;
        }
        return true;
    }

    // A name the law fixes as an observation (MatchContext::lawObs).
    bool lawFixed(std::string_view w) const {
        if (ctx_.lawObs.empty()) return false;  // most laws fix none
        return std::binary_search(ctx_.lawObs.begin(), ctx_.lawObs.end(), w, std::less<>{});
    }

    // The fixed names of a pattern list stand for themselves: the target list
    // must bind each (an ordinary one as ordinary, a list variable as a list
    // variable), and the rest of the two lists is matched as usual.
    bool matchQVars(const QVars& target, const QVars& pattern) {
        auto anyFixed = [&](const Names& ns) {
            return std::any_of(ns.begin(), ns.end(), [&](const Name& w) { return lawFixed(w); });
        };
        if (ctx_.lawObs.empty() || (!anyFixed(pattern.vars) && !anyFixed(pattern.lvars)))
            return matchFreeQVars(target, pattern);
        std::vector<Name> tvs = target.vars.toVector(), pvs, tls = target.lvars.toVector(), pls;
        for (const Name& w : pattern.vars) {
            if (!lawFixed(w)) {
                pvs.push_back(w);
                continue;
            }
            const auto at = std::find(tvs.begin(), tvs.end(), w);
            if (at == tvs.end()) return false;
            tvs.erase(at);
            if (!bindIn(s_.qb, w, oneVar<QVars>(w))) return false;
        }
        for (const Name& w : pattern.lvars) {
            if (!lawFixed(w)) {
                pls.push_back(w);
                continue;
            }
            const auto at = std::find(tls.begin(), tls.end(), w);
            if (at == tls.end()) return false;
            tls.erase(at);
            if (!bindIn(s_.qb, w, partOf(s_.made.emplace_back(QVars{Names{}, Names{w}})))) return false;
        }
        if (tvs.empty() && pvs.empty() && tls.empty() && pls.empty()) return true;
        const QVars& t = s_.made.emplace_back(QVars{Names(std::move(tvs)), Names(std::move(tls))});
        const QVars& p = s_.made.emplace_back(QVars{Names(std::move(pvs)), Names(std::move(pls))});
        return matchFreeQVars(t, p);
    }

    bool matchFreeQVars(const QVars& target, const QVars& pattern) {
        const std::size_t nt = target.vars.size();
        const std::size_t np = pattern.vars.size();
        const bool tl = !target.lvars.empty();
        const bool pl = !pattern.lvars.empty();
        if (np == 1 && !pl) {
            if (nt == 1 && !tl) return bindIn(s_.qb, pattern.vars[0], partOf(target));
            return false;
        }
        if (np == 0 && pattern.lvars.size() == 1) return bindIn(s_.qb, pattern.lvars[0], partOf(target));
        if (!tl && !pl) {
            if (nt != np) return false;
        } else if (!pl) {
            return false;
        } else if (nt < np) {
            return false;
        }
        s_.deferred.emplace_back(target, pattern);
        return true;
    }

    // The pattern variable w against the target variable v; `target` is what
    // w is bound to. A w that a binder of the pattern binds matches only a v
    // that the corresponding binder of the target binds (same depth); which
    // of that binder's variables it must be is settled by the binder's own
    // pairing (binderPairingsAgree). A free w follows the known-name rules;
    // a constant's name is the theory's constant only where no binder of the
    // target, nor one around it, binds it.
    bool matchVarAgainstVar(std::string_view v, const Name& w, const Recorded<Expr>& target) {
        const std::uint32_t binder = binderOf(s_.pbound, w);
        if (binder != kNotBound)
            return binderOf(s_.tbound, v) == binder && (!lawFixed(w) || v == w) && bindIn(s_.eb, w, target);
        if (tsfind(ctx_.knownConsts, w)) return v == w && !boundInTarget(v);
        if (tsfind(ctx_.patternObs(), w) || lawFixed(w)) return v == w;
        return bindIn(s_.eb, w, target);
    }

    // Whether a binder of the target, or one around it, binds the name.
    bool boundInTarget(std::string_view n) const {
        return binderOf(s_.tbound, n) != kNotBound || ctx_.isBoundAround(n);
    }

    // Whether a definition written out writes a name that a binder of the
    // target, or one around it, binds there (a name it binds itself counts
    // too: a refusal the safe way). Its names are the theory's, so it is
    // not what the target says there.
    bool writesBoundName(const Expr& definition) const {
        if (s_.tbound.empty() && ctx_.boundAround.empty() && !ctx_.allBoundAround) return false;
        struct Walk {
            const Matcher& m;
            bool found = false;
            void operator()(const Pred& p) { eachChild(p, *this); }
            void operator()(const Expr& e) {
                if (const auto* v = e.get<Expr::Var>()) found = found || m.boundInTarget(v->name);
                else eachChild(e, *this);
            }
        } walk{*this};
        walk(definition);
        return walk.found;
    }

    // A pattern Var w against any target.
    bool matchVarPattern(const Expr& target, const Name& w) {
        if (const auto* tv = target.get<Expr::Var>()) return matchVarAgainstVar(tv->name, w, partOf(target));
        if (binderOf(s_.pbound, w) != kNotBound) return false;
        if (tsfind(ctx_.patternObs(), w) || lawFixed(w)) return false;
        if (const Expr* k = tsfind(ctx_.knownConsts, w)) return target == *k && !writesBoundName(*k);
        return bindIn(s_.eb, w, partOf(target));
    }

    // A pattern Evar n against any target.
    bool matchEvarPattern(const Expr& target, const Name& n) {
        if (const Expr* d = tsfind(ctx_.knownExprs, n)) {
            if (const auto* tv = target.get<Expr::Evar>()) return tv->name == n;
            return target == *d && !writesBoundName(*d);
        }
        return bindIn(s_.eb, n, partOf(target));
    }

    bool matchExpr(const Expr& focusedTarget, const Expr& pattern) {
        const Expr* tp = &focusedTarget;
        while (const auto* f = tp->get<Expr::Efocus>()) tp = &f->focus;
        const Expr& target = *tp;

        if (const auto* pv = pattern.get<Expr::Var>()) return matchVarPattern(target, pv->name);
        if (const auto* pe = pattern.get<Expr::Evar>()) return matchEvarPattern(target, pe->name);
        if (target.kind() != pattern.kind()) return false;

        switch (target.kind()) {
            case Expr::kT:
            case Expr::kF:
                return true;
            case Expr::kNum:
                return target.as<Expr::Num>().n == pattern.as<Expr::Num>().n;
            case Expr::kProd:
                return matchExprList(target.as<Expr::Prod>().es, pattern.as<Expr::Prod>().es);
            case Expr::kApp: {
                const auto& t = target.as<Expr::App>();
                const auto& p = pattern.as<Expr::App>();
                return t.fn == p.fn && matchExpr(t.arg, p.arg);
            }
            case Expr::kBin: {
                const auto& t = target.as<Expr::Bin>();
                const auto& p = pattern.as<Expr::Bin>();
                return t.op == p.op && t.prec == p.prec && matchExpr(t.left, p.left) && matchExpr(t.right, p.right);
            }
            case Expr::kEqual: {
                const auto& t = target.as<Expr::Equal>();
                const auto& p = pattern.as<Expr::Equal>();
                return matchExpr(t.left, p.left) && matchExpr(t.right, p.right);
            }
            case Expr::kSet:
                return matchExprList(target.as<Expr::Set>().es, pattern.as<Expr::Set>().es);
            case Expr::kSeq:
                return matchExprList(target.as<Expr::Seq>().es, pattern.as<Expr::Seq>().es);
            case Expr::kSetc:
                return matchComprehension(target.as<Expr::Setc>(), pattern.as<Expr::Setc>());
            case Expr::kSeqc:
                return matchComprehension(target.as<Expr::Seqc>(), pattern.as<Expr::Seqc>());
            case Expr::kCond: {
                const auto& t = target.as<Expr::Cond>();
                const auto& p = pattern.as<Expr::Cond>();
                return matchPred(t.cond, p.cond) && matchExpr(t.then, p.then) && matchExpr(t.els, p.els);
            }
            case Expr::kBuild: {
                const auto& t = target.as<Expr::Build>();
                const auto& p = pattern.as<Expr::Build>();
                return t.name == p.name && matchExprList(t.args, p.args);
            }
            case Expr::kEabs: {
                const auto& t = target.as<Expr::Eabs>();
                const auto& p = pattern.as<Expr::Eabs>();
                {
                    BinderScope scope(s_, t.qs, p.qs);
                    if (!matchExpr(t.body, p.body)) return false;
                }
                return matchQVars(t.qs, p.qs);
            }
            case Expr::kEsub: {
                const auto& t = target.as<Expr::Esub>();
                const auto& p = pattern.as<Expr::Esub>();
                if (!matchExprSubst(t.sub, p.sub)) return false;
                BinderScope scope(s_, t.sub, p.sub);
                return matchExpr(t.e, p.e);
            }
            case Expr::kMap:  // only a pattern Var or Evar matches these
            case Expr::kThe:
            case Expr::kEerror:
                return false;
            case Expr::kVar:     // a pattern Var or Evar is taken above
            case Expr::kEvar:
            case Expr::kEfocus:  // a focused target is unwrapped above; a focused pattern matches nothing
                return false;
        }
        fatal("matchExpr: unknown expression form");
    }

    // Set and sequence comprehensions: range and element under the binder,
    // then the quantifier lists.
    template <class C>
    bool matchComprehension(const C& t, const C& p) {
        {
            BinderScope scope(s_, t.qs, p.qs);
            if (!matchPred(t.rng, p.rng) || !matchExpr(t.body, p.body)) return false;
        }
        return matchQVars(t.qs, p.qs);
    }

    bool matchExprList(const List<Expr>& ts, const List<Expr>& ps) {
        if (ts.size() != ps.size()) return false;
        for (std::size_t i = 0; i < ts.size(); ++i)
            if (!matchExpr(ts[i], ps[i])) return false;
        return true;
    }

    bool matchExprSubst(const ESubst& t, const ESubst& p) {
        if (!t.lsubs.empty() || !p.lsubs.empty()) return false;
        if (t.vsubs.size() != p.vsubs.size()) return false;
        const auto& tv = t.vsubs;
        const auto& pv = p.vsubs;
        for (std::size_t i = 0; i < pv.size(); ++i) {
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j) seen = pv[j].first == pv[i].first;
            if (seen) continue;  // a repeated pattern variable: its first pairing counts
            if (lawFixed(pv[i].first) && tv[i].first != pv[i].first) return false;
            if (!bindIn(s_.qb, pv[i].first, oneVar<QVars>(tv[i].first))) return false;
        }
        for (std::size_t i = 0; i < pv.size(); ++i)
            if (!matchExpr(tv[i].second, pv[i].second)) return false;
        return true;
    }

    // A pattern Pvar n (rule that precedes every other).
    // A defined name is the theory's: it matches itself where the target's
    // binders and the pattern's leave it alike free or bound, and its
    // definition written out where no binder in the target binds a name the
    // definition uses.
    bool matchPvarPattern(const Pred& target, const Name& n) {
        if (const Pred* d = tsfind(ctx_.knownPreds, n)) {
            if (const auto* tv = target.get<Pred::Pvar>())
                return tv->name == n && boundIn(s_.tpbound, n) == boundIn(s_.ppbound, n);
            return target == *d && !bindsUsedBy(*d);
        }
        return bindIn(s_.pb, n, partOf(target));
    }

    static bool boundIn(const std::vector<std::string_view>& ns, const Name& n) {
        return std::find(ns.begin(), ns.end(), std::string_view(n)) != ns.end();
    }

    // Whether the definition writes a name that a binder in the target
    // binds there (bound in the definition itself too: a refusal the safe
    // way). The binders around the target leave such definitions out of
    // the context (mkMatchContextAt, theories/MatchEnv.h).
    bool bindsUsedBy(const Pred& definition) const {
        if (s_.tpbound.empty()) return false;
        WritesBound w{s_.tpbound};
        w(definition);
        return w.found;
    }

    // Whether a term writes a Pvar of the names anywhere: in construct
    // elements, a substitution's replacements and expressions too.
    struct WritesBound {
        const std::vector<std::string_view>& names;
        bool found = false;
        void operator()(const Pred& p) {
            if (found) return;
            if (const auto* v = p.get<Pred::Pvar>()) {
                found = boundIn(names, v->name);
                return;
            }
            eachChild(p, *this);
        }
        void operator()(const Expr& e) {
            if (!found) eachChild(e, *this);
        }
    };

    // Bound predicate variables of Psetc, Pforall, Pexists, position by
    // position, each matched as Pvar against Pvar.
    bool matchBoundPvars(const Names& ts, const Names& ps) {
        if (ts.size() != ps.size()) return false;
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const Name& n = ps[i];
            if (tsfind(ctx_.knownPreds, n)) {
                if (ts[i] != n) return false;
            } else if (!bindIn(s_.pb, n, oneVar<Pred>(ts[i]))) {
                return false;
            }
        }
        return true;
    }

    bool matchPred(const Pred& target, const Pred& pattern) {
        if (const auto* pv = pattern.get<Pred::Pvar>()) return matchPvarPattern(target, pv->name);
        if (target.kind() != pattern.kind()) return false;

        switch (target.kind()) {
            case Pred::kTRUE:
            case Pred::kFALSE:
                return true;
            case Pred::kObs: {
                const auto& t = target.as<Pred::Obs>();
                const auto& p = pattern.as<Pred::Obs>();
                return bindTypeMatch(t.ty, p.ty) && matchExpr(t.e, p.e);
            }
            case Pred::kDefd: {
                const auto& t = target.as<Pred::Defd>();
                const auto& p = pattern.as<Pred::Defd>();
                return bindTypeMatch(t.ty, p.ty) && matchExpr(t.e, p.e);
            }
            case Pred::kTypeOf: {
                const auto& t = target.as<Pred::TypeOf>();
                const auto& p = pattern.as<Pred::TypeOf>();
                return bindTypeMatch(t.ty, p.ty) && matchExpr(t.e, p.e) && bindTypeMatch(t.asserted, p.asserted);
            }
            case Pred::kNot:
                return matchPred(target.as<Pred::Not>().p, pattern.as<Pred::Not>().p);
            case Pred::kUniv:
                return matchPred(target.as<Pred::Univ>().p, pattern.as<Pred::Univ>().p);
            case Pred::kAnd:
                return matchPredList(target.as<Pred::And>().ps, pattern.as<Pred::And>().ps);
            case Pred::kOr:
                return matchPredList(target.as<Pred::Or>().ps, pattern.as<Pred::Or>().ps);
            case Pred::kPset:
                return matchPredList(target.as<Pred::Pset>().ps, pattern.as<Pred::Pset>().ps);
            case Pred::kImp:
                return matchBothSides(target.as<Pred::Imp>(), pattern.as<Pred::Imp>());
            case Pred::kEqv:
                return matchBothSides(target.as<Pred::Eqv>(), pattern.as<Pred::Eqv>());
            case Pred::kNDC:
                return matchBothSides(target.as<Pred::NDC>(), pattern.as<Pred::NDC>());
            case Pred::kRfdBy:
                return matchBothSides(target.as<Pred::RfdBy>(), pattern.as<Pred::RfdBy>());
            case Pred::kPapp: {
                const auto& t = target.as<Pred::Papp>();
                const auto& p = pattern.as<Pred::Papp>();
                return matchPred(t.fn, p.fn) && matchPred(t.arg, p.arg);
            }
            case Pred::kIf: {
                const auto& t = target.as<Pred::If>();
                const auto& p = pattern.as<Pred::If>();
                return matchPred(t.cond, p.cond) && matchPred(t.then, p.then) && matchPred(t.els, p.els);
            }
            case Pred::kForall:
                return matchQuantifier(target.as<Pred::Forall>(), pattern.as<Pred::Forall>());
            case Pred::kExists:
                return matchQuantifier(target.as<Pred::Exists>(), pattern.as<Pred::Exists>());
            case Pred::kExists1:
                return matchQuantifier(target.as<Pred::Exists1>(), pattern.as<Pred::Exists1>());
            case Pred::kSub: {
                const auto& t = target.as<Pred::Sub>();
                const auto& p = pattern.as<Pred::Sub>();
                if (!matchExprSubst(t.sub, p.sub)) return false;
                BinderScope scope(s_, t.sub, p.sub);
                return matchPred(t.p, p.p);
            }
            case Pred::kLang: {
                const auto& t = target.as<Pred::Lang>();
                const auto& p = pattern.as<Pred::Lang>();
                return t.name == p.name && t.prec == p.prec && t.syn == p.syn && matchLangElems(t.elems, p.elems);
            }
            case Pred::kPsetc: {
                const auto& t = target.as<Pred::Psetc>();
                const auto& p = pattern.as<Pred::Psetc>();
                if (t.pvs.size() != p.pvs.size()) return false;
                {
                    PredBinderScope scope(s_, t.pvs, p.pvs);
                    if (!matchPred(t.rng, p.rng) || !matchPred(t.body, p.body)) return false;
                }
                return matchBoundPvars(t.pvs, p.pvs);
            }
            case Pred::kPforall: {
                const auto& t = target.as<Pred::Pforall>();
                const auto& p = pattern.as<Pred::Pforall>();
                return t.pvs.size() == p.pvs.size() && matchPredBound(t.pvs, p.pvs, t.body, p.body) &&
                       matchBoundPvars(t.pvs, p.pvs);
            }
            case Pred::kPexists: {
                const auto& t = target.as<Pred::Pexists>();
                const auto& p = pattern.as<Pred::Pexists>();
                return t.pvs.size() == p.pvs.size() && matchPredBound(t.pvs, p.pvs, t.body, p.body) &&
                       matchBoundPvars(t.pvs, p.pvs);
            }
            case Pred::kPeabs: {
                const auto& t = target.as<Pred::Peabs>();
                const auto& p = pattern.as<Pred::Peabs>();
                if (t.var != p.var) return false;
                // The body's bound variable matches the target's bound one
                // alone, as under a quantifier (the scope keeps views of
                // the names, which must outlive it).
                const Names tv{t.var}, pv{p.var};
                BinderScope scope(s_, tv, pv);
                return matchPred(t.body, p.body);
            }
            case Pred::kPpabs: {
                const auto& t = target.as<Pred::Ppabs>();
                const auto& p = pattern.as<Pred::Ppabs>();
                return t.var == p.var && matchPredBound(Names{t.var}, Names{p.var}, t.body, p.body);
            }
            case Pred::kPfocus:
                return matchPred(target.as<Pred::Pfocus>().focus, pattern.as<Pred::Pfocus>().focus);
            case Pred::kPvar:  // only a pattern Pvar, taken above, matches these
            case Pred::kPsub:
            case Pred::kPerror:
                return false;
        }
        fatal("matchPred: unknown predicate form");
    }

    // Bodies under second-order binders of those names.
    bool matchPredBound(const Names& tvs, const Names& pvs, const Pred& target, const Pred& pattern) {
        PredBinderScope scope(s_, tvs, pvs);
        return matchPred(target, pattern);
    }

    // Imp, Eqv, NDC, RfdBy: left to left, right to right.
    template <class B>
    bool matchBothSides(const B& t, const B& p) {
        return matchPred(t.left, p.left) && matchPred(t.right, p.right);
    }

    // Forall, Exists, Exists1: range and body under the binder, then the
    // quantifier lists.
    template <class Q>
    bool matchQuantifier(const Q& t, const Q& p) {
        {
            BinderScope scope(s_, t.qs, p.qs);
            if (!matchPred(t.rng, p.rng) || !matchPred(t.body, p.body)) return false;
        }
        return matchQVars(t.qs, p.qs);
    }

    bool matchPredList(const List<Pred>& ts, const List<Pred>& ps) {
        if (ts.size() != ps.size()) return false;
        for (std::size_t i = 0; i < ts.size(); ++i)
            if (!matchPred(ts[i], ps[i])) return false;
        return true;
    }

    bool matchLangElem(const LElem& target, const LElem& pattern) {
        if (target.kind() != pattern.kind()) return false;
        switch (target.kind()) {
            case LElem::kLVar: {
                // As a target Var v met by a pattern Var w; the Var is made
                // only for the result.
                const Name& v = target.as<LElem::LVar>().name;
                return matchVarAgainstVar(v, pattern.as<LElem::LVar>().name, oneVar<Expr>(v));
            }
            case LElem::kLType:
                return bindTypeMatch(target.as<LElem::LType>().t, pattern.as<LElem::LType>().t);
            case LElem::kLExpr:
                return matchExpr(target.as<LElem::LExpr>().e, pattern.as<LElem::LExpr>().e);
            case LElem::kLPred:
                return matchPred(target.as<LElem::LPred>().p, pattern.as<LElem::LPred>().p);
            case LElem::kLList:
                return matchLangElems(target.as<LElem::LList>().elems, pattern.as<LElem::LList>().elems);
            case LElem::kLCount:
                return matchLangElems(target.as<LElem::LCount>().elems, pattern.as<LElem::LCount>().elems);
        }
        fatal("matchLangElem: unknown language element form");
    }

    bool matchLangElems(const List<LElem>& ts, const List<LElem>& ps) {
        if (ts.size() != ps.size()) return false;
        for (std::size_t i = 0; i < ts.size(); ++i)
            if (!matchLangElem(ts[i], ps[i])) return false;
        return true;
    }

private:
    Scratch& s_;
    const MatchContext& ctx_;
};

// Runs one match with the given bound-name lists.
template <class F>
MatchResult runMatch(const MatchContext& ctx, const Names& tbound, const Names& pbound, F&& body) {
    ScratchLease lease(ctx);
    Scratch& s = *lease;
    for (const Name& n : tbound) s.tbound.push_back({n, 0});
    for (const Name& n : pbound) s.pbound.push_back({n, 0});
    Matcher m(s);
    if (!body(m) || !binderPairingsAgree(s)) return std::nullopt;
    return outcomeOf(s);
}

// Key texts of one field: each table's keys joined by ",", tables by ";".
template <class V>
std::string keyText(const List<Trie<V>>& ts) {
    std::string out;
    bool firstTable = true;
    for (const auto& t : ts) {
        if (!firstTable) out += ';';
        firstTable = false;
        bool first = true;
        for (const auto& k : trieDom(t)) {
            if (!first) out += ',';
            first = false;
            out += k;
        }
    }
    return out;
}

template <class V, class F>
std::string tableText(const char* label, const Trie<V>& t, F&& show) {
    std::string out = label;
    bool first = true;
    for (const auto& [k, v] : flattenTrie(t)) {
        out += first ? " " : ", ";
        first = false;
        out += k;
        out += " |-> ";
        out += show(v);
    }
    out += '\n';
    return out;
}

// Entry lists of the four tables, for comparing bindings by content.
auto entriesOf(const Binding& b) {
    return std::make_tuple(flattenTrie(b.pbinds), flattenTrie(b.ebinds), flattenTrie(b.tbinds),
                           flattenTrie(b.qbinds));
}

}  // namespace

// ---- Context and bindings ---------------------------------------------------------------------

bool MatchContext::isBoundAround(std::string_view n) const {
    return allBoundAround || std::binary_search(boundAround.begin(), boundAround.end(), n, std::less<>{});
}

std::string dshow(const MatchContext& m) {
    std::string out = "MatchContext\n";
    auto line = [&out](const char* label, const std::string& keys) {
        out += label;
        out += keys;
        out += '\n';
    };
    line("  obs.         : ", keyText(m.knownObs));
    line("  types        : ", keyText(m.knownTypes));
    line("  constants    : ", keyText(m.knownConsts));
    line("  expressions  : ", keyText(m.knownExprs));
    line("  predicates   : ", keyText(m.knownPreds));
    line("  lang. cnstr. : ", keyText(m.langDefns));
    return out;
}

std::string dshow(const Binding& b) {
    std::string out = "Binding\n";
    out += tableText("  preds :", b.pbinds, [](const Pred& p) { return predText(p); });
    out += tableText("  exprs :", b.ebinds, [](const Expr& e) { return exprText(e); });
    out += tableText("  types :", b.tbinds, [](const Type& t) { return typeText(t); });
    out += tableText("  qvars :", b.qbinds, [](const QVars& q) {
        std::string t = "<";
        t += showQVars(q);
        t += '>';
        return t;
    });
    return out;
}

bool operator==(const Binding& a, const Binding& b) {
    if (a.pbinds.sameAs(b.pbinds) && a.ebinds.sameAs(b.ebinds) && a.tbinds.sameAs(b.tbinds) &&
        a.qbinds.sameAs(b.qbinds))
        return true;
    return entriesOf(a) == entriesOf(b);
}

std::strong_ordering operator<=>(const Binding& a, const Binding& b) {
    return entriesOf(a) <=> entriesOf(b);
}

Binding bindP(const Name& n, const Pred& p) {
    Binding b;
    b.pbinds = tupdate(n, p, Trie<Pred>());
    return b;
}
Binding bindE(const Name& n, const Expr& e) {
    Binding b;
    b.ebinds = tupdate(n, e, Trie<Expr>());
    return b;
}
Binding bindT(const Name& n, const Type& t) {
    Binding b;
    b.tbinds = tupdate(n, t, Trie<Type>());
    return b;
}
Binding bindQ(const Name& n, const QVars& qs) {
    Binding b;
    b.qbinds = tupdate(n, qs, Trie<QVars>());
    return b;
}

MatchResult okBindP(const Name& n, const Pred& p) { return MatchOutcome{bindP(n, p), {}}; }
MatchResult okBindE(const Name& n, const Expr& e) { return MatchOutcome{bindE(n, e), {}}; }
MatchResult okBindT(const Name& n, const Type& t) { return MatchOutcome{bindT(n, t), {}}; }
MatchResult okBindQ(const Name& n, const QVars& qs) { return MatchOutcome{bindQ(n, qs), {}}; }

MatchOutcome injTbind(const TypeBinds& pairs) {
    MatchOutcome o;
    o.binds.tbinds = lbuild(pairs);
    return o;
}

MatchOutcome injQbind(const QVarBinds& pairs) {
    MatchOutcome o;
    o.binds.qbinds = lbuild(pairs);
    return o;
}

MatchOutcome deferQMatch(const QVars& target, const QVars& pattern) {
    return MatchOutcome{Binding{}, QMatches{QMatch{target, pattern}}};
}

std::optional<Binding> mrgB(const Binding& b1, const Binding& b2) {
    auto p = tglue(b1.pbinds, b2.pbinds);
    if (!p) return std::nullopt;
    auto e = tglue(b1.ebinds, b2.ebinds);
    if (!e) return std::nullopt;
    auto t = tglue(b1.tbinds, b2.tbinds);
    if (!t) return std::nullopt;
    auto q = tglue(b1.qbinds, b2.qbinds);
    if (!q) return std::nullopt;
    return Binding{std::move(*p), std::move(*e), std::move(*t), std::move(*q)};
}

MatchResult mrgMR(const MatchOutcome& r1, const MatchOutcome& r2) {
    auto b = mrgB(r1.binds, r2.binds);
    if (!b) return std::nullopt;
    QMatches d;
    if (!r1.deferred.empty() || !r2.deferred.empty()) d = lnorm(append(r1.deferred, r2.deferred));
    return MatchOutcome{std::move(*b), std::move(d)};
}

MatchResult mrgMR(const MatchResult& r1, const MatchResult& r2) {
    if (!r1 || !r2) return std::nullopt;
    return mrgMR(*r1, *r2);
}

Names stripqvar(const List<QVars>& qss) {
    std::vector<Name> out;
    for (const QVars& q : qss)
        if (q.vars.size() == 1 && q.lvars.empty()) out.push_back(q.vars[0]);
    return Names(std::move(out));
}

// ---- Bound-name lists -------------------------------------------------------------------------

Names addKnownNames(const Names& bound, const Names& more) {
    std::vector<Name> all = bound.toVector();
    all.insert(all.end(), more.begin(), more.end());
    return lnorm(Names(std::move(all)));
}

Names addKnown(const Names& bound, const QVars& qs) {
    std::vector<Name> all = bound.toVector();
    all.insert(all.end(), qs.vars.begin(), qs.vars.end());
    all.insert(all.end(), qs.lvars.begin(), qs.lvars.end());
    return lnorm(Names(std::move(all)));
}

// ---- Quantifier lists, defined names, types ---------------------------------------------------

MatchResult qMatch(const QVars& target, const QVars& pattern) {
    const std::size_t nt = target.vars.size();
    const std::size_t np = pattern.vars.size();
    const bool tl = !target.lvars.empty();
    const bool pl = !pattern.lvars.empty();
    if (np == 1 && !pl) {
        if (nt == 1 && !tl) return okBindQ(pattern.vars[0], target);
        return std::nullopt;
    }
    if (np == 0 && pattern.lvars.size() == 1) return okBindQ(pattern.lvars[0], target);
    if (!tl && !pl) {
        if (nt != np) return std::nullopt;
    } else if (!pl) {
        return std::nullopt;
    } else if (nt < np) {
        return std::nullopt;
    }
    return deferQMatch(target, pattern);
}

MatchResult pNameMatch(const Pred& target, const std::pair<Name, Pred>& defn) {
    if (const auto* tv = target.get<Pred::Pvar>()) return tv->name == defn.first ? okNoBinding : std::nullopt;
    return target == defn.second ? okNoBinding : std::nullopt;
}

MatchResult eNameMatch(const Expr& target, const std::pair<Name, Expr>& defn) {
    if (const auto* tv = target.get<Expr::Evar>()) return tv->name == defn.first ? okNoBinding : std::nullopt;
    return target == defn.second ? okNoBinding : std::nullopt;
}

std::optional<TypeBinds> tMatch(const Type& target, const Type& pattern) {
    TypePairs out;
    if (!matchType(target, pattern, out)) return std::nullopt;
    return typeBindsOf(out);
}

std::optional<TypeBinds> tMatchs(const List<Type>& targets, const List<Type>& patterns) {
    TypePairs out;
    if (!matchTypeList(targets, patterns, out)) return std::nullopt;
    return typeBindsOf(out);
}

std::optional<TypeBinds> tMatchVs(const List<Variant>& targets, const List<Variant>& patterns) {
    TypePairs out;
    if (!matchVariants(targets, patterns, out)) return std::nullopt;
    return typeBindsOf(out);
}

// ---- Expressions and predicates ---------------------------------------------------------------

MatchResult eMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const Expr& target,
                   const Expr& pattern) {
    if (!pattern.is<Expr::Var>() && !pattern.is<Expr::Evar>() && !target.is<Expr::Efocus>() &&
        target.kind() != pattern.kind())
        return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.matchExpr(target, pattern); });
}

MatchResult eMList(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const List<Expr>& targets,
                   const List<Expr>& patterns) {
    if (targets.size() != patterns.size()) return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.matchExprList(targets, patterns); });
}

MatchResult esMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const ESubst& target,
                    const ESubst& pattern) {
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.matchExprSubst(target, pattern); });
}

std::optional<QVarBinds> tgtMatch(const Names& targets, const Names& patterns) {
    if (targets.size() != patterns.size()) return std::nullopt;
    std::vector<std::pair<Name, QVars>> out;
    out.reserve(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) out.emplace_back(patterns[i], QVars{Names{targets[i]}, Names{}});
    return QVarBinds(std::move(out));
}

MatchResult pMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const Pred& target,
                   const Pred& pattern) {
    // Most attempts fail at the root: decide that before anything is set up.
    if (!pattern.is<Pred::Pvar>() && target.kind() != pattern.kind()) return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.matchPred(target, pattern); });
}

MatchResult pMList(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const List<Pred>& targets,
                   const List<Pred>& patterns) {
    if (targets.size() != patterns.size()) return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.matchPredList(targets, patterns); });
}

MatchResult leMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const LElem& target,
                    const LElem& pattern) {
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.matchLangElem(target, pattern); });
}

MatchResult lesMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound,
                     const List<LElem>& targets, const List<LElem>& patterns) {
    if (targets.size() != patterns.size()) return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.matchLangElems(targets, patterns); });
}

}  // namespace pel
