/*
 * Gathers the names that predicates and expressions write or bind, and picks names that do not
 * clash with them. Each walk is a function object with one overload for Pred and one for Expr:
 * byForm chooses the handler for a node's form, and the handler itself goes on to the children,
 * mostly through eachChild. The walks gather names with repeats, which sortedOnce turns into
 * sorted lists. Holdings and freshBinderName depend on that order, because they look names up by
 * binary search.
 */
#include "engine/WrittenNames.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Utilities.h"
#include "core/Walk.h"
#include "engine/FreeVars.h"

namespace pel {

namespace {

// Calls f(name) for every name a term writes as a variable (with metas, as
// a meta-variable too), in walk order, until f answers true.
template <class F>
struct NameWalk {
    F f;
    bool metas = false;
    // Set by the first true answer of f. From then on f is not called again and both operators
    // return at once; a loop already under way runs out without effect.
    bool stopped = false;

    void name(const Name& n) { stopped = stopped || f(n); }
    void names(const Names& ns) {
        for (const Name& n : ns) name(n);
    }
    void meta(const Name& n) {
        if (metas) name(n);
    }
    // Nested lists and counts come back here instead of going to eachChild, so that an LVar at any
    // depth of them is reported.
    void elems(const List<LElem>& es) {
        for (const LElem& e : es) {
            if (const auto* v = e.get<LElem::LVar>()) name(v->name);
            else if (const auto* l = e.get<LElem::LList>()) elems(l->elems);
            else if (const auto* c = e.get<LElem::LCount>()) elems(c->elems);
            else eachChild(e, *this);
        }
    }
    // Reports just the first of each pair, the name being replaced. The callers follow with
    // eachChild for the rest of the node.
    template <class R>
    void targets(const Substn<R>& s) {
        for (const auto* side : {&s.vsubs, &s.lsubs})
            for (const auto& pr : *side) name(pr.first);
    }
    template <class N>
    void binder(const N& x) {
        names(x.qs.vars);
        names(x.qs.lvars);
        eachChild(x, *this);
    }
    void operator()(const Pred& p) {
        if (stopped) return;
        byForm(
            p, [&]<BindsQVars N>(const N& x) { binder(x); },
            [&](const Pred::Sub& x) {
                targets(x.sub);
                eachChild(x, *this);
            },
            [&](const Pred::Peabs& x) {
                name(x.var);
                eachChild(x, *this);
            },
            [&](const Pred::Lang& x) { elems(x.elems); }, [&](const Pred::Pvar& x) { meta(x.name); },
            [&]<BindsPVars N>(const N& x) {
                for (const Name& n : x.pvs) meta(n);
                eachChild(x, *this);
            },
            [&](const Pred::Ppabs& x) {
                meta(x.var);
                eachChild(x, *this);
            },
            [&](const Pred::Psub& x) {
                // The targets here are predicate names, so they count only with metas; the
                // children are walked either way.
                if (metas) targets(x.sub);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        if (stopped) return;
        byForm(
            e, [&](const Expr::Var& x) { name(x.name); }, [&](const Expr::Evar& x) { meta(x.name); },
            [&]<BindsQVars N>(const N& x) { binder(x); },
            [&](const Expr::Esub& x) {
                targets(x.sub);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

template <class T>
std::vector<Name> namesOf(const T& t, WrittenKinds k) {
    std::vector<Name> out;
    auto collect = [&](const Name& n) {
        out.push_back(n);
        return false;
    };
    // The walk holds its own copy of collect, but that copy still fills out, which it captured by
    // reference. As collect answers false, the walk runs to the end of the term.
    NameWalk<decltype(collect)> w{collect, k == WrittenKinds::WithMetaVariables};
    w(t);
    return out;
}

// Every quantified name of a term (ordinary and list variables), with
// repeats.
struct QuantifiedWalk {
    std::vector<Name> found;
    template <class N>
    void binder(const N& x) {
        found.insert(found.end(), x.qs.vars.begin(), x.qs.vars.end());
        found.insert(found.end(), x.qs.lvars.begin(), x.qs.lvars.end());
        eachChild(x, *this);
    }
    void operator()(const Pred& p) {
        byForm(p, [&]<BindsQVars N>(const N& x) { binder(x); }, [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(e, [&]<BindsQVars N>(const N& x) { binder(x); }, [&](const auto& x) { eachChild(x, *this); });
    }
};

// The binders terms write by name (NamedBinders), with repeats.
struct NamedBinderWalk {
    std::vector<Name> abstracted;
    std::vector<Name> fixedPreds;
    std::vector<Name> pairedPreds;
    void operator()(const Pred& p) {
        byForm(
            p,
            [&](const Pred::Peabs& x) {
                abstracted.push_back(x.var);
                eachChild(x, *this);
            },
            [&](const Pred::Ppabs& x) {
                fixedPreds.push_back(x.var);
                eachChild(x, *this);
            },
            [&]<BindsPVars N>(const N& x) {
                pairedPreds.insert(pairedPreds.end(), x.pvs.begin(), x.pvs.end());
                eachChild(x, *this);
            },
            [&](const Pred::Psub& x) {
                for (const auto& pr : x.sub.vsubs) fixedPreds.push_back(pr.first);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    // Expressions add nothing themselves, but are walked for predicates nested in them.
    void operator()(const Expr& e) { eachChild(e, *this); }
};

bool holds(const Names& sorted, const Name& n) { return std::binary_search(sorted.begin(), sorted.end(), n); }

}  // namespace

Names sortedOnce(std::vector<Name> ns) {
    // std::unique drops only equal neighbours, so the sort has to come first: x, a, x becomes a,
    // x, x and then a, x.
    std::sort(ns.begin(), ns.end());
    ns.erase(std::unique(ns.begin(), ns.end()), ns.end());
    return Names(std::move(ns));
}

bool isPostVariable(const Name& n) { return !n.empty() && n.back() == '\''; }

bool writesDashedName(const Pred& p) {
    // metas stays false, so a dashed meta-variable does not count. The walk ends at the first
    // dashed name, and stopped doubles as the answer.
    NameWalk<bool (*)(const Name&)> w{isPostVariable};
    w(p);
    return w.stopped;
}

Names writtenNames(const Pred& p, WrittenKinds k) { return sortedOnce(namesOf(p, k)); }
Names writtenNames(const Expr& e, WrittenKinds k) { return sortedOnce(namesOf(e, k)); }

// One meta-variable that does not exclude n is enough. With names {x} and anyBut {a, b} and {b,
// c}, x may be held, a may be held through the second list, and b may not, since both lists
// exclude it. With anyBut empty, names alone decides.
bool Holdings::mayHold(const Name& n) const {
    if (holds(names, n)) return true;
    for (const Names& but : anyBut)
        if (!holds(but, n)) return true;
    return false;
}

void Holdings::add(const Holdings& h) {
    // Two sorted lists joined end to end need not be sorted, and mayHold searches names by halves,
    // hence the new sort.
    names = sortedOnce(append(names, h.names).toVector());
    // The lists stay apart, one for each meta-variable: uniting two would exclude for both what
    // only one excludes.
    anyBut.insert(anyBut.end(), h.anyBut.begin(), h.anyBut.end());
}

std::optional<Name> freshBinderName(const Name& v, const Holdings& h) {
    if (!h.mayHold(v)) return v;
    // A usable name must stand in every anyBut list, so the names of the first list are all the
    // candidates there are. The answer is then the first of them, in list order, that passes
    // mayHold, and it need not resemble v.
    if (!h.anyBut.empty()) {
        // Only a name that every meta-variable is ruled out from can do.
        for (const Name& n : h.anyBut.front())
            if (!h.mayHold(n)) return n;
        return std::nullopt;
    }
    const std::string root = stripDecor(v);
    // The loop ends because anyBut is empty here, names is finite and each k gives a different
    // candidate. With root x and names x, x0 and x1, the answer is x2.
    for (std::uint64_t k = 0;; ++k) {
        Name cand = root + std::to_string(k);
        if (!h.mayHold(cand)) return cand;
    }
}

namespace {

// The names written inside the constructs of a term, with repeats.
struct ConstructWalk {
    std::vector<Name> found;
    void operator()(const Pred& p) {
        byForm(
            p,
            [&](const Pred::Lang&) {
                // The whole construct goes to namesOf, which also reads any construct nested in
                // it. The walk does not descend here itself, or the nested names would be gathered
                // again.
                const std::vector<Name> ns = namesOf(p, WrittenKinds::Variables);
                found.insert(found.end(), ns.begin(), ns.end());
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) { eachChild(e, *this); }
};

}  // namespace

Names constructNames(const Pred& p) {
    ConstructWalk w;
    w(p);
    return sortedOnce(std::move(w.found));
}

Names constructNames(const Expr& e) {
    ConstructWalk w;
    w(e);
    return sortedOnce(std::move(w.found));
}

Names quantifiedNames(const Pred& p) {
    QuantifiedWalk q;
    q(p);
    return sortedOnce(std::move(q.found));
}

namespace {

// Goes on below each substitution, so nested ones count too. A Psub falls to the general handler:
// its predicate targets are not recorded, but its children are walked.
struct SubstitutedWalk {
    std::vector<Name> found;
    template <class R>
    void targets(const Substn<R>& s) {
        for (const auto* side : {&s.vsubs, &s.lsubs})
            for (const auto& pr : *side) found.push_back(pr.first);
    }
    void operator()(const Pred& p) {
        byForm(
            p,
            [&](const Pred::Sub& x) {
                targets(x.sub);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e,
            [&](const Expr::Esub& x) {
                targets(x.sub);
                eachChild(x, *this);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

}  // namespace

Names substitutedNames(const Pred& p) {
    SubstitutedWalk w;
    w(p);
    return sortedOnce(std::move(w.found));
}

NamedBinders namedBinders(const Pred& p, const Pred& q) {
    NamedBinderWalk w;
    w(p);
    w(q);
    // The three lists have the same type, so their order here must follow the fields of
    // NamedBinders; the compiler would not notice a swap.
    return {sortedOnce(std::move(w.abstracted)), sortedOnce(std::move(w.fixedPreds)),
            sortedOnce(std::move(w.pairedPreds))};
}

namespace {

struct HiddenWritten {
    std::vector<Name> names;
    // The number of hiding forms around the current node. A flag would not do: leaving a Univ
    // inside an RfdBy takes the depth from 2 to 1, and the rest of the RfdBy is still hidden.
    int depth = 0;
    template <class N>
    void hiding(const N& x) {
        ++depth;
        eachChild(x, *this);
        --depth;
    }
    void operator()(const Pred& p) {
        byForm(
            p, [&](const Pred::Univ& x) { hiding(x); }, [&](const Pred::RfdBy& x) { hiding(x); },
            [&](const Pred::Lang& x) { hiding(x); },
            [&](const Pred::Papp& x) {
                (*this)(x.fn);
                // Only the argument may be hidden; the function part is walked at the outer depth.
                // Keeping add ensures that the depth drops by just what it rose.
                const int add = argumentHidesObservations(x) ? 1 : 0;
                depth += add;
                (*this)(x.arg);
                depth -= add;
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
    void operator()(const Expr& e) {
        byForm(
            e,
            [&](const Expr::Var& x) {
                // Only Var nodes add names, so a name that stands just in a quantifier list or as
                // a substitution target is not reported.
                if (depth > 0 && !isPostVariable(x.name)) names.push_back(x.name);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

}  // namespace

Names hiddenUndashedVariables(const Pred& p, const Pred& q) {
    HiddenWritten hw;
    hw(p);
    hw(q);
    return sortedOnce(std::move(hw.names));
}

bool hasNamedBinders(const Pred& law) {
    // TRUE fills the place of the second term. The walk for hidden variables runs only when all
    // three binder lists are empty.
    const NamedBinders nb = namedBinders(law, Pred::TRUE{});
    return !nb.abstracted.empty() || !nb.fixedPreds.empty() || !nb.pairedPreds.empty() ||
           !hiddenUndashedVariables(law, Pred::TRUE{}).empty();
}

}  // namespace pel
