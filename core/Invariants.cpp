/*
 * Checks construct pieces and element lists by a single pass over each, and quantifier lists by a
 * recursive walk that gathers names. In the walk, walkP and walkE first offer a node to overP or
 * overE; these handle the forms that bind names or lead to such forms, and leave the rest to the
 * generic recursion. Each node yields a Triple, combine merges the Triples of its parts, and
 * checkPredQVars judges the merged result once at the top. Clashes are therefore found across the
 * whole term, but repeats only within one list.
 */
#include "core/Invariants.h"

#include <algorithm>
#include <vector>

#include "core/Traversal.h"
#include "core/Utilities.h"

namespace pel {

namespace {

bool isPlain(const SynSpec& s) { return s.kind() != SynSpec::kSSSep; }

bool isListElem(const LElem& e) { return e.kind() == LElem::kLList || e.kind() == LElem::kLCount; }

}  // namespace

bool checkLang(const List<LElem>& elems, const List<SynSpec>& pieces) {
    // A lone SSNull must fail here, though the closing test below would accept it as plain. With
    // no elements and any other number of pieces, that closing test fails.
    if (elems.empty() && pieces.size() == 1) return pieces.front().kind() == SynSpec::kSSTok;
    // j counts the pieces used so far. It moves only after a bounds test, so it never passes
    // pieces.size() and the subtraction at the end cannot wrap.
    std::size_t j = 0;
    for (const LElem& el : elems) {
        if (j >= pieces.size() || !isPlain(pieces[j])) return false;
        ++j;
        if (isListElem(el)) {
            if (j >= pieces.size() || pieces[j].kind() != SynSpec::kSSSep) return false;
            ++j;
        }
    }
    // An LVar followed by an LList uses plain, plain, SSSep, so j is 3 and exactly four pieces
    // fit, the last one plain.
    return pieces.size() - j == 1 && isPlain(pieces[j]);
}

bool checkLangSpec(const LangSpec& spec) { return checkLang(spec.elems, spec.syn); }

bool checkLList(const List<LElem>& elems) {
    if (elems.empty()) return true;
    const LElem& first = elems.front();
    if (first.kind() == LElem::kLList) return false;
    // A single LCount passes because this loop does not run; with a second member it fails, since
    // a list element cannot head a longer list.
    for (std::size_t i = 1; i < elems.size(); ++i) {
        const LElem& e = elems[i];
        if (isListElem(e) || isListElem(first) || e.kind() != first.kind()) return false;
    }
    return true;
}

namespace {

// (ordinary names, list names, repeated names).
struct Triple {
    std::vector<Name> ord, lst, rep;
};

// a, then each distinct member of b that is not in a, in b's order.
std::vector<Name> unionNames(std::vector<Name> a, const std::vector<Name>& b) {
    // Only names from b are tested, so repeats already inside a stay.
    for (const Name& x : b)
        if (std::find(a.begin(), a.end(), x) == a.end()) a.push_back(x);
    return a;
}

Triple combine(const List<Triple>& ts) {
    Triple acc;
    // Going from the last part to the first, with the earlier part as the first argument, keeps
    // names in order of first appearance: [x], [y,x], [z] give [x,y,z].
    for (std::size_t i = ts.size(); i-- > 0;) {
        acc.ord = unionNames(ts[i].ord, acc.ord);
        acc.lst = unionNames(ts[i].lst, acc.lst);
        acc.rep = unionNames(ts[i].rep, acc.rep);
    }
    return acc;
}

Triple own(const Names& vs, const Names& ls) {
    Triple t;
    t.ord = vs.toVector();
    t.lst = ls.toVector();
    // The two lists are searched separately: a name that is once in each is no repeat, but shows
    // up later as a clash.
    for (const Name& n : dupsOf(vs)) t.rep.push_back(n);
    for (const Name& n : dupsOf(ls)) t.rep.push_back(n);
    return t;
}

// Declared ahead because the overrides below call back into the walk that calls them.
Triple walkP(const Pred& p);
Triple walkE(const Expr& e);

// The overrides, one function per form, so that the frames of the walk stay
// small.

template <class N>
[[gnu::noinline]] Triple quantP(const N& n) {
    return combine(List<Triple>{own(n.qs.vars, n.qs.lvars), walkP(n.rng), walkP(n.body)});
}

// Differs from quantP in its body, which is an expression here and a predicate there.
template <class N>
[[gnu::noinline]] Triple comprehension(const N& n) {
    return combine(List<Triple>{own(n.qs.vars, n.qs.lvars), walkP(n.rng), walkE(n.body)});
}

[[gnu::noinline]] Triple condE(const Expr::Cond& n) {
    return combine(List<Triple>{walkP(n.cond), walkE(n.then), walkE(n.els)});
}

// Treats the replaced names like a quantifier list, so replacing x twice reports x as repeated,
// and these names can also clash with quantified ones. The replacements are walked as well.
[[gnu::noinline]] Triple esubE(const Expr::Esub& n) {
    std::vector<Name> vs, ls;
    for (const auto& vr : n.sub.vsubs) vs.push_back(vr.first);
    for (const auto& vr : n.sub.lsubs) ls.push_back(vr.first);
    std::vector<Triple> parts;
    parts.reserve(2 + n.sub.vsubs.size() + n.sub.lsubs.size());
    parts.push_back(own(Names(std::move(vs)), Names(std::move(ls))));
    parts.push_back(walkE(n.e));
    for (const auto& vr : n.sub.vsubs) parts.push_back(walkE(vr.second));
    for (const auto& vr : n.sub.lsubs) parts.push_back(walkE(vr.second));
    return combine(List<Triple>(std::move(parts)));
}

// The forms the queries do not walk as they stand; the others are walked by
// predRec and exprRec.
std::optional<Triple> overE(const Expr& x) {
    using R = std::optional<Triple>;
    return byForm(
        x, [](const Expr::Setc& n) -> R { return comprehension(n); },
        [](const Expr::Seqc& n) -> R { return comprehension(n); }, [](const Expr::The& n) -> R { return quantP(n); },
        [](const Expr::Cond& n) -> R { return condE(n); }, [](const Expr::Esub& n) -> R { return esubE(n); },
        [](const auto&) -> R { return std::nullopt; });
}

// Obs is the way from predicates into expressions; without its override, quantifiers inside an
// observed expression would depend on the generic walk.
std::optional<Triple> overP(const Pred& x) {
    using R = std::optional<Triple>;
    return byForm(
        x, [](const Pred::Obs& n) -> R { return walkE(n.e); }, [](const Pred::Forall& n) -> R { return quantP(n); },
        [](const Pred::Exists& n) -> R { return quantP(n); }, [](const Pred::Exists1& n) -> R { return quantP(n); },
        [](const auto&) -> R { return std::nullopt; });
}

Triple walkE(const Expr& e) { return exprRec<Triple>(combine, overE, Triple{}, e); }
Triple walkP(const Pred& p) { return predRec<Triple>(combine, overP, Triple{}, p); }

}  // namespace

QVarsCheck checkPredQVars(const Pred& p) {
    const Triple t = walkP(p);
    std::vector<Name> clash;
    // Compares names from the whole term: x ordinary in one quantifier and a list variable in an
    // unrelated one is a clash. An ordinary x bound by two nested quantifiers is neither a clash
    // nor a repeat.
    for (const Name& n : t.ord)
        if (std::find(t.lst.begin(), t.lst.end(), n) != t.lst.end()) clash.push_back(n);
    if (t.rep.empty() && clash.empty()) return {true, {}};
    return {false, {Names(std::move(clash)), Names(t.rep)}};
}

// The wrapper only leads overP to walkE; its type plays no part in the result.
QVarsCheck checkExprQVars(const Expr& e) { return checkPredQVars(Pred::Obs{Type::Tarb{}, e}); }

Pred fixPredQVars(const Pred&) { fatal("fixPredQVars NYI"); }

}  // namespace pel
