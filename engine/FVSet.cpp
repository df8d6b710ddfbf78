/*
 * Computes, as a union of possibly conditional members, the free variables of predicates and
 * expressions whose meta-variables are still unknown. The walker FVWalk goes down a term by form
 * and puts its result together with the algebra above it: fvsUnion for subterms, fvsDiff for
 * binders, fvsCond for the replacements of a substitution. User-defined constructs are expanded
 * through the match context and the expansion is walked in turn. A failure is a bad set, which
 * fvsUnion, fvsDiff and fvsCond hand upward, so that its reason reaches the caller. Merging looks
 * at neighbours alone and therefore counts on ascending lists.
 */
#include "engine/FVSet.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Tables.h"
#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/ConstructExpansion.h"
#include "engine/FreeVars.h"
#include "engine/Match.h"
#include "engine/NameLists.h"
#include "syntax/Print.h"

namespace pel {

// ---- The types --------------------------------------------------------------------------

const List<CondSet>& FVSet::members() const {
    // Both accessors return references, so the empty answer needs static storage. A reference to a
    // real list or message points into this set and must not outlive it.
    static const List<CondSet> none;
    if (auto* m = std::get_if<List<CondSet>>(&alt)) return *m;
    return none;
}

const std::string& FVSet::badMessage() const {
    static const std::string none;
    if (auto* b = std::get_if<BadFVSet>(&alt)) return b->msg;
    return none;
}

// An Enum without names stands for no variable. A NameE or NameP does not count as null, however
// many names are removed, because the variables of its meta-variable are unknown here.
bool nullAtom(const FVAtom& a) {
    auto* e = a.get<FVAtom::Enum>();
    return e && e->names.empty();
}

bool nonnullCondSet(const CondSet& c) { return !nullAtom(c.atom); }

FVSet fvsAtomic(const FVAtom& a) { return FVSet(List<CondSet>{CondSet{{}, a}}); }
FVSet fvsNameE(const Name& n) { return fvsAtomic(FVAtom::NameE{n, {}}); }
FVSet fvsNameP(const Name& n) { return fvsAtomic(FVAtom::NameP{n, {}}); }
// Atoms are compared name by name, so {y,x,y} and {x,y} have to be brought to one form before they
// can count as equal.
FVSet fvsEnum(const Names& vs) { return fvsAtomic(FVAtom::Enum{lnorm(vs)}); }

// ---- Texts ----------------------------------------------------------------------------------

namespace {

template <class T, class F>
std::string joined(const List<T>& xs, const std::string& sep, F&& show) {
    // The separator goes before an item unless it is the first, so an empty list gives an empty
    // text. That is why showFVSet tests for a set without members itself.
    std::string out;
    bool first = true;
    for (const T& x : xs) {
        if (!first) out += sep;
        first = false;
        out += show(x);
    }
    return out;
}

}  // namespace

std::string showFVEnum(const Names& vs) {
    return "{" + joined(vs, ",", [](const Name& n) { return n; }) + "}";
}

std::string showFVName(const Name& n) { return "fv." + n; }

std::string showFVAtom(const FVAtom& a) {
    auto named = [](const Name& n, const Names& removed) {
        if (removed.empty()) return showFVName(n);
        return showFVName(n) + "\\" + showFVEnum(removed);
    };
    if (auto* e = a.get<FVAtom::Enum>()) return showFVEnum(e->names);
    if (auto* e = a.get<FVAtom::NameE>()) return named(e->name, e->removed);
    // Enum and NameE are ruled out above and the variant has three alternatives, so the pointer is
    // not null here. A fourth alternative would need its own branch before this line.
    const auto& p = *a.get<FVAtom::NameP>();
    return named(p.name, p.removed);
}

std::string showSetCond(const SetCond& c) { return c.var + ".in." + showFVAtom(c.atom); }

std::string showCondSet(const CondSet& c) {
    if (c.conds.empty()) return showFVAtom(c.atom);
    return "(" + joined(c.conds, "/\\", showSetCond) + " => " + showFVAtom(c.atom) + ")";
}

std::string showFVSet(const FVSet& s) {
    if (s.isBad()) return "bad-FV(" + s.badMessage() + ")";
    if (s.members().empty()) return "Closed";
    return joined(s.members(), " U ", showCondSet);
}

// ---- Removing variables ------------------------------------------------------------------------

FVAtom asDiff(const Names& vs, const FVAtom& a) {
    if (auto* e = a.get<FVAtom::Enum>()) {
        if (vs.empty()) return a;
        std::vector<Name> names = e->names.toVector();
        for (const Name& v : vs) {
            // One erase per name is enough, because an Enum holds no duplicates. Erasing keeps the
            // order of the rest, so no new lnorm is needed.
            auto it = std::find(names.begin(), names.end(), v);
            if (it != names.end()) names.erase(it);
        }
        return FVAtom::Enum{Names(std::move(names))};
    }
    // Whether the meta-variable contains these names is unknown, so the difference is recorded
    // instead of carried out: fv.E\{y} less {x} becomes fv.E\{x,y}.
    if (auto* e = a.get<FVAtom::NameE>()) return FVAtom::NameE{e->name, lnorm(append(vs, e->removed))};
    const auto& p = *a.get<FVAtom::NameP>();
    return FVAtom::NameP{p.name, lnorm(append(vs, p.removed))};
}

// Takes the names from the atom and leaves the conditions alone: a condition says when the member
// counts, and its variable is not one that the member contributes. When an Enum runs empty the
// member becomes condSetNull, whatever its conditions, and fvsDiff drops it.
CondSet csDiff(const Names& vs, const CondSet& c) {
    FVAtom a = asDiff(vs, c.atom);
    if (nullAtom(a)) return condSetNull;
    return CondSet{c.conds, std::move(a)};
}

FVSet fvsDiff(const FVSet& s, const Names& vs) {
    if (s.isBad()) return s;
    const Names ns = lnorm(vs);
    std::vector<CondSet> out;
    out.reserve(s.members().size());
    for (const CondSet& c : s.members()) {
        CondSet d = csDiff(ns, c);
        if (nonnullCondSet(d)) out.push_back(std::move(d));
    }
    return FVSet(mergeAtomic(List<CondSet>(std::move(out))));
}

// ---- Merging neighbours --------------------------------------------------------------------------

namespace {

// The merged atom of two unconditional neighbours, when they merge.
std::optional<FVAtom> mergeAtoms(const FVAtom& x, const FVAtom& y) {
    // A name is lost from the union of two differences only if both remove it, so the removed
    // names are intersected: fv.P\{x,y} U fv.P\{y,z} gives fv.P\{y}.
    auto common = [](const Names& a, const Names& b) {
        std::vector<Name> out;
        for (const Name& n : a)
            if (std::find(b.begin(), b.end(), n) != b.end()) out.push_back(n);
        return lnorm(Names(std::move(out)));
    };
    if (auto* a = x.get<FVAtom::Enum>()) {
        if (auto* b = y.get<FVAtom::Enum>()) return FVAtom::Enum{lnorm(append(a->names, b->names))};
        return std::nullopt;
    }
    if (auto* a = x.get<FVAtom::NameE>()) {
        auto* b = y.get<FVAtom::NameE>();
        if (b && a->name == b->name) return FVAtom::NameE{a->name, common(a->removed, b->removed)};
        return std::nullopt;
    }
    const auto& a = *x.get<FVAtom::NameP>();
    auto* b = y.get<FVAtom::NameP>();
    if (b && a.name == b->name) return FVAtom::NameP{a.name, common(a.removed, b->removed)};
    return std::nullopt;
}

// Whether mergeAtoms merges x and y, without building the merged atom.
bool atomsMerge(const FVAtom& x, const FVAtom& y) {
    // With equal alternatives assured, the y.get calls below cannot return null. The answers must
    // agree with mergeAtoms: a wrong no here makes mergeAtomic return a list unmerged.
    if (x.alt.index() != y.alt.index()) return false;
    if (x.get<FVAtom::Enum>()) return true;
    if (const auto* a = x.get<FVAtom::NameE>()) return a->name == y.get<FVAtom::NameE>()->name;
    return x.get<FVAtom::NameP>()->name == y.get<FVAtom::NameP>()->name;
}

}  // namespace

// One pass joins neighbours, so members that merge must stand side by side. In an ascending list
// the unconditional ones do, since atoms are ordered by kind and then by name: {x}, {y}, fv.P,
// fv.P\{x} becomes {x,y}, fv.P. Members with conditions pass through as they are.
List<CondSet> mergeAtomic(const List<CondSet>& cs) {
    if (cs.size() < 2) return cs;
    // Most lists have no neighbours to merge: look before building anything.
    bool anyMerge = false;
    for (std::size_t i = 1; i < cs.size() && !anyMerge; ++i)
        anyMerge = cs[i - 1].conds.empty() && cs[i].conds.empty() && atomsMerge(cs[i - 1].atom, cs[i].atom);
    if (!anyMerge) return cs;
    std::vector<CondSet> out;
    out.reserve(cs.size());
    // cur gathers a run of merging neighbours and is written out when next does not join it. After
    // being moved from, it is assigned again before it is read.
    CondSet cur = cs[0];
    bool merged = false;
    for (std::size_t i = 1; i < cs.size(); ++i) {
        const CondSet& next = cs[i];
        if (cur.conds.empty() && next.conds.empty()) {
            if (std::optional<FVAtom> m = mergeAtoms(cur.atom, next.atom)) {
                cur = CondSet{{}, std::move(*m)};
                merged = true;
                continue;
            }
        }
        out.push_back(std::move(cur));
        cur = next;
    }
    if (!merged) return cs;
    out.push_back(std::move(cur));
    return List<CondSet>(std::move(out));
}

// ---- Subsumption ------------------------------------------------------------------------------------

namespace {

bool subsumes(const CondSet& c, const CondSet& m) {
    if (!(m.atom == c.atom) || c.conds.size() > m.conds.size()) return false;
    for (std::size_t i = 0; i < c.conds.size(); ++i)
        if (!(c.conds[i] == m.conds[i])) return false;
    return true;
}

}  // namespace

List<CondSet> csSubsume(const CondSet& c, const List<CondSet>& cs) {
    std::vector<CondSet> out;
    out.reserve(cs.size());
    for (const CondSet& m : cs)
        if (!subsumes(c, m)) out.push_back(m);
    return List<CondSet>(std::move(out));
}

List<CondSet> fvsSubsume(const List<CondSet>& cs) {
    // Most lists have no member subsuming a later one: look before copying.
    // (The first member that subsumes a later one is itself always kept.)
    bool anySubsumed = false;
    for (std::size_t i = 0; i < cs.size() && !anySubsumed; ++i)
        for (std::size_t j = i + 1; j < cs.size() && !anySubsumed; ++j) anySubsumed = subsumes(cs[i], cs[j]);
    if (!anySubsumed) return cs;
    // Each member, once kept, removes the later members it subsumes.
    std::vector<CondSet> rest = cs.toVector();
    std::vector<CondSet> out;
    std::vector<bool> gone(rest.size(), false);
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A covered member need not be tried in turn: what it covers is also covered by its own
        // coverer, as a prefix of a prefix is a prefix.
        if (gone[i]) continue;
        out.push_back(rest[i]);
        for (std::size_t j = i + 1; j < rest.size(); ++j)
            if (!gone[j] && subsumes(rest[i], rest[j])) gone[j] = true;
    }
    if (out.size() == cs.size()) return cs;
    return List<CondSet>(std::move(out));
}

