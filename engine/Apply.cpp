/*
 * Builds the predicate that takes the focus's place, either from a ranked match or from a witness
 * for an existential. The two paths are independent, keep no state and leave their inputs as they
 * are. existentialWitness does not test its witness, so its result is sure to imply p only where
 * witnessUnbound gives no names for the same pair.
 */
#include "engine/Apply.h"

#include <algorithm>
#include <vector>

#include "core/Utilities.h"
#include "engine/Focus.h"
#include "engine/Instantiate.h"
#include "engine/Substitution.h"

namespace pel {

Pred matchReplace(const Pred& focus, const RankedMatch& m) {
    if (m.match.repl.empty()) return focus;
    const Pred r = buildPred(m.match.binds, m.match.repl.front());
    if (focus.kind() == Pred::kObs) {
        const auto& o = focus.as<Pred::Obs>();
        if (o.e.kind() != Expr::kEfocus) return r;
        if (r.kind() == Pred::kObs) {
            const auto& ro = r.as<Pred::Obs>();
            return Pred::Obs{ro.ty, repEFocus(ro.e, o.e)};
        }
        // A predicate cannot stand inside an expression, so below a non-empty path the focus stays
        // as it was.
        return o.e.as<Expr::Efocus>().path.empty() ? r : focus;
    }
    if (focus.kind() == Pred::kSub) {
        const auto& s = focus.as<Pred::Sub>();
        if (s.sub.focus == 0) return r;
        if (r.kind() == Pred::kObs) return Pred::Sub{s.p, repSFocus(r.as<Pred::Obs>().e, s.sub)};
        return focus;
    }
    return r;
}

QVars remSubVars(const Names& vs, const Names& ws) {
    std::vector<Name> out;
    for (const Name& w : ws)
        if (std::find(vs.begin(), vs.end(), w) == vs.end()) out.push_back(w);
    return QVars{Names(std::move(out)), Names{}};
}

Names witnessUnbound(const ESubst& w, const Pred& p) {
    const auto* ex = p.get<Pred::Exists>();
    if (!ex) return Names{};
    auto bound = [](const Names& ns, const Name& n) { return std::find(ns.begin(), ns.end(), n) != ns.end(); };
    std::vector<Name> out;
    for (const auto& pr : w.vsubs)
        if (!bound(ex->qs.vars, pr.first)) out.push_back(pr.first);
    for (const auto& pr : w.lsubs)
        if (!bound(ex->qs.lvars, pr.first)) out.push_back(pr.first);
    return Names(std::move(out));
}

Pred existentialWitness(const SideCond& sc, const ESubst& w, const Pred& p) {
    if (p.kind() != Pred::kExists) return p;
    const auto& ex = p.as<Pred::Exists>();
    const Pred r = predOSub(sc, w, ex.rng);
    const Pred b = predOSub(sc, w, ex.body);
    std::vector<Name> replaced;
    for (const auto& pr : w.vsubs) replaced.push_back(pr.first);
    // Only the names in w.vsubs count as replaced: for exists x, y with a witness for x alone, vs
    // holds y and the instance stays quantified over y.
    const QVars vs = remSubVars(Names(std::move(replaced)), lnorm(ex.qs.vars));
    Pred wit;
    if (!vs.vars.empty()) wit = Pred::Exists{vs, r, b};
    else if (r.kind() == Pred::kTRUE) wit = b;
    else wit = Pred::And{List<Pred>{r, b}};
    // Keeping p as a disjunct makes p imply the result whatever the witness is.
    return Pred::Or{List<Pred>{wit, p}};
}

}  // namespace pel
