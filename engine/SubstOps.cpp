// The small operations on substitutions and names behind predOSub.
#include <string_view>
#include <unordered_set>

#include "core/Builders.h"
#include "engine/FreeVars.h"
#include "engine/Substitution.h"
#include "engine/WrittenNames.h"

namespace pel {

namespace {

bool member(const Name& n, const Names& ns) { return std::find(ns.begin(), ns.end(), n) != ns.end(); }

// Membership in a list of names, by hashing once the list is long.
class NameSet {
public:
    // ns_ is a reference and the views in set_ point into the strings of ns, so the list must
    // outlive the NameSet.
    explicit NameSet(const Names& ns) : ns_(ns) {
        if (ns.size() > 16) set_.insert(ns.begin(), ns.end());
    }
    // An empty set_ means that the list has at most 16 names, not that it has none, hence the
    // linear search.
    bool has(const std::string& n) const { return set_.empty() ? member(n, ns_) : set_.count(n) > 0; }

private:
    const Names& ns_;
    std::unordered_set<std::string_view> set_;
};

}  // namespace

// With bound [x] and pairs [(x, a), (y, z)], the pair for x is dropped, since x inside the binder
// is the bound one. The result is [(y, z)] with the name z; a does not count, as its replacement
// is not used.
std::pair<ESubst, Names> detSubsScope(const Names& bound, const ESubstPairList& pairs) {
    std::vector<std::pair<Name, Expr>> kept;
    std::vector<Name> fvs;
    for (const auto& pr : pairs) {
        if (member(pr.first, bound)) continue;
        kept.push_back(pr);
        for (const Name& v : exprFreeOVars(pr.second)) fvs.push_back(v);
        // A name written in a construct of the replacement may be free too.
        for (const Name& v : constructNames(pr.second)) fvs.push_back(v);
    }
    // binderSubstnBits looks names up in this list with binary_search, which needs it sorted.
    std::stable_sort(fvs.begin(), fvs.end());
    return {ESubst{0, ESubstPairList(std::move(kept)), {}}, Names(std::move(fvs))};
}

// If x and y must both change and x0 is in use, x becomes x1 and y becomes y2. The counter grows
// after each renaming, so two fresh names from this call differ even when their roots are equal.
std::pair<Names, std::optional<ESubst>> avoidVarCapture(const Names& mustNotCapture, const Names& avoid,
                                                        const Names& bound) {
    const NameSet inU(avoid);
    std::vector<Name> out;
    std::vector<std::pair<Name, Expr>> recorded;
    std::int64_t k = 0;
    for (const Name& b : bound) {
        if (!member(b, mustNotCapture)) {
            out.push_back(b);
            continue;
        }
        const std::string root = stripDecor(b);
        std::string cand = root + std::to_string(k);
        while (inU.has(cand)) cand = root + std::to_string(++k);
        // cand is copied into the pair before the next line moves it away, so these two steps
        // cannot be swapped.
        recorded.insert(recorded.begin(), {b, Expr::Var{cand}});
        out.push_back(std::move(cand));
        ++k;
    }
    if (recorded.empty()) return {Names(std::move(out)), std::nullopt};
    return {Names(std::move(out)), ESubst{0, ESubstPairList(std::move(recorded)), {}}};
}

// insnorm inserts into an ordered list, so sorted must already be in order on entry.
Names extendOrdVars(const Names& add, const Names& sorted) {
    Names acc = sorted;
    for (const Name& n : add) acc = insnorm(n, acc);
    return acc;
}

// For pairs [(y, x)] and bound [x], the replacement's name x clashes, so x is renamed to x0. The
// renaming x to x0 and the scoped pair y to x are returned separately, and the body needs both.
// List variables of qs are neither read nor returned.
std::tuple<QVars, std::optional<ESubst>, ESubst> binderSubstnBits(const QVars& qs,
                                                                  const std::function<Names(const Names&)>& avoidOf,
                                                                  const ESubstPairList& pairs) {
    const Names& bound = qs.vars;
    auto [scoped, fvs] = detSubsScope(bound, pairs);
    bool clash = false;
    for (const Name& b : bound) clash = clash || std::binary_search(fvs.begin(), fvs.end(), b);
    if (!clash) return {qvars(bound), std::nullopt, scoped};
    auto [renamed, ren] = avoidVarCapture(fvs, avoidOf(extendOrdVars(bound, fvs)), bound);
    return {qvars(renamed), ren, scoped};
}

// The search ends because avoid is finite.
Name freshIn(const Names& avoid) {
    const NameSet taken(avoid);
    for (std::int64_t k = 0;; ++k) {
        Name cand = "n" + std::to_string(k);
        if (!taken.has(cand)) return cand;
    }
}

// With avoid [n0] and count 2, n1 and then n2 are made, giving [n2, n1]. k moves past each
// candidate tried, so no name is made twice.
Names mfreshIn(const Names& avoid, std::int32_t count) {
    const NameSet taken(avoid);
    std::vector<Name> out;
    std::int64_t k = 0;
    for (std::int32_t made = 0; made < count; ++made) {
        Name cand = "n" + std::to_string(k++);
        while (taken.has(cand)) cand = "n" + std::to_string(k++);
        out.insert(out.begin(), std::move(cand));
    }
    return Names(std::move(out));
}

bool eNonTrivSub(const std::pair<Name, Expr>& pr) {
    const auto* v = pr.second.get<Expr::Var>();
    return !(v && v->name == pr.first);
}

// A replacement that is not an Obs cannot stand for the variable itself, so it counts as
// non-trivial without a look at the name.
bool prNonTrivSub(const std::pair<Name, Pred>& pr) {
    const auto* o = pr.second.get<Pred::Obs>();
    if (!o) return true;
    const auto* v = o->e.get<Expr::Var>();
    return !(v && v->name == pr.first);
}

bool keepSub(const SCSingle& c, const Name& w) {
    // Tested before the atom, so a condition drops a post variable even when an SCequal or SCsub
    // list names it.
    if (c.isCond && isPostVariable(w)) return false;
    if (!c.atom) return true;
    switch (c.atom->kind()) {
        case SCAtom::kSCequal:
        case SCAtom::kSCsub: return member(w, c.atom->names());
        case SCAtom::kSCdisj: return !member(w, c.atom->names());
    }
    fatal("keepSub: unknown atom form");
}

// A missing entry means that m is unconstrained, which differs from an entry whose atom excludes
// every name.
ESubstPairList keepFree(const ESubstPairList& pairs, const Name& m, const SCTable& table) {
    std::optional<SCSingle> c = tlookup(table, m);
    if (!c) return pairs;
    std::vector<std::pair<Name, Expr>> out;
    for (const auto& pr : pairs)
        if (keepSub(*c, pr.first)) out.push_back(pr);
    return ESubstPairList(std::move(out));
}

ESubstPairList keepFreeInE(const ESubstPairList& pairs, const Name& m, const SCNF& nf) {
    if (const auto* c = nf.get<SCNF::SCNFcond>()) return keepFree(pairs, m, c->evars);
    return pairs;
}

ESubstPairList keepFreeInP(const ESubstPairList& pairs, const Name& m, const SCNF& nf) {
    if (const auto* c = nf.get<SCNF::SCNFcond>()) return keepFree(pairs, m, c->pvars);
    return pairs;
}

// The table holds one replacement for a name, but the loop visits every pair, so the sets and
// meta-variables also cover pairs that the table overrides.
std::tuple<Trie<Expr>, List<FVSet>, Names> subpre(const MatchContext& mctxt, const ESubst& s) {
    Trie<Expr> table = lupdate(lbuild(s.vsubs), s.lsubs);
    std::vector<FVSet> sets;
    std::vector<Name> pvars;
    for (const auto* part : {&s.vsubs, &s.lsubs}) {
        for (const auto& [v, r] : *part) {
            sets.push_back(exprFVSet(mctxt, r));
            for (const Name& n : exprFreePVars(r)) pvars.push_back(n);
        }
    }
    return {table, List<FVSet>(std::move(sets)), Names(std::move(pvars))};
}

}  // namespace pel