// ---- Union ----------------------------------------------------------------------------------------------

List<CondSet> fvsUNorm(const List<List<CondSet>>& css) {
    List<CondSet> acc;
    // Merging a list with an equal one gives that list again.
    for (std::size_t i = css.size(); i-- > 0;)
        if (!(css[i] == acc)) acc = mrgnorm(css[i], acc);
    // Subsumption has to run before merging, because it compares whole atoms. With fv.P, fv.P\{x}
    // and a conditional fv.P\{x}, merging first would leave fv.P alone, whose atom no longer
    // equals that of the conditional member.
    return mergeAtomic(fvsSubsume(acc));
}

FVSet fvsUnion(const List<FVSet>& ss) {
    for (const FVSet& s : ss)
        if (s.isBad()) return s;
    // fvsUNorm of the member lists in reverse order, without gathering them.
    List<CondSet> acc;
    // Bad sets have been returned above, so members() gives a real union here. Closed sets at the
    // front equal the empty start and are skipped.
    for (const FVSet& s : ss)
        if (!(s.members() == acc)) acc = mrgnorm(s.members(), acc);
    return FVSet(mergeAtomic(fvsSubsume(acc)));
}

// ---- Guarded members ---------------------------------------------------------------------------------------

CondSet simplifyCondSet(const FVAtom& a, const List<SetCond>& kept, const List<SetCond>& conds) {
    // Conditions on known names are settled at once: x.in.{x,y} holds and is dropped, while
    // z.in.{x,y} cannot hold and turns the whole member into condSetNull. Conditions on a
    // meta-variable stay. The conditions in kept are taken over untested.
    std::vector<SetCond> out = kept.toVector();
    for (const SetCond& c : conds) {
        if (auto* e = c.atom.get<FVAtom::Enum>()) {
            if (std::find(e->names.begin(), e->names.end(), c.var) == e->names.end()) return condSetNull;
            continue;
        }
        out.push_back(c);
    }
    return CondSet{List<SetCond>(std::move(out)), a};
}

