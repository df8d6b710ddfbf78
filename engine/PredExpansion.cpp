#include "engine/PredExpansion.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Heuristics.h"
#include "core/Utilities.h"
#include "engine/FreeVars.h"
#include "engine/PredParts.h"
#include "engine/SecondOrder.h"
#include "engine/Split.h"

namespace pel {

namespace {

bool has(const Names& sorted, const Name& n) { return std::binary_search(sorted.begin(), sorted.end(), n); }

// The names not expanded at a point of the walk, one level per binder or
// expansion on the way down; `definition`: the point lies in an expanded
// definition.
struct Blocked {
    Names names;  // sorted
    const Blocked* outer = nullptr;
    bool definition = false;

    bool has(const Name& n) const {
        for (const Blocked* b = this; b; b = b->outer)
            if (pel::has(b->names, n)) return true;
        return false;
    }
};

// n's root (trailing digits taken off) and the first counter that gives a
// name outside avoid.
Name apartName(const Name& n, const Names& avoid) {
    std::size_t end = n.size();
    while (end > 1 && n[end - 1] >= '0' && n[end - 1] <= '9') --end;
    const std::string root = n.substr(0, end);
    for (std::size_t k = 0;; ++k) {
        Name cand = root + std::to_string(k);
        if (!has(avoid, cand)) return cand;
    }
}

struct Expander {
    const std::function<Pred(const Pred&)>& tidy;
    const List<Trie<Pred>>& defs;
    const Names& bound;  // sorted
    const Pred& whole;
    const Names& more;
    std::optional<Names> avoid;  // sorted, made at the first binder
    std::vector<Name> captured;

    // The names a renamed binder must not take: those the definitions
    // define or leave open, those the predicate writes, those bound around
    // it and the caller's.
    const Names& avoided() {
        if (!avoid) avoid = gatherAvoid(whole);
        return *avoid;
    }
    Names gatherAvoid(const Pred& p) const {
        std::vector<Name> out(more.begin(), more.end());
        out.insert(out.end(), bound.begin(), bound.end());
        const Names free = predFreePVars(p);
        out.insert(out.end(), free.begin(), free.end());
        for (const Trie<Pred>& t : defs) {
            std::string key;
            forEachEntry(t, key, [&](const std::string& k, const Pred& d) {
                out.push_back(k);
                const Names used = predFreePVars(d);
                out.insert(out.end(), used.begin(), used.end());
            });
        }
        return lnorm(Names(std::move(out)));
    }

    // A name not blocked is replaced by its tidied definition, expanded with
    // the name blocked. Outside the definitions a name bound around stands
    // for its binder's variable; inside one it is the theory's, captured
    // where nothing expands it: also where the walk leaves it as written
    // (a substitution's body, an expression).
    [[gnu::noinline]] Pred expandName(const Blocked& blocked, const Pred& p) {
        const Name& n = p.as<Pred::Pvar>().name;
        const bool aroundHere = has(bound, n);
        if (aroundHere && !blocked.definition) return p;
        std::optional<Pred> d;
        if (!blocked.has(n)) d = tslookup(defs, n);
        if (!d) {
            if (aroundHere) captured.push_back(n);
            return p;
        }
        Pred out = walk(Blocked{Names{n}, &blocked, true}, tidy(*d));
        if (!bound.empty())
            for (const Name& u : predFreePVars(out))
                if (has(bound, u)) captured.push_back(u);
        return out;
    }

    // A binder's parts walked with its names renamed apart; a name taken
    // back where nothing expanded beneath uses it free.
    [[gnu::noinline]] std::pair<Names, std::vector<Pred>> binder(const Blocked& blocked, const Names& vs,
                                                                 std::vector<Pred> parts) {
        std::vector<Name> pick = avoided().toVector();
        for (const Pred& q : parts) {
            const Names free = predFreePVars(q);
            pick.insert(pick.end(), free.begin(), free.end());
        }
        pick.insert(pick.end(), vs.begin(), vs.end());
        Names taken = lnorm(Names(std::move(pick)));
        std::vector<Name> fresh;
        for (const Name& v : vs) {
            fresh.push_back(apartName(v, taken));
            taken = insnorm(fresh.back(), taken);
            for (Pred& q : parts) q = predPSub(Pred::Pvar{fresh.back()}, v, q);
        }
        const Blocked in{lnorm(Names(fresh)), &blocked, blocked.definition};
        for (Pred& q : parts) q = walk(in, q);
        std::vector<Name> names;
        for (std::size_t i = 0; i < vs.size(); ++i) {
            bool used = false;
            for (const Pred& q : parts) used = used || has(predFreePVars(q), vs[i]);
            if (used) {
                names.push_back(fresh[i]);
                continue;
            }
            for (Pred& q : parts) q = predPSub(Pred::Pvar{vs[i]}, fresh[i], q);
            names.push_back(vs[i]);
        }
        return {Names(std::move(names)), std::move(parts)};
    }

