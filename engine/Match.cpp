#include "engine/Match.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Utilities.h"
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

template <class V>
using Entries = std::vector<std::pair<std::string_view, V>>;

struct Scratch {
    const MatchContext* ctx = nullptr;
    std::vector<std::string_view> tbound;  // names bound on the target side
    std::vector<std::string_view> pbound;  // names bound on the pattern side
    Entries<Pred> pb;
    Entries<Expr> eb;
    Entries<Type> tb;
    Entries<QVars> qb;
    std::vector<QMatch> deferred;
    Entries<Type> tpairs;  // one type match's pairs, before they are bound

    void clear() {
        ctx = nullptr;
        tbound.clear();
        pbound.clear();
        pb.clear();
        eb.clear();
        tb.clear();
        qb.clear();
        deferred.clear();
        tpairs.clear();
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

bool isIn(const std::vector<std::string_view>& ns, std::string_view n) {
    for (auto it = ns.rbegin(); it != ns.rend(); ++it)
        if (*it == n) return true;
    return false;
}

template <class V>
bool bindIn(Entries<V>& tbl, std::string_view n, const V& v) {
    for (const auto& [k, old] : tbl)
        if (k == n) return old == v;
    tbl.emplace_back(n, v);
    return true;
}

template <class V>
Trie<V> tableOf(const Entries<V>& es) {
    Trie<V> t;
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

// Pushes names onto a bound stack for the extent of a scope.
class BoundScope {
public:
    explicit BoundScope(std::vector<std::string_view>& stack) : stack_(stack), mark_(stack.size()) {}
    ~BoundScope() { stack_.resize(mark_); }
    BoundScope(const BoundScope&) = delete;
    BoundScope& operator=(const BoundScope&) = delete;
    void add(const Names& ns) {
        for (const Name& n : ns) stack_.push_back(n);
    }
    void add(const QVars& qs) {
        add(qs.vars);
        add(qs.lvars);
    }
    template <class R>
    void add(const Substn<R>& s) {
        for (const auto& pr : s.vsubs) stack_.push_back(pr.first);
        for (const auto& pr : s.lsubs) stack_.push_back(pr.first);
    }

private:
    std::vector<std::string_view>& stack_;
    std::size_t mark_;
};

// ---- Types ----------------------------------------------------------------------------------

bool tm(const Type& target, const Type& pattern, Entries<Type>& out);

// Positions are matched last to first, so that the pairs of later positions
// come first.
bool tmList(const List<Type>& ts, const List<Type>& ps, Entries<Type>& out) {
    if (ts.size() != ps.size()) return false;
    for (std::size_t i = ts.size(); i-- > 0;)
        if (!tm(ts[i], ps[i], out)) return false;
    return true;
}

bool tmVariants(const List<Variant>& ts, const List<Variant>& ps, Entries<Type>& out) {
    if (ts.size() != ps.size()) return false;
    for (std::size_t i = ts.size(); i-- > 0;) {
        if (ts[i].name != ps[i].name) return false;
        if (!tmList(ts[i].args, ps[i].args, out)) return false;
    }
    return true;
}

bool tm(const Type& target, const Type& pattern, Entries<Type>& out) {
    if (const auto* te = target.get<Type::Terror>()) {
        const auto* pe = pattern.get<Type::Terror>();
        return pe && pe->msg == te->msg;
    }
    switch (pattern.kind()) {
        case Type::kTarb:
            return true;
        case Type::kTvar:
            out.emplace_back(pattern.as<Type::Tvar>().name, target);
            return true;
        default:
            break;
    }
    if (target.kind() != pattern.kind()) return false;
    switch (target.kind()) {
        case Type::kTset:
            return tm(target.as<Type::Tset>().t, pattern.as<Type::Tset>().t, out);
        case Type::kTseq:
            return tm(target.as<Type::Tseq>().t, pattern.as<Type::Tseq>().t, out);
        case Type::kTseqp:
            return tm(target.as<Type::Tseqp>().t, pattern.as<Type::Tseqp>().t, out);
        case Type::kTprod:
            return tmList(target.as<Type::Tprod>().ts, pattern.as<Type::Tprod>().ts, out);
        case Type::kTfree: {
            const auto& t = target.as<Type::Tfree>();
            const auto& p = pattern.as<Type::Tfree>();
            return t.name == p.name && tmVariants(t.variants, p.variants, out);
        }
        case Type::kTfun: {
            const auto& t = target.as<Type::Tfun>();
            const auto& p = pattern.as<Type::Tfun>();
            return tm(t.rng, p.rng, out) && tm(t.dom, p.dom, out);
        }
        case Type::kTpfun: {
            const auto& t = target.as<Type::Tpfun>();
            const auto& p = pattern.as<Type::Tpfun>();
            return tm(t.rng, p.rng, out) && tm(t.dom, p.dom, out);
        }
        case Type::kTmap: {
            const auto& t = target.as<Type::Tmap>();
            const auto& p = pattern.as<Type::Tmap>();
            return tm(t.rng, p.rng, out) && tm(t.dom, p.dom, out);
        }
        case Type::kTenv:
        case Type::kZ:
        case Type::kB:
            return true;
        default:  // Tarb, Tvar: only a pattern Tarb or Tvar matches them
            return false;
    }
}

TypeBinds typeBindsOf(const Entries<Type>& es) {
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
    bool typeMatch(const Type& target, const Type& pattern) {
        s_.tpairs.clear();
        if (!tm(target, pattern, s_.tpairs)) return false;
        const auto& ps = s_.tpairs;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j) seen = ps[j].first == ps[i].first;
            if (!seen && !bindIn(s_.tb, ps[i].first, ps[i].second)) return false;
        }
        return true;
    }

    bool qm(const QVars& target, const QVars& pattern) {
        const std::size_t nt = target.vars.size();
        const std::size_t np = pattern.vars.size();
        const bool tl = !target.lvars.empty();
        const bool pl = !pattern.lvars.empty();
        if (np == 1 && !pl) {
            if (nt == 1 && !tl) return bindIn(s_.qb, pattern.vars[0], target);
            return false;
        }
        if (np == 0 && pattern.lvars.size() == 1) return bindIn(s_.qb, pattern.lvars[0], target);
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

    // A pattern variable w against a target variable v (target is Var v).
    bool varVar(const Name& v, const Name& w, const Expr& target) {
        if (isIn(s_.tbound, v) && isIn(s_.pbound, w)) return bindIn(s_.eb, w, target);
        if (tsfind(ctx_.knownObs, w) || tsfind(ctx_.knownConsts, w)) return v == w;
        return bindIn(s_.eb, w, target);
    }

    bool em(const Expr& target0, const Expr& pattern) {
        const Expr* tp = &target0;
        while (const auto* f = tp->get<Expr::Efocus>()) tp = &f->focus;
        const Expr& target = *tp;

        switch (pattern.kind()) {
            case Expr::kVar: {
                const Name& w = pattern.as<Expr::Var>().name;
                if (const auto* tv = target.get<Expr::Var>()) return varVar(tv->name, w, target);
                if (isIn(s_.pbound, w)) return false;
                if (tsfind(ctx_.knownObs, w)) return false;
                if (const Expr* k = tsfind(ctx_.knownConsts, w)) return target == *k;
                return bindIn(s_.eb, w, target);
            }
            case Expr::kEvar: {
                const Name& n = pattern.as<Expr::Evar>().name;
                if (const Expr* d = tsfind(ctx_.knownExprs, n)) {
                    if (const auto* tv = target.get<Expr::Evar>()) return tv->name == n;
                    return target == *d;
                }
                return bindIn(s_.eb, n, target);
            }
            default:
                break;
        }
        if (target.kind() != pattern.kind()) return false;

        switch (target.kind()) {
            case Expr::kT:
            case Expr::kF:
                return true;
            case Expr::kNum:
                return target.as<Expr::Num>().n == pattern.as<Expr::Num>().n;
            case Expr::kProd:
                return eml(target.as<Expr::Prod>().es, pattern.as<Expr::Prod>().es);
            case Expr::kApp: {
                const auto& t = target.as<Expr::App>();
                const auto& p = pattern.as<Expr::App>();
                return t.fn == p.fn && em(t.arg, p.arg);
            }
            case Expr::kBin: {
                const auto& t = target.as<Expr::Bin>();
                const auto& p = pattern.as<Expr::Bin>();
                return t.op == p.op && t.prec == p.prec && em(t.left, p.left) && em(t.right, p.right);
            }
            case Expr::kEqual: {
                const auto& t = target.as<Expr::Equal>();
                const auto& p = pattern.as<Expr::Equal>();
                return em(t.left, p.left) && em(t.right, p.right);
            }
            case Expr::kSet:
                return eml(target.as<Expr::Set>().es, pattern.as<Expr::Set>().es);
            case Expr::kSeq:
                return eml(target.as<Expr::Seq>().es, pattern.as<Expr::Seq>().es);
            case Expr::kSetc: {
                const auto& t = target.as<Expr::Setc>();
                const auto& p = pattern.as<Expr::Setc>();
                return comprehension(t.qs, t.rng, t.body, p.qs, p.rng, p.body);
            }
            case Expr::kSeqc: {
                const auto& t = target.as<Expr::Seqc>();
                const auto& p = pattern.as<Expr::Seqc>();
                return comprehension(t.qs, t.rng, t.body, p.qs, p.rng, p.body);
            }
            case Expr::kCond: {
                const auto& t = target.as<Expr::Cond>();
                const auto& p = pattern.as<Expr::Cond>();
                return pm(t.cond, p.cond) && em(t.then, p.then) && em(t.els, p.els);
            }
            case Expr::kBuild: {
                const auto& t = target.as<Expr::Build>();
                const auto& p = pattern.as<Expr::Build>();
                return t.name == p.name && eml(t.args, p.args);
            }
            case Expr::kEabs: {
                const auto& t = target.as<Expr::Eabs>();
                const auto& p = pattern.as<Expr::Eabs>();
                {
                    BoundScope tb(s_.tbound), pb(s_.pbound);
                    tb.add(t.qs);
                    pb.add(p.qs);
                    if (!em(t.body, p.body)) return false;
                }
                return qm(t.qs, p.qs);
            }
            case Expr::kEsub: {
                const auto& t = target.as<Expr::Esub>();
                const auto& p = pattern.as<Expr::Esub>();
                if (!esm(t.sub, p.sub)) return false;
                BoundScope tb(s_.tbound), pb(s_.pbound);
                tb.add(t.sub);
                pb.add(p.sub);
                return em(t.e, p.e);
            }
            default:  // Var, Map, The, Evar, Eerror, Efocus
                return false;
        }
    }

    bool comprehension(const QVars& tq, const Pred& tr, const Expr& tbody, const QVars& pq, const Pred& pr,
                       const Expr& pbody) {
        {
            BoundScope tb(s_.tbound), pb(s_.pbound);
            tb.add(tq);
            pb.add(pq);
            if (!pm(tr, pr) || !em(tbody, pbody)) return false;
        }
        return qm(tq, pq);
    }

    bool eml(const List<Expr>& ts, const List<Expr>& ps) {
        if (ts.size() != ps.size()) return false;
        for (std::size_t i = 0; i < ts.size(); ++i)
            if (!em(ts[i], ps[i])) return false;
        return true;
    }

    bool esm(const ESubst& t, const ESubst& p) {
        if (!t.lsubs.empty() || !p.lsubs.empty()) return false;
        if (t.vsubs.size() != p.vsubs.size()) return false;
        const auto& tv = t.vsubs;
        const auto& pv = p.vsubs;
        for (std::size_t i = 0; i < pv.size(); ++i) {
            bool seen = false;
            for (std::size_t j = 0; j < i && !seen; ++j) seen = pv[j].first == pv[i].first;
            if (seen) continue;  // a repeated pattern variable: its first pairing counts
            if (!bindIn(s_.qb, pv[i].first, QVars{Names{tv[i].first}, Names{}})) return false;
        }
        for (std::size_t i = 0; i < pv.size(); ++i)
            if (!em(tv[i].second, pv[i].second)) return false;
        return true;
    }

    // A pattern Pvar n (rule that precedes every other).
    bool pvarRule(const Pred& target, const Name& n) {
        if (const Pred* d = tsfind(ctx_.knownPreds, n)) {
            if (const auto* tv = target.get<Pred::Pvar>()) return tv->name == n;
            return target == *d;
        }
        return bindIn(s_.pb, n, target);
    }

    // Bound predicate variables of Psetc, Pforall, Pexists, position by
    // position, each matched as Pvar against Pvar.
    bool pvarList(const Names& ts, const Names& ps) {
        if (ts.size() != ps.size()) return false;
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const Name& n = ps[i];
            if (tsfind(ctx_.knownPreds, n)) {
                if (ts[i] != n) return false;
            } else if (!bindIn(s_.pb, n, Pred(Pred::Pvar{ts[i]}))) {
                return false;
            }
        }
        return true;
    }

    bool pm(const Pred& target, const Pred& pattern) {
        if (const auto* pv = pattern.get<Pred::Pvar>()) return pvarRule(target, pv->name);
        if (target.kind() != pattern.kind()) return false;

        switch (target.kind()) {
            case Pred::kTRUE:
            case Pred::kFALSE:
                return true;
            case Pred::kObs: {
                const auto& t = target.as<Pred::Obs>();
                const auto& p = pattern.as<Pred::Obs>();
                return typeMatch(t.ty, p.ty) && em(t.e, p.e);
            }
            case Pred::kDefd: {
                const auto& t = target.as<Pred::Defd>();
                const auto& p = pattern.as<Pred::Defd>();
                return typeMatch(t.ty, p.ty) && em(t.e, p.e);
            }
            case Pred::kTypeOf: {
                const auto& t = target.as<Pred::TypeOf>();
                const auto& p = pattern.as<Pred::TypeOf>();
                return typeMatch(t.ty, p.ty) && em(t.e, p.e) && typeMatch(t.asserted, p.asserted);
            }
            case Pred::kNot:
                return pm(target.as<Pred::Not>().p, pattern.as<Pred::Not>().p);
            case Pred::kUniv:
                return pm(target.as<Pred::Univ>().p, pattern.as<Pred::Univ>().p);
            case Pred::kAnd:
                return pml(target.as<Pred::And>().ps, pattern.as<Pred::And>().ps);
            case Pred::kOr:
                return pml(target.as<Pred::Or>().ps, pattern.as<Pred::Or>().ps);
            case Pred::kPset:
                return pml(target.as<Pred::Pset>().ps, pattern.as<Pred::Pset>().ps);
            case Pred::kImp:
                return two(target.as<Pred::Imp>(), pattern.as<Pred::Imp>());
            case Pred::kEqv:
                return two(target.as<Pred::Eqv>(), pattern.as<Pred::Eqv>());
            case Pred::kNDC:
                return two(target.as<Pred::NDC>(), pattern.as<Pred::NDC>());
            case Pred::kRfdBy:
                return two(target.as<Pred::RfdBy>(), pattern.as<Pred::RfdBy>());
            case Pred::kPapp: {
                const auto& t = target.as<Pred::Papp>();
                const auto& p = pattern.as<Pred::Papp>();
                return pm(t.fn, p.fn) && pm(t.arg, p.arg);
            }
            case Pred::kIf: {
                const auto& t = target.as<Pred::If>();
                const auto& p = pattern.as<Pred::If>();
                return pm(t.cond, p.cond) && pm(t.then, p.then) && pm(t.els, p.els);
            }
            case Pred::kForall:
                return quant(target.as<Pred::Forall>(), pattern.as<Pred::Forall>());
            case Pred::kExists:
                return quant(target.as<Pred::Exists>(), pattern.as<Pred::Exists>());
            case Pred::kExists1:
                return quant(target.as<Pred::Exists1>(), pattern.as<Pred::Exists1>());
            case Pred::kSub: {
                const auto& t = target.as<Pred::Sub>();
                const auto& p = pattern.as<Pred::Sub>();
                if (!esm(t.sub, p.sub)) return false;
                BoundScope tb(s_.tbound), pb(s_.pbound);
                tb.add(t.sub);
                pb.add(p.sub);
                return pm(t.p, p.p);
            }
            case Pred::kLang: {
                const auto& t = target.as<Pred::Lang>();
                const auto& p = pattern.as<Pred::Lang>();
                return t.name == p.name && t.prec == p.prec && t.syn == p.syn && lesm(t.elems, p.elems);
            }
            case Pred::kPsetc: {
                const auto& t = target.as<Pred::Psetc>();
                const auto& p = pattern.as<Pred::Psetc>();
                return t.pvs.size() == p.pvs.size() && pm(t.rng, p.rng) && pm(t.body, p.body) &&
                       pvarList(t.pvs, p.pvs);
            }
            case Pred::kPforall: {
                const auto& t = target.as<Pred::Pforall>();
                const auto& p = pattern.as<Pred::Pforall>();
                return t.pvs.size() == p.pvs.size() && pm(t.body, p.body) && pvarList(t.pvs, p.pvs);
            }
            case Pred::kPexists: {
                const auto& t = target.as<Pred::Pexists>();
                const auto& p = pattern.as<Pred::Pexists>();
                return t.pvs.size() == p.pvs.size() && pm(t.body, p.body) && pvarList(t.pvs, p.pvs);
            }
            case Pred::kPeabs: {
                const auto& t = target.as<Pred::Peabs>();
                const auto& p = pattern.as<Pred::Peabs>();
                return t.var == p.var && pm(t.body, p.body);
            }
            case Pred::kPpabs: {
                const auto& t = target.as<Pred::Ppabs>();
                const auto& p = pattern.as<Pred::Ppabs>();
                return t.var == p.var && pm(t.body, p.body);
            }
            case Pred::kPfocus:
                return pm(target.as<Pred::Pfocus>().focus, pattern.as<Pred::Pfocus>().focus);
            default:  // Pvar, Psub, Perror
                return false;
        }
    }

    template <class B>
    bool two(const B& t, const B& p) {
        return pm(t.left, p.left) && pm(t.right, p.right);
    }

    template <class Q>
    bool quant(const Q& t, const Q& p) {
        {
            BoundScope tb(s_.tbound), pb(s_.pbound);
            tb.add(t.qs);
            pb.add(p.qs);
            if (!pm(t.rng, p.rng) || !pm(t.body, p.body)) return false;
        }
        return qm(t.qs, p.qs);
    }

    bool pml(const List<Pred>& ts, const List<Pred>& ps) {
        if (ts.size() != ps.size()) return false;
        for (std::size_t i = 0; i < ts.size(); ++i)
            if (!pm(ts[i], ps[i])) return false;
        return true;
    }

    bool lem(const LElem& target, const LElem& pattern) {
        if (target.kind() != pattern.kind()) return false;
        switch (target.kind()) {
            case LElem::kLVar: {
                const Name& v = target.as<LElem::LVar>().name;
                const Name& w = pattern.as<LElem::LVar>().name;
                // As a target Var v met by a pattern Var w; the Var is made
                // only when it is bound.
                if (isIn(s_.tbound, v) && isIn(s_.pbound, w)) return bindIn(s_.eb, w, Expr(Expr::Var{v}));
                if (tsfind(ctx_.knownObs, w) || tsfind(ctx_.knownConsts, w)) return v == w;
                return bindIn(s_.eb, w, Expr(Expr::Var{v}));
            }
            case LElem::kLType:
                return typeMatch(target.as<LElem::LType>().t, pattern.as<LElem::LType>().t);
            case LElem::kLExpr:
                return em(target.as<LElem::LExpr>().e, pattern.as<LElem::LExpr>().e);
            case LElem::kLPred:
                return pm(target.as<LElem::LPred>().p, pattern.as<LElem::LPred>().p);
            case LElem::kLList:
                return lesm(target.as<LElem::LList>().elems, pattern.as<LElem::LList>().elems);
            case LElem::kLCount:
                return lesm(target.as<LElem::LCount>().elems, pattern.as<LElem::LCount>().elems);
        }
        return false;
    }

    bool lesm(const List<LElem>& ts, const List<LElem>& ps) {
        if (ts.size() != ps.size()) return false;
        for (std::size_t i = 0; i < ts.size(); ++i)
            if (!lem(ts[i], ps[i])) return false;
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
    for (const Name& n : tbound) s.tbound.push_back(n);
    for (const Name& n : pbound) s.pbound.push_back(n);
    Matcher m(s);
    if (!body(m)) return std::nullopt;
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
    Entries<Type> out;
    if (!tm(target, pattern, out)) return std::nullopt;
    return typeBindsOf(out);
}

std::optional<TypeBinds> tMatchs(const List<Type>& targets, const List<Type>& patterns) {
    Entries<Type> out;
    if (!tmList(targets, patterns, out)) return std::nullopt;
    return typeBindsOf(out);
}

std::optional<TypeBinds> tMatchVs(const List<Variant>& targets, const List<Variant>& patterns) {
    Entries<Type> out;
    if (!tmVariants(targets, patterns, out)) return std::nullopt;
    return typeBindsOf(out);
}

// ---- Expressions and predicates ---------------------------------------------------------------

MatchResult eMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const Expr& target,
                   const Expr& pattern) {
    if (!pattern.is<Expr::Var>() && !pattern.is<Expr::Evar>() && !target.is<Expr::Efocus>() &&
        target.kind() != pattern.kind())
        return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.em(target, pattern); });
}

MatchResult eMList(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const List<Expr>& targets,
                   const List<Expr>& patterns) {
    if (targets.size() != patterns.size()) return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.eml(targets, patterns); });
}

MatchResult esMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const ESubst& target,
                    const ESubst& pattern) {
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.esm(target, pattern); });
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
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.pm(target, pattern); });
}

MatchResult pMList(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const List<Pred>& targets,
                   const List<Pred>& patterns) {
    if (targets.size() != patterns.size()) return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.pml(targets, patterns); });
}

MatchResult leMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound, const LElem& target,
                    const LElem& pattern) {
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.lem(target, pattern); });
}

MatchResult lesMatch(const MatchContext& mctxt, const Names& tbound, const Names& pbound,
                     const List<LElem>& targets, const List<LElem>& patterns) {
    if (targets.size() != patterns.size()) return std::nullopt;
    return runMatch(mctxt, tbound, pbound, [&](Matcher& m) { return m.lesm(targets, patterns); });
}

}  // namespace pel