// v lies in the member c when it lies in c's atom and c's own conditions hold, so the new member
// needs both, besides the outer conditions. For v = x, c = (y.in.fv.Q => fv.P) and a = {z} this
// gives (x.in.fv.P/\y.in.fv.Q => {z}).
CondSet csCondInner(const List<SetCond>& outer, const Name& v, const FVAtom& a, const CondSet& c) {
    std::vector<SetCond> conds;
    conds.reserve(1 + c.conds.size() + outer.size());
    conds.push_back(SetCond{v, c.atom});
    conds.insert(conds.end(), c.conds.begin(), c.conds.end());
    conds.insert(conds.end(), outer.begin(), outer.end());
    return simplifyCondSet(a, {}, lnorm(List<SetCond>(std::move(conds))));
}

// v lies in a union when it lies in one of its members, so each member gives a guarded copy of c.
// A closed guard set gives no copies, as v cannot occur in it.
List<CondSet> csCondOuter(const std::pair<Name, List<CondSet>>& vms, const CondSet& c) {
    std::vector<CondSet> out;
    out.reserve(vms.second.size());
    for (const CondSet& m : vms.second) {
        CondSet g = csCondInner(c.conds, vms.first, c.atom, m);
        if (nonnullCondSet(g)) out.push_back(std::move(g));
    }
    return List<CondSet>(std::move(out));
}