    [[gnu::noinline]] Pred parts(const Blocked& blocked, const Pred& p) {
        return mapPredParts([&](const Pred& q) { return walk(blocked, q); }, p);
    }

    Pred walk(const Blocked& blocked, const Pred& p) {
        switch (p.kind()) {
            case Pred::kPvar: return expandName(blocked, p);
            case Pred::kPforall: {
                const auto& x = p.as<Pred::Pforall>();
                auto [vs, ps] = binder(blocked, x.pvs, {x.body});
                return Pred::Pforall{vs, ps[0]};
            }
            case Pred::kPexists: {
                const auto& x = p.as<Pred::Pexists>();
                auto [vs, ps] = binder(blocked, x.pvs, {x.body});
                return Pred::Pexists{vs, ps[0]};
            }
            case Pred::kPsetc: {
                const auto& x = p.as<Pred::Psetc>();
                auto [vs, ps] = binder(blocked, x.pvs, {x.rng, x.body});
                return Pred::Psetc{vs, ps[0], ps[1]};
            }
            case Pred::kPpabs: {
                const auto& x = p.as<Pred::Ppabs>();
                auto [vs, ps] = binder(blocked, Names{x.var}, {x.body});
                return Pred::Ppabs{vs.front(), ps[0]};
            }
            case Pred::kPfocus: return errPMrk(mrkCannotExpandPfocus, p);
            case Pred::kAnd: return mkAnd(walkAll(blocked, p.as<Pred::And>().ps));
            case Pred::kOr: return mkOr(walkAll(blocked, p.as<Pred::Or>().ps));
            case Pred::kNot:
            case Pred::kImp:
            case Pred::kEqv:
            case Pred::kForall:
            case Pred::kExists:
            case Pred::kExists1:
            case Pred::kUniv:
            case Pred::kSub:
            case Pred::kIf:
            case Pred::kNDC:
            case Pred::kRfdBy:
            case Pred::kPset:
            case Pred::kPapp:
            case Pred::kPeabs:
            case Pred::kLang: return parts(blocked, p);
            case Pred::kTRUE:
            case Pred::kFALSE:
            case Pred::kObs:
            case Pred::kDefd:
            case Pred::kTypeOf:
            case Pred::kPsub:
            case Pred::kPerror: return p;
        }
        fatal("expandPred: not a predicate form");
    }

    [[gnu::noinline]] List<Pred> walkAll(const Blocked& blocked, const List<Pred>& ps) {
        std::vector<Pred> out;
        out.reserve(ps.size());
        for (const Pred& q : ps) out.push_back(walk(blocked, q));
        return List<Pred>(std::move(out));
    }
};

}  // namespace

PredExpansion expandPredAt(const std::function<Pred(const Pred&)>& tidy, const List<Trie<Pred>>& defs,
                           const Pred& p, const Names& bound, const Names& avoid) {
    const Names around = lnorm(bound);
    Expander x{tidy, defs, around, p, avoid, std::nullopt, {}};
    Pred out = tidy(x.walk(Blocked{}, p));
    return PredExpansion{std::move(out), lnorm(Names(std::move(x.captured)))};
}

Pred expandPred(const std::function<Pred(const Pred&)>& tidy, const List<Trie<Pred>>& defs, const Pred& p) {
    return expandPredAt(tidy, defs, p, Names{}, Names{}).pred;
}

Pred expandPred(const std::function<Pred(const Pred&)>& tidy, const List<Trie<Pred>>& defs, const Pred& p,
                const Names& bound) {
    return expandPredAt(tidy, defs, p, bound, Names{}).pred;
}

}  // namespace pel
