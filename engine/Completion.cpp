/*
 * Completes a partial binding of quantifier variables from pairs of a target's variable list and a
 * pattern's. The pairs become tables of candidates, one for ordinary pattern variables and one for
 * list variables; these are narrowed by what is already bound and by forced choices, then inverted
 * so that forceMatch can settle the rest greedily. coversTargets tests whether a binding accounts
 * for every target variable. No state is shared: each step takes values and returns new ones, and
 * an empty optional means that step found a conflict. The remaining functions rewrite side
 * conditions and induction variables.
 */
#include "engine/Completion.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/NameLists.h"
#include "engine/SideConds.h"

namespace pel {
// Ordinary names (vars) and list names (lvars) are combined separately: x in a.vars and x in
// b.lvars stay two entries.
QVars qunion(const QVars& a, const QVars& b) {
    return QVars{mrgnorm(lnorm(a.vars), lnorm(b.vars)), mrgnorm(lnorm(a.lvars), lnorm(b.lvars))};
}
QVars qintersect(const QVars& a, const QVars& b) {
    return QVars{namesKeptIn(a.vars, b.vars), namesKeptIn(a.lvars, b.lvars)};
}
// The name leaves both lists, whichever kind it is; remqq filters each list by its own
// counterpart.
QVars remq(const QVars& q, const Name& n) { return QVars{namesWithout(q.vars, Names{n}), namesWithout(q.lvars, Names{n})}; }
QVars remqq(const QVars& q, const QVars& r) { return QVars{namesWithout(q.vars, r.vars), namesWithout(q.lvars, r.lvars)}; }

// Moves what expression matching has settled into the binding. With e bound to Var y in eb and the
// pair ({x, y}, {e, z}), e joins qb as y and the pair becomes ({x}, {z}). Entries of eb bound to
// anything but a Var are passed over.
std::optional<std::pair<QBinds, QMatches>> stripEBinds(const Trie<Expr>& eb, const QBinds& qb, const QMatches& d) {
    std::vector<Name> ns, vs;
    TrieEntries<QVars> fresh;
    std::vector<std::pair<std::string, QVars>> freshv;
    for (const auto& [n, e] : flattenTrie(eb)) {
        if (e.kind() != Expr::kVar) continue;
        const Name& v = e.as<Expr::Var>().name;
        ns.push_back(n);
        vs.push_back(v);
        freshv.emplace_back(n, QVars{Names{v}, Names{}});
    }
    auto joined = tglue(lbuild(TrieEntries<QVars>(std::move(freshv))), qb);
    if (!joined) return std::nullopt;
    // A pair loses the target v only where its own pattern list holds n: an
    // expression meta-variable that met a variable of the target's
    // quantifier (the e of "x = e" meeting y in "forall x,y @ x = y => A")
    // leaves y to the pattern's other variables, which must cover it.
    const QVars patterns{Names(ns), Names(ns)};
    std::vector<QMatch> out;
    out.reserve(d.size());
    for (const auto& [qa, qp] : d) {
        std::vector<Name> pairVs;
        // ns and vs run in step: vs[i] is the target variable that ns[i] is bound to.
        for (std::size_t i = 0; i < ns.size(); ++i)
            if (hasName(qp.vars, ns[i]) || hasName(qp.lvars, ns[i])) pairVs.push_back(vs[i]);
        const Names taken(std::move(pairVs));
        out.emplace_back(remqq(qa, QVars{taken, taken}), remqq(qp, patterns));
    }
    return std::pair{*joined, QMatches(std::move(out))};
}

std::pair<SingleTab, MultiTab> addBindTargets(const std::pair<SingleTab, MultiTab>& tabs, const QMatch& pair) {
    const auto& [qa, qb] = pair;
    const Names targets = lnorm(qa.vars);
    std::vector<std::pair<Name, Names>> singles;
    for (const Name& v : lnorm(qb.vars)) singles.emplace_back(v, targets);
    // Each ordinary pattern variable takes one target, so equal counts leave no ordinary target
    // for the list variables. For targets {x, y}, a pattern with a and b offers its list variables
    // none, while a pattern with a alone offers them both x and y.
    const QVars mc = qa.vars.size() == qb.vars.size() ? QVars{Names{}, lnorm(qa.lvars)}
                                                        : QVars{targets, lnorm(qa.lvars)};
    std::vector<std::pair<Name, QVars>> multis;
    for (const Name& lv : lnorm(qb.lvars)) multis.emplace_back(lv, mc);
    // A variable met in several pairs must suit all of them, so its candidates are intersected:
    // {x, y} from one pair and {y, z} from the next leave {y}.
    return {almrgnorm([](const Names& a, const Names& b) { return namesKeptIn(a, b); }, tabs.first,
                      SingleTab(std::move(singles))),
            almrgnorm([](const QVars& a, const QVars& b) { return qintersect(a, b); }, tabs.second,
                      MultiTab(std::move(multis)))};
}

// An intersection may leave a variable with no candidate; pruneSingleMatches turns that into a
// failure.
std::pair<SingleTab, MultiTab> getFeasibleMatches(const QMatches& d) {
    std::pair<SingleTab, MultiTab> tabs;
    for (const QMatch& pr : d) tabs = addBindTargets(tabs, pr);
    return tabs;
}

// Drops the variables qb already binds and withdraws their targets from the others. With a bound
// to x, the table a: {x, y}, b: {x, y} becomes b: {y}.
std::optional<std::pair<SingleTab, MultiTab>> pruneSingleMatches(const QBinds& qb, const MultiTab& m,
                                                                 const SingleTab& s) {
    std::vector<Name> used;
    std::vector<std::pair<Name, Names>> left;
    for (const auto& [v, cs] : s) {
        if (cs.empty()) return std::nullopt;
        if (auto b = tlookup(qb, v)) {
            // An existing binding must be exactly one ordinary variable, and one that the pairs
            // allow.
            if (b->vars.size() != 1 || !b->lvars.empty() || !hasName(cs, b->vars.front())) return std::nullopt;
            used.push_back(b->vars.front());
        } else {
            left.emplace_back(v, cs);
        }
    }
    // The removal waits for a second pass because a bound variable may come after an unbound one
    // in the table.
    const Names gone(std::move(used));
    for (auto& [v, cs] : left) {
        cs = namesWithout(cs, gone);
        if (cs.empty()) return std::nullopt;
    }
    std::vector<std::pair<Name, QVars>> multis;
    multis.reserve(m.size());
    for (const auto& [lv, q] : m) multis.emplace_back(lv, QVars{namesWithout(q.vars, gone), q.lvars});
    return std::pair{SingleTab(std::move(left)), MultiTab(std::move(multis))};
}

// Turns "variable to candidates" into "target to the variables that could take it". From a: {x, y}
// and list variable L: {x}, x maps to ({a}, {L}) and y to ({a}, {}). A variable with no candidates
// leaves no trace, so empty entries must be rejected before this step.
std::pair<InvSingleTab, InvMultiTab> smInvertTab(const SingleTab& s, const MultiTab& m) {
    auto qu = [](const QVars& a, const QVars& b) { return qunion(a, b); };
    auto nu = [](const Names& a, const Names& b) { return mrgnorm(a, b); };
    InvSingleTab si;
    InvMultiTab mi;
    for (const auto& [v, cs] : s)
        for (const Name& t : cs) si = alinsnorm(qu, t, QVars{Names{v}, Names{}}, si);
    for (const auto& [lv, q] : m) {
        for (const Name& t : q.vars) si = alinsnorm(qu, t, QVars{Names{}, Names{lv}}, si);
        for (const Name& t : q.lvars) mi = alinsnorm(nu, t, Names{lv}, mi);
    }
    return {si, mi};
}

std::pair<SingleTab, MultiTab> smUnInvertTab(const InvSingleTab& si, const InvMultiTab& mi) {
    auto qu = [](const QVars& a, const QVars& b) { return qunion(a, b); };
    auto nu = [](const Names& a, const Names& b) { return mrgnorm(a, b); };
    SingleTab s;
    MultiTab m;
    for (const auto& [t, lvs] : mi)
        for (const Name& lv : lvs) m = alinsnorm(qu, lv, QVars{Names{}, Names{t}}, m);
    for (const auto& [t, q] : si) {
        for (const Name& v : q.vars) s = alinsnorm(nu, v, Names{t}, s);
        for (const Name& lv : q.lvars) m = alinsnorm(qu, lv, QVars{Names{t}, Names{}}, m);
    }
    return {s, m};
}

// Binds greedily and never undoes a choice: ordinary variables first, one target each, then list
// variables with what remains.
std::optional<QBinds> forceMatch(const QBinds& qb0, const InvSingleTab& si, const InvMultiTab& mi) {
    auto contest = [&](const Name& t) -> std::int32_t {
        if (auto q = alookupOrd(si, t)) return static_cast<std::int32_t>(q->vars.size());
        return std::numeric_limits<std::int32_t>::max();
    };
    auto [s, m] = smUnInvertTab(si, mi);
    std::vector<std::pair<Name, std::vector<Name>>> singles;
    for (const auto& [v, cs] : s) {
        std::vector<Name> c = cs.toVector();
        // Targets wanted by the fewest ordinary variables come first. With a: {x, y} and b: {x}, x
        // is wanted twice and y once, so a takes y and leaves x for b. The sort is stable, so ties
        // keep the table's order, and the counts are those on entry, not updated as targets go.
        std::stable_sort(c.begin(), c.end(), [&](const Name& a, const Name& b) { return contest(a) < contest(b); });
        singles.emplace_back(v, std::move(c));
    }
    std::vector<std::pair<Name, QVars>> multis = m.toVector();
    QBinds qb = qb0;
    for (std::size_t i = 0; i < singles.size(); ++i) {
        const auto& [v, cs] = singles[i];
        // Empty here means that earlier variables took every candidate.
        if (cs.empty()) return std::nullopt;
        const Name w = cs.front();
        const QVars bw{Names{w}, Names{}};
        if (auto old = tlookup(qb, v)) {
            if (!(*old == bw)) return std::nullopt;
        } else {
            qb = tupdate(v, bw, qb);
        }
        for (std::size_t j = i + 1; j < singles.size(); ++j) std::erase(singles[j].second, w);
        for (auto& [lv, q] : multis) q = remq(q, w);
    }
    for (std::size_t i = 0; i < multis.size(); ++i) {
        const auto [lv, q] = multis[i];
        const auto old = tlookup(qb, lv);
        // A list variable takes all that is left to it, added to any earlier binding, and later
        // ones lose those names: L: {x, y} and M: {y, z} give L = {x, y}, M = {z}. One left with
        // nothing is still bound, to empty lists.
        qb = tupdate(lv, old ? qunion(*old, q) : q, qb);
        for (std::size_t j = i + 1; j < multis.size(); ++j) multis[j].second = remqq(multis[j].second, q);
    }
    return qb;
}

// Each pair is checked by itself: a target must be bound by a pattern variable of its own pair.
// Unbound pattern names contribute nothing, and bindings beyond the targets are not objected to.
bool coversTargets(const QBinds& qb, const QMatches& d) {
    std::vector<Name> vars, lvars;
    for (const auto& [target, pattern] : d) {
        vars.clear();
        lvars.clear();
        for (const Names* ns : {&pattern.vars, &pattern.lvars})
            for (const Name& n : *ns)
                if (const QVars* b = tfind(qb, n)) {
                    vars.insert(vars.end(), b->vars.begin(), b->vars.end());
                    lvars.insert(lvars.end(), b->lvars.begin(), b->lvars.end());
                }
        auto taken = [](const std::vector<Name>& by, const Name& t) {
            return std::find(by.begin(), by.end(), t) != by.end();
        };
        for (const Name& t : target.vars)
            if (!taken(vars, t)) return false;
        for (const Name& t : target.lvars)
            if (!taken(lvars, t)) return false;
    }
    return true;
}

// Restates a law's side condition in the target's variables. One name may become several, as when
// a list variable is bound to x and y, so the result is normalised again. The meta-variable mvar
// is left as it is.
SideCond scQVarTranslate(const MatchContext& mctx, const QBinds& qb, const SideCond& sc) {
    auto tr = [&](const Names& vs) {
        std::vector<Name> out;
        for (const Name& v : vs)
            for (const Name& n : translateQVar(qb, mctx.patternObs(), mctx.knownConsts, v)) out.push_back(n);
        return lnorm(Names(std::move(out)));
    };
    switch (sc.kind()) {
        case SideCond::kSCtrue:
        case SideCond::kSCisCond: return sc;
        case SideCond::kSCnotFreeIn: {
            const auto& c = sc.as<SideCond::SCnotFreeIn>();
            if (c.kind == MType::TypeM) return sc;
            return SideCond::SCnotFreeIn{c.kind, tr(c.vars), c.mvar};
        }
        case SideCond::kSCareTheFreeOf: {
            const auto& c = sc.as<SideCond::SCareTheFreeOf>();
            if (c.kind == MType::TypeM) return sc;
            return SideCond::SCareTheFreeOf{c.kind, tr(c.vars), c.mvar};
        }
        case SideCond::kSCcoverTheFreeOf: {
            const auto& c = sc.as<SideCond::SCcoverTheFreeOf>();
            if (c.kind == MType::TypeM) return sc;
            return SideCond::SCcoverTheFreeOf{c.kind, tr(c.vars), c.mvar};
        }
        case SideCond::kSCAnd: {
            std::vector<SideCond> parts;
            for (const SideCond& p : sc.as<SideCond::SCAnd>().scs) parts.push_back(scQVarTranslate(mctx, qb, p));
            return SideCond::SCAnd{List<SideCond>(std::move(parts))};
        }
    }
    fatal("scQVarTranslate: unknown side condition");
}

// Gives the conjuncts from left to right without nested conjunctions: And[a, And[b, true], c]
// becomes [a, b, c]. An empty list stands for true.
List<SideCond> scFlatten(const SideCond& sc) {
    std::vector<SideCond> out;
    std::vector<SideCond> stack{sc};
    while (!stack.empty()) {
        const SideCond c = stack.back();
        stack.pop_back();
        if (c.kind() == SideCond::kSCtrue) continue;
        if (c.kind() == SideCond::kSCAnd) {
            const auto& ps = c.as<SideCond::SCAnd>().scs;
            // Pushed in reverse so that the first conjunct is popped first.
            for (std::size_t i = ps.size(); i-- > 0;) stack.push_back(ps[i]);
        } else {
            out.push_back(c);
        }
    }
    return List<SideCond>(std::move(out));
}

// Binds variables with a single candidate until none is left. From a: {x}, b: {x, y}, c: {y, z},
// binding a to x forces b to y and then c to z. Variables returned in the table have at least two
// candidates each.
std::optional<std::tuple<QBinds, SingleTab, MultiTab>> forcedSingleMatches(const QBinds& qb0, const SingleTab& s0,
                                                                           const MultiTab& m0) {
    QBinds qb = qb0;
    std::vector<std::pair<Name, Names>> s = s0.toVector();
    std::vector<std::pair<Name, QVars>> m = m0.toVector();
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < s.size();) {
            if (s[i].second.empty()) return std::nullopt;
            if (s[i].second.size() != 1) {
                ++i;
                continue;
            }
            // Copied, since the erase below would leave references into s pointing at another
            // entry.
            const Name v = s[i].first, w = s[i].second.front();
            const QVars bw{Names{w}, Names{}};
            if (auto old = tlookup(qb, v)) {
                if (!(*old == bw)) return std::nullopt;
            } else {
                qb = tupdate(v, bw, qb);
            }
            // The next entry moves into place i, so i is not advanced.
            s.erase(s.begin() + static_cast<std::ptrdiff_t>(i));
            for (auto& [u, cs] : s) cs = namesWithout(cs, Names{w});
            for (auto& [lv, q] : m) q = remq(q, w);
            // Asks for another pass: an entry before i may now have one candidate, or none, which
            // must fail. Each binding shortens s, so the loop ends.
            changed = true;
        }
    }
    return std::tuple{qb, SingleTab(std::move(s)), MultiTab(std::move(m))};
}

namespace {

// Evar v to Var v, except under Peabs v.
struct InductionVar {
    const Name& v;
    Pred operator()(const Pred& p) const {
        // Under a Peabs of the same name v is bound there, so the whole subtree is returned
        // untouched; a Peabs of another name is entered.
        return byForm(
            p, [&](const Pred::Peabs& x) { return x.var == v ? p : mapChildren(p, *this); },
            [&](const auto&) { return mapChildren(p, *this); });
    }
    Expr operator()(const Expr& e) const {
        if (const auto* x = e.get<Expr::Evar>(); x && x->name == v) return Expr::Var{v};
        return mapChildren(e, *this);
    }
};

}  // namespace

Pred forcePredInductionVar(const Name& v, const Pred& p) { return InductionVar{v}(p); }
Expr forceExprInductionVar(const Name& v, const Expr& e) { return InductionVar{v}(e); }

}  // namespace pel