FVSet fvsCond(const std::pair<Name, FVSet>& vs, const FVSet& f) {
    const FVSet& s = vs.second;
    // The guard set is tested first, so its reason wins when both sets are bad.
    if (s.isBad()) return s;
    if (f.isBad()) return f;
    const std::pair<Name, List<CondSet>> vms{vs.first, s.members()};
    std::vector<List<CondSet>> lists;
    lists.reserve(f.members().size());
    for (const CondSet& c : f.members()) lists.push_back(csCondOuter(vms, c));
    return FVSet(fvsUNorm(List<List<CondSet>>(std::move(lists))));
}

// ---- Free-variable sets of terms -----------------------------------------------------------------------------

namespace {

// One walk: the match context and the number of construct expansions
// entered on the way down.
struct FVWalk {
    // Held by reference, so the context must outlive the walk.
    const MatchContext& mc;
    int depth;
    // The sets of the first predicate variables met: a term names few
    // variables many times over, and equal sets that are one list unite
    // without comparing their members.
    static constexpr std::size_t kKeptPvars = 16;
    mutable std::vector<std::pair<Name, FVSet>> pvars = {};

    FVWalk(const MatchContext& m, int d) : mc(m), depth(d) {}

    FVSet pvar(const Name& n) const {
        for (const auto& [m, s] : pvars)
            if (m == n) return s;
        // A full list takes no more names, which bounds the search above. The set built instead is
        // equal, just not shared.
        if (pvars.size() == kKeptPvars) return fvsNameP(n);
        pvars.emplace_back(n, fvsNameP(n));
        return pvars.back().second;
    }

    FVSet unionOf(std::initializer_list<FVSet> ss) const { return fvsUnion(List<FVSet>(ss)); }

    FVSet preds(const List<Pred>& ps) const {
        std::vector<FVSet> ss;
        ss.reserve(ps.size());
        for (const Pred& p : ps) ss.push_back(pred(p));
        return fvsUnion(List<FVSet>(std::move(ss)));
    }

    FVSet exprs(const List<Expr>& es) const {
        std::vector<FVSet> ss;
        ss.reserve(es.size());
        for (const Expr& e : es) ss.push_back(expr(e));
        return fvsUnion(List<FVSet>(std::move(ss)));
    }

    // For f with x replaced by r, the result is f less x, joined with the variables of r guarded
    // by x lying in f. With f = fv.P and r = y that is fv.P\{x} U (x.in.fv.P => {y}). With f =
    // {x,z} the condition settles at once and the result is {y,z}.
    FVSet esub(const FVSet& f, const ESubst& s) const {
        auto [reps, vars] = unwrapQV(s);
        std::vector<FVSet> ss;
        ss.reserve(reps.size() + 1);
        ss.push_back(fvsDiff(f, vars));
        // The guard is the full f and not the difference above, from which the variable has been
        // taken. Every replacement is tested against the same f, so the pairs act together and not
        // one after another.
        for (std::size_t i = 0; i < reps.size(); ++i) ss.push_back(fvsCond({vars[i], f}, expr(reps[i])));
        return fvsUnion(List<FVSet>(std::move(ss)));
    }

    FVSet psub(const FVSet& f, const PSubst& s) const {
        auto [reps, vars] = unwrapQV(s);
        std::vector<FVSet> ss;
        ss.reserve(reps.size() + 1);
        ss.push_back(fvsDiff(f, vars));
        for (std::size_t i = 0; i < reps.size(); ++i) ss.push_back(fvsCond({vars[i], f}, pred(reps[i])));
        return fvsUnion(List<FVSet>(std::move(ss)));
    }

    // Gives a bad set when p is no construct, its name is not defined, the expansion is too deep
    // or no definition matches. The entry functions start at depth 0, so expansions are entered at
    // depths 0 to 63 and refused at 64.
    FVSet lang(const Pred& p) const {
        auto* l = p.get<Pred::Lang>();
        if (!l) return BadFVSet{"??? Bad Call -- langFVSet _ _ " + predText(p)};
        std::optional<LangDefns> defs = tslookup(mc.langDefns, l->name);
        if (!defs) return BadFVSet{langFVerr(l->name, "not defined")};
        // Definitions that keep leading back to constructs would expand without end.
        if (depth >= kMaxLangExpansion)
            return BadFVSet{langFVerr(l->name, "defn. expansion deeper than " + std::to_string(kMaxLangExpansion) +
                                                   " levels")};
        std::optional<LangExpansion> expanded = ldefsExpand(mc, p, *defs);
        if (!expanded) return BadFVSet{langFVerr(l->name, "defn. matching (" + predText(p) + ") not found")};
        return keepMetaNames(FVWalk{mc, depth + 1}.pred(expanded->pred), expanded->binders);
    }

    // The definition's own binders are names apart from the construct's
    // operands: an operand's meta-variable is not relieved of them.
    static FVSet keepMetaNames(const FVSet& f, const Names& binders) {
        // When a definition binds x around an operand P, the walk yields fv.P\{x}, and taking the
        // binder off the removed names gives fv.P back. Atoms in conditions are treated likewise.
        if (f.isBad() || binders.empty()) return f;
        auto atom = [&](const FVAtom& a) -> FVAtom {
            if (const auto* e = a.get<FVAtom::NameE>()) return FVAtom::NameE{e->name, namesWithout(e->removed, binders)};
            if (const auto* q = a.get<FVAtom::NameP>()) return FVAtom::NameP{q->name, namesWithout(q->removed, binders)};
            return a;
        };
        std::vector<CondSet> out;
        for (const CondSet& c : f.members()) {
            std::vector<SetCond> conds;
            for (const SetCond& sc : c.conds) conds.push_back(SetCond{sc.var, atom(sc.atom)});
            out.push_back(CondSet{List<SetCond>(std::move(conds)), atom(c.atom)});
        }
        // Shorter removed names can change the order of members and make atoms equal, so the list
        // is sorted again and then searched for covered members.
        return FVSet(fvsSubsume(lnorm(List<CondSet>(std::move(out)))));
    }

    FVSet operator()(const Pred& p) const { return pred(p); }
    FVSet operator()(const Expr& e) const { return expr(e); }

    // A node whose one child field holds a single term gives that term's
    // set; a node without children fvsNull; any other the union of its
    // children's sets.
    template <class N>
    FVSet children(const N& x) const {
        return foldChildren(x, *this, [](const List<FVSet>& ss) { return fvsUnion(ss); }, fvsNull);
    }

    // A binder's names are taken off the union of its children, so a range and a body are both
    // read as lying in its scope.
    FVSet pred(const Pred& p) const {
        return byForm(
            p, [&](const Pred::Pvar& x) { return pvar(x.name); },
            [&]<BindsQVars N>(const N& x) { return fvsDiff(children(x), getqvars(x.qs)); },
            // Peabs binds its variable as an observation variable in its body.
            [&](const Pred::Peabs& x) { return fvsDiff(pred(x.body), Names{x.var}); },
            [&](const Pred::Sub& x) { return esub(pred(x.p), x.sub); }, [&](const Pred::Lang&) { return lang(p); },
            // Univ and RfdBy are closed by definition.
            [&](const Pred::Univ&) { return fvsNull; }, [&](const Pred::RfdBy&) { return fvsNull; },
            [&](const auto& x) { return children(x); });
    }

    FVSet expr(const Expr& e) const {
        return byForm(
            e, [&](const Expr::Var& x) { return fvsAtomic(FVAtom::Enum{Names{x.name}}); },
            [&](const Expr::Evar& x) { return fvsNameE(x.name); },
            [&]<BindsQVars N>(const N& x) { return fvsDiff(children(x), getqvars(x.qs)); },
            [&](const Expr::Esub& x) { return esub(expr(x.e), x.sub); },
            [&](const Expr::Cond& x) { return unionOf({pred(x.cond), unionOf({expr(x.then), expr(x.els)})}); },
            // All first components, then all second components.
            [&](const Expr::Map& x) {
                // The order decides which reason is reported, since fvsUnion returns the first bad
                // set: for maplets (a, b) and (c, d) the sets are tried as a, c, b, d.
                std::vector<FVSet> ss;
                ss.reserve(2 * x.maplets.size());
                for (const auto& m : x.maplets) ss.push_back(expr(m.first));
                for (const auto& m : x.maplets) ss.push_back(expr(m.second));
                return fvsUnion(List<FVSet>(std::move(ss)));
            },
            [&](const auto& x) { return children(x); });
    }
};

}  // namespace

// Each entry function starts its own walk, so the kept sets of predicate variables are shared
// within a call, also across a list of terms, but not between calls.
FVSet predFVSet(const MatchContext& mctxt, const Pred& p) { return FVWalk{mctxt, 0}.pred(p); }
FVSet exprFVSet(const MatchContext& mctxt, const Expr& e) { return FVWalk{mctxt, 0}.expr(e); }
FVSet predsFVSet(const MatchContext& mctxt, const List<Pred>& ps) { return FVWalk{mctxt, 0}.preds(ps); }
FVSet exprsFVSet(const MatchContext& mctxt, const List<Expr>& es) { return FVWalk{mctxt, 0}.exprs(es); }
FVSet esubFVSet(const MatchContext& mctxt, const FVSet& f, const ESubst& s) { return FVWalk{mctxt, 0}.esub(f, s); }
FVSet psubFVSet(const MatchContext& mctxt, const FVSet& f, const PSubst& s) { return FVWalk{mctxt, 0}.psub(f, s); }
FVSet langFVSet(const MatchContext& mctxt, const Pred& p) { return FVWalk{mctxt, 0}.lang(p); }

}  // namespace pel
