// Unification, the loop check, the classes of equal types, the
// representative and binding tables, and the inference pipeline itself.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Walk.h"
#include "engine/Match.h"
#include "engine/Types.h"
#include "syntax/Print.h"

namespace pel {

namespace {

// ---- Structural maps over type variables ------------------------------------------------
// f(name) gives the replacement of Tvar name, or null to keep it. Unchanged
// sub-terms are shared, not rebuilt; the type inside an error type is not
// entered.

template <class F>
Type mapTvars(const Type& t, F& f) {
    // The type returned by f is put in as it is and not walked again, so one call makes one
    // substitution step. A binding such as a := Tset a therefore ends after one replacement, and
    // full expansion needs the dependency order that closeBindings works out.
    return byForm(
        t,
        [&](const Type::Tvar& x) {
            std::optional<Type> r = f(x.name);
            return r ? *r : t;
        },
        [&](const Type::Terror&) { return t; },
        [&](const auto&) { return mapChildren(t, [&](const Type& c) { return mapTvars(c, f); }); });
}

// Calls f on each component type of t, left to right. The type inside an
// error type is not a component.
template <class F>
void forComponentTypes(const Type& t, F&& f) {
    // Skipping error types here keeps their inner type out of the walks built on this helper, so a
    // variable quoted inside an error counts neither as a dependency nor as a loop.
    if (!t.is<Type::Terror>()) eachChild(t, f);
}

// Calls f(name) for every type-variable occurrence of t, left to right.
template <class F>
void forTvars(const Type& t, F&& f) {
    // A variable is a leaf, so the walk stops here. Repeated variables are reported once per
    // occurrence, and callers that need a set remove the duplicates themselves.
    if (const auto* v = t.get<Type::Tvar>()) return (void)f(v->name);
    forComponentTypes(t, [&](const Type& c) { forTvars(c, f); });
}

// ---- Unification ---------------------------------------------------------------------------

struct Implications {
    // What must also hold for a merge to be right: binds pairs a variable with a type that is not
    // a variable, eqvs pairs two variables with the smaller one first. The order of both lists
    // matters, because runEqvWork handles them from the front.
    std::vector<TypeBinding> binds;
    std::vector<VarEquiv> eqvs;

    // Moves the elements out of o, so the argument is spent afterwards. The order of the append
    // calls decides the order of the final lists.
    void append(Implications&& o) {
        binds.insert(binds.end(), std::make_move_iterator(o.binds.begin()), std::make_move_iterator(o.binds.end()));
        eqvs.insert(eqvs.end(), std::make_move_iterator(o.eqvs.begin()), std::make_move_iterator(o.eqvs.end()));
    }
};

// Starts at index from, which lets an error text show just the unmatched tail of a list. A start
// at or past the end gives "[]".
std::string typeListText(const std::vector<Type>& ts, std::size_t from = 0) {
    std::string out = "[";
    for (std::size_t i = from; i < ts.size(); ++i) {
        if (i > from) out += ",";
        out += tShow(0, ts[i]);
    }
    return out + "]";
}
std::string typeListText(const List<Type>& ts, std::size_t from) { return typeListText(ts.vec(), from); }

// Declared ahead because mergeInto and the list and variant merges below call one another.
Type mergeInto(const Type& t1, const Type& t2, Implications& acc);

// Pairwise merge; the implications of later positions come first. A length
// mismatch gives the one-element error list and no implications.
std::vector<Type> mergeListInto(const std::string& label, const List<Type>& xs, const List<Type>& ys,
                                Implications& acc) {
    const std::size_t n = std::min(xs.size(), ys.size());
    std::vector<Type> merged;
    merged.reserve(n);
    // Every position collects into its own slot, since the slots are appended in reverse once the
    // merges are done. Collecting straight into acc would put the earlier positions first.
    std::vector<Implications> parts(n);
    for (std::size_t i = 0; i < n; ++i) merged.push_back(mergeInto(xs[i], ys[i], parts[i]));
    // The common prefix is merged before the lengths are compared because the error text shows it.
    // With lists of 1 and 3 types, the text has the one merged type before the bar and the last
    // two types of the longer list after it. The collected parts are dropped, so acc stays as it
    // was.
    if (xs.size() != ys.size()) {
        const List<Type>& longer = xs.size() > ys.size() ? xs : ys;
        return {Type::Terror{label + " length mismatch " + typeListText(merged) + " | " + typeListText(longer, n),
                             Type::Tarb{}}};
    }
    // Counts down from n with the test before the decrement, so an empty list does no work and the
    // unsigned index cannot wrap below zero. For n = 2, part 1 is appended, then part 0.
    for (std::size_t i = n; i-- > 0;) acc.append(std::move(parts[i]));
    return merged;
}

Type constructorMismatch(const Name& n, const Name& first, const Name& second) {
    return Type::Terror{"Tfree '" + n + "' constructor mismatch: " + first + "," + second, Type::Tarb{}};
}

// The variants of the free types a (vs) and b (ws), both named n; the
// implications of later variants come first.
Type mergeVariantsInto(const Name& n, const List<Variant>& vs, const List<Variant>& ws, Implications& acc) {
    std::vector<Variant> merged;
    std::vector<Implications> parts;
    std::size_t i = 0;
    for (; i < vs.size() && i < ws.size(); ++i) {
        const Variant& c = vs[i];
        const Variant& d = ws[i];
        // Variants are compared by position, so the same constructors in another order are a
        // mismatch. Returning here discards the parts gathered so far and leaves acc unchanged.
        if (c.name != d.name) return constructorMismatch(n, c.name, d.name);
        parts.emplace_back();
        // Differing argument counts do not fail the whole type: mergeListInto returns its single
        // error as the argument list, and the error stays nested inside this variant.
        merged.push_back(Variant{c.name, List<Type>(mergeListInto("Tfree " + n + "." + c.name, c.args, d.args,
                                                                  parts.back()))});
    }
    // At most one of these two tests can hold, as the loop above stops when either list ends.
    // Reaching the line after them means both lists were used up together.
    if (i < ws.size()) return constructorMismatch(n, ws[i].name, "<none>");
    if (i < vs.size()) return constructorMismatch(n, vs[i].name, "<none>");
    for (std::size_t k = parts.size(); k-- > 0;) acc.append(std::move(parts[k]));
    return Type::Tfree{n, List<Variant>(std::move(merged))};
}

Type mismatch(const Type& a, const Type& b) {
    return Type::Terror{tShow(0, a) + " cannot equal " + tShow(0, b), Type::Tarb{}};
}

// Serves the three forms with a dom and a rng. Unlike the list merge, implications of the first
// part come before those of the second, and an error in one part stays nested while the other part
// is still merged.
template <class C>
Type mergePair(const C& x, const C& y, Implications& acc) {
    Type m1 = mergeInto(x.dom, y.dom, acc);
    Type m2 = mergeInto(x.rng, y.rng, acc);
    return C{std::move(m1), std::move(m2)};
}

Type mergeInto(const Type& t1, const Type& t2, Implications& acc) {
    // Ordering the two types first means each combination is handled from one side only. It relies
    // on typeOrder putting Tarb before the other forms and Tvar next: a Tarb or Tvar arriving as b
    // against a structured a would fall through to the mismatch.
    const int c = typeOrder(t1, t2);
    // Equal types give no implications, even when they contain variables.
    if (c == 0) return t1;
    const Type& a = c < 0 ? t1 : t2;
    const Type& b = c < 0 ? t2 : t1;
    switch (a.kind()) {
        // Tarb adds no constraint, so the other type is the result. tvDisplace depends on this
        // when it uses Tarb in place of a missing binding.
        case Type::kTarb: return b;
        case Type::kTvar: {
            const Name& v = a.as<Type::Tvar>().name;
            if (auto* w = b.get<Type::Tvar>()) {
                // The smaller variable is kept as the merged type and stands first in the pair,
                // which is the order addTVEqv expects.
                acc.eqvs.emplace_back(v, w->name);
                return a;
            }
            // No occurrence test is made here. Merging a with Tset a simply records that binding,
            // and cycles are found later by findTypeLoop or closeBindings.
            acc.binds.emplace_back(v, b);
            return b;
        }
        case Type::kTset:
            if (auto* y = b.get<Type::Tset>()) return Type::Tset{mergeInto(a.as<Type::Tset>().t, y->t, acc)};
            break;
        case Type::kTseq:
            if (auto* y = b.get<Type::Tseq>()) return Type::Tseq{mergeInto(a.as<Type::Tseq>().t, y->t, acc)};
            break;
        case Type::kTseqp:
            if (auto* y = b.get<Type::Tseqp>()) return Type::Tseqp{mergeInto(a.as<Type::Tseqp>().t, y->t, acc)};
            break;
        case Type::kTprod:
            if (auto* y = b.get<Type::Tprod>())
                return Type::Tprod{List<Type>(mergeListInto("(,)", a.as<Type::Tprod>().ts, y->ts, acc))};
            break;
        case Type::kTfree: {
            const auto& x = a.as<Type::Tfree>();
            // Free types with different names cannot agree and reach the mismatch below; the
            // variants are compared only when the names match.
            if (auto* y = b.get<Type::Tfree>(); y && y->name == x.name)
                return mergeVariantsInto(x.name, x.variants, y->variants, acc);
            break;
        }
        case Type::kTfun:
            if (auto* y = b.get<Type::Tfun>()) return mergePair(a.as<Type::Tfun>(), *y, acc);
            break;
        case Type::kTpfun:
            if (auto* y = b.get<Type::Tpfun>()) return mergePair(a.as<Type::Tpfun>(), *y, acc);
            break;
        case Type::kTmap:
            if (auto* y = b.get<Type::Tmap>()) return mergePair(a.as<Type::Tmap>(), *y, acc);
            break;
        // Unequal and of no structure that could agree.
        case Type::kTenv:
        case Type::kZ:
        case Type::kB:
        case Type::kTerror: break;
    }
    // The smaller type is named first in the text, so the message is the same whichever way round
    // the arguments came.
    return mismatch(a, b);
}

// ---- Loop check ----------------------------------------------------------------------------

bool occursIn(const Name& v, const Type& t) {
    bool found = false;
    // The walk has no early exit; once found is set, the remaining variables are visited without
    // changing the answer.
    forTvars(t, [&](const Name& n) { found = found || n == v; });
    return found;
}

// ---- Closing the binding table ------------------------------------------------------------

struct Closure {
    // Holds an entry for each variable visited, including those on a cycle, so a caller can look
    // up any name it passed in.
    std::unordered_map<Name, Type> closed;
    std::optional<std::pair<Name, Type>> loop;  // the first cycle met, as (variable, type holding it)
};

// Substitutes the bound types into one another until no bound variable is
// left (outside error types). names lists the bound variables in the order
// in which they are visited; bound(name) gives the bound type or null.
//
// A cycle (a variable that reaches itself through bound types) would make
// the substitution endless: the first one met is reported as the variable
// at which it closes with the type obtained by substituting around the
// cycle, and the variables on it are left unexpanded at the closing edge.
template <class B>
Closure closeBindings(const std::vector<Name>& names, B&& bound) {
    Closure out;
    // Open means the variable has a frame on the stack, Done means it has been moved to post.
    // Meeting an Open variable again is therefore exactly what shows a cycle.
    enum class Mark : std::uint8_t { Open, Done };
    std::unordered_map<Name, Mark> mark;
    std::vector<Name> post;  // bound variables, each after those it depends on

    // One level of a depth-first walk kept on an explicit stack, so a long chain of bindings does
    // not deepen the call stack. next is the index of the dependency to look at on the next visit.
    struct Frame {
        Name var;
        std::vector<Name> deps;
        std::size_t next = 0;
    };
    // Keeps just the variables that are bound themselves, without repeats, in order of first
    // occurrence. bound(v) is dereferenced untested, so the names given to closeBindings must all
    // be bound.
    auto depsOf = [&](const Name& v) {
        std::vector<Name> deps;
        forTvars(*bound(v), [&](const Name& n) {
            if (bound(n) && std::find(deps.begin(), deps.end(), n) == deps.end()) deps.push_back(n);
        });
        return deps;
    };

    std::vector<Frame> stack;
    for (const Name& start : names) {
        if (mark.count(start)) continue;
        mark[start] = Mark::Open;
        stack.push_back(Frame{start, depsOf(start)});
        while (!stack.empty()) {
            // This reference is good only until a frame is pushed, because the push can move the
            // stack's storage. The branch that pushes goes straight to continue, and the next
            // round takes the reference afresh.
            Frame& top = stack.back();
            if (top.next < top.deps.size()) {
                const Name d = top.deps[top.next++];
                auto it = mark.find(d);
                if (it == mark.end()) {
                    mark[d] = Mark::Open;
                    stack.push_back(Frame{d, depsOf(d)});
                } else if (it->second == Mark::Open && !out.loop) {
                    // The path from d down to top.var, then back to d.
                    std::size_t from = stack.size();
                    // Steps back to the frame of d, which must be on the stack because d is Open.
                    // The index is lowered before the frame is read, so from ends as the position
                    // of d.
                    while (from-- > 0 && stack[from].var != d) {}
                    Type t = *bound(d);
                    for (std::size_t k = from + 1; k < stack.size(); ++k) {
                        const Name& w = stack[k].var;
                        const Type& wt = *bound(w);
                        auto one = [&](const Name& n) -> std::optional<Type> {
                            if (n == w) return wt;
                            return std::nullopt;
                        };
                        // Expands one edge of the cycle per round. With a := Tset b and b := Tseq
                        // a, t starts as Tset b and becomes Tset (Tseq a), so the loop reported is
                        // a with that type. A variable bound to a type holding itself needs no
                        // round.
                        t = mapTvars(t, one);
                    }
                    out.loop = std::pair{d, t};
                }
                // A dependency that is Done needs nothing, since it already stands in post before
                // the current variable.
                continue;
            }
            // The mark must be set before the next line moves the name out of the frame.
            mark[top.var] = Mark::Done;
            post.push_back(std::move(top.var));
            stack.pop_back();
        }
    }

    out.closed.reserve(post.size());
    // A name missing from closed is either unbound or on a cycle that has not been finished. Both
    // stay as they are, which is what ends the expansion of a cycle.
    auto sub = [&](const Name& n) -> std::optional<Type> {
        auto it = out.closed.find(n);
        if (it != out.closed.end()) return it->second;
        return std::nullopt;
    };
    // Dependencies were closed earlier in this order, so one pass per variable is enough. With a
    // := Tset b and b := Z, post is b, a: b closes to Z first, then a becomes Tset Z.
    for (const Name& v : post) {
        Type t = mapTvars(*bound(v), sub);
        out.closed.emplace(v, std::move(t));
    }
    return out;
}

// ---- Classes of equal types ------------------------------------------------------------------

std::size_t mixHash(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

// Has to agree with TypeEq: types that typeOrder calls equal must hash alike, or one type could
// get two ids and its class would fall apart. A new field that typeOrder compares may be left out
// here at the cost of more collisions, but a field it ignores must not be mixed in.
std::size_t typeHash(const Type& t) {
    std::size_t h = t.index();
    switch (t.kind()) {
        case Type::kTvar: return mixHash(h, std::hash<std::string>()(t.as<Type::Tvar>().name));
        case Type::kTset: return mixHash(h, typeHash(t.as<Type::Tset>().t));
        case Type::kTseq: return mixHash(h, typeHash(t.as<Type::Tseq>().t));
        case Type::kTseqp: return mixHash(h, typeHash(t.as<Type::Tseqp>().t));
        case Type::kTprod:
            for (const Type& c : t.as<Type::Tprod>().ts) h = mixHash(h, typeHash(c));
            return h;
        case Type::kTfree:
            h = mixHash(h, std::hash<std::string>()(t.as<Type::Tfree>().name));
            for (const Variant& v : t.as<Type::Tfree>().variants) {
                h = mixHash(h, std::hash<std::string>()(v.name));
                for (const Type& c : v.args) h = mixHash(h, typeHash(c));
            }
            return h;
        case Type::kTfun: return mixHash(mixHash(h, typeHash(t.as<Type::Tfun>().dom)), typeHash(t.as<Type::Tfun>().rng));
        case Type::kTpfun:
            return mixHash(mixHash(h, typeHash(t.as<Type::Tpfun>().dom)), typeHash(t.as<Type::Tpfun>().rng));
        case Type::kTmap: return mixHash(mixHash(h, typeHash(t.as<Type::Tmap>().dom)), typeHash(t.as<Type::Tmap>().rng));
        case Type::kTerror:
            // The inner type of an error takes part here, unlike in the variable walks, so two
            // errors with the same message and different types can hash apart.
            return mixHash(mixHash(h, std::hash<std::string>()(t.as<Type::Terror>().msg)), typeHash(t.as<Type::Terror>().t));
        case Type::kTarb:
        case Type::kTenv:
        case Type::kZ:
        case Type::kB: return h;
    }
    fatal("typeHash: no such type form");
}

struct TypeHash {
    std::size_t operator()(const Type& t) const { return typeHash(t); }
};
struct TypeEq {
    bool operator()(const Type& a, const Type& b) const { return typeOrder(a, b) == 0; }
};

// Union-find over the members of the equivalence lists.
class TypeClasses {
public:
    // Linking the first member to the others joins the whole list. An empty list adds nothing, and
    // a list of one still registers its member as a class of its own.
    void addList(const EquivList& l) {
        int first = -1;
        for (const Type& t : l) {
            const int i = idOf(t);
            if (first < 0) first = i;
            else unite(first, i);
        }
    }

    // The classes, each ascending, in ascending order of their first member.
    List<EquivList> classes() {
        std::vector<std::vector<Type>> groups;
        // Maps a root's id to the position of its group, with -1 for a root not met yet. Groups
        // are created on first use, so none is empty and the later comparison of first members is
        // valid.
        std::vector<int> groupOf(members_.size(), -1);
        for (std::size_t i = 0; i < members_.size(); ++i) {
            const auto r = static_cast<std::size_t>(find(static_cast<int>(i)));
            if (groupOf[r] < 0) {
                groupOf[r] = static_cast<int>(groups.size());
                groups.emplace_back();
            }
            groups[static_cast<std::size_t>(groupOf[r])].push_back(members_[i]);
        }
        for (auto& g : groups) std::sort(g.begin(), g.end(), TypeLess());
        // Disjoint classes compare by their first members.
        std::sort(groups.begin(), groups.end(),
                  [](const std::vector<Type>& a, const std::vector<Type>& b) { return typeOrder(a[0], b[0]) < 0; });
        std::vector<EquivList> out;
        out.reserve(groups.size());
        for (auto& g : groups) out.emplace_back(std::move(g));
        return List<EquivList>(std::move(out));
    }

private:
    // The id is the size of members_ before the push, so id, members_ index and parent_ index stay
    // the same number. A type seen before gets its old id, and that is how lists sharing a member
    // are joined.
    int idOf(const Type& t) {
        auto [it, fresh] = ids_.try_emplace(t, static_cast<int>(members_.size()));
        if (fresh) {
            members_.push_back(t);
            parent_.push_back(it->second);
        }
        return it->second;
    }
    int find(int i) { return types_detail::unionFindRoot(parent_, i); }
    void unite(int a, int b) {
        a = find(a);
        b = find(b);
        // The smaller id becomes the root. The choice does not show in the result, because
        // classes() sorts both the members and the groups.
        if (a != b) parent_[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }

    std::unordered_map<Type, int, TypeHash, TypeEq> ids_;
    std::vector<Type> members_;
    std::vector<int> parent_;
};

// Appends the pairs of one equivalence list in the order they are met.
void splitInto(std::vector<TypeBinding>& binds, std::vector<VarEquiv>& eqvs, const EquivList& l) {
    if (l.empty()) return;
    const auto* head = l.front().get<Type::Tvar>();
    // Pairs come only from a list headed by a variable. A class such as [a, b, Tset Z] gives the
    // equality (a, b) and the binding (a, Tset Z); a class with another head gives nothing.
    if (!head) return;
    for (std::size_t i = 1; i < l.size(); ++i) {
        if (auto* w = l[i].get<Type::Tvar>()) eqvs.emplace_back(head->name, w->name);
        else binds.emplace_back(head->name, l[i]);
    }
}

template <class T>
List<T> listOf(std::vector<T>&& v) {
    return List<T>(std::move(v));
}

EqvTables::Implied implied(Implications&& acc) {
    return {listOf(std::move(acc.binds)), listOf(std::move(acc.eqvs))};
}

// The work-list loop of buildEqvTables over a fresh set of tables.
void runEqvWork(EqvTables& tables, const List<TypeBinding>& binds, const List<VarEquiv>& eqvs) {
    // Stacks with their first element at the back.
    std::vector<TypeBinding> pendingB(binds.vec().rbegin(), binds.vec().rend());
    std::vector<VarEquiv> pendingE(eqvs.vec().rbegin(), eqvs.vec().rend());
    // Bindings go first: an equality is taken only when no binding is waiting. Each step may
    // return new pairs, and the loop ends when both stacks are empty.
    for (;;) {
        EqvTables::Implied step;
        if (!pendingB.empty()) {
            TypeBinding d = std::move(pendingB.back());
            pendingB.pop_back();
            step = tables.addTBind(d);
        } else if (!pendingE.empty()) {
            VarEquiv e = std::move(pendingE.back());
            pendingE.pop_back();
            step = tables.addTVEqv(e);
        } else {
            return;
        }
        // Pushed in reverse so that the first implied pair is on top and is handled next, ahead of
        // the pairs already waiting.
        pendingB.insert(pendingB.end(), step.binds.vec().rbegin(), step.binds.vec().rend());
        pendingE.insert(pendingE.end(), step.eqvs.vec().rbegin(), step.eqvs.vec().rend());
    }
}

// Every root gets the error as its type and as the type of each of its operands, so the shape of
// the result matches that of a successful run.
List<ExprTyping> loopTypings(const List<RootRecord>& roots, const Type& err) {
    std::vector<ExprTyping> out;
    out.reserve(roots.size());
    for (const RootRecord& r : roots)
        out.push_back(ExprTyping{err, List<Type>(std::vector<Type>(r.operands.size(), err))});
    return List<ExprTyping>(std::move(out));
}

}  // namespace

// ---- Unification -------------------------------------------------------------------------------

MergeResult mergeTypes(const Type& t1, const Type& t2) {
    Implications acc;
    Type m = mergeInto(t1, t2, acc);
    return MergeResult{std::move(m), listOf(std::move(acc.binds)), listOf(std::move(acc.eqvs))};
}

ListMergeResult mergeTypeLists(const std::string& label, const List<Type>& xs, const List<Type>& ys) {
    Implications acc;
    std::vector<Type> ms = mergeListInto(label, xs, ys, acc);
    return ListMergeResult{listOf(std::move(ms)), listOf(std::move(acc.binds)), listOf(std::move(acc.eqvs))};
}

MergeResult mergeVariants(const Name& n, const List<Variant>& vs, const List<Variant>& ws) {
    Implications acc;
    Type m = mergeVariantsInto(n, vs, ws, acc);
    return MergeResult{std::move(m), listOf(std::move(acc.binds)), listOf(std::move(acc.eqvs))};
}

// Occurrences are kept in order with repeats: a product of a, b and a gives a, b, a.
Names typeVarsOf(const Type& t) {
    std::vector<Name> out;
    forTvars(t, [&](const Name& n) { out.push_back(n); });
    return Names(std::move(out));
}

// ---- Loop check -------------------------------------------------------------------------------

List<TypeLoop> findTVarLoop(const Name& v, const Type& t) {
    // A bare variable counts as holding itself, so passing Tvar v as t also yields a loop.
    if (occursIn(v, t)) return List<TypeLoop>{TypeLoop{Type::Tvar{v}, t}};
    return {};
}

List<TypeLoop> findTypeLoop(const List<Type>& ts) {
    // For each name, the positions of the members that hold it, ascending:
    // one walk over the list instead of testing every pair of members.
    std::unordered_map<Name, std::vector<std::size_t>> holders;
    for (std::size_t j = 0; j < ts.size(); ++j) {
        forTvars(ts[j], [&](const Name& n) {
            auto& at = holders[n];
            // Positions arrive in ascending order, so comparing with the last one is enough to
            // record a member once, even if it mentions the variable several times.
            if (at.empty() || at.back() != j) at.push_back(j);
        });
    }
    std::vector<TypeLoop> out;
    for (std::size_t i = 0; i < ts.size(); ++i) {
        const auto* v = ts[i].get<Type::Tvar>();
        if (!v) continue;
        auto it = holders.find(v->name);
        if (it == holders.end()) continue;
        // Looking at later positions only leaves out the variable's own entry. For [a, b, Tset a]
        // the holders of a are 0 and 2, so the one loop is a in Tset a. A type placed before the
        // variable is not reported, hence the need for an ascending list.
        for (std::size_t j : it->second)
            if (j > i) out.push_back(TypeLoop{ts[i], ts[j]});
    }
    return List<TypeLoop>(std::move(out));
}

List<TypeLoop> findTypeLoops(const List<List<Type>>& tss) {
    std::vector<TypeLoop> out;
    for (const auto& ts : tss) {
        List<TypeLoop> ls = findTypeLoop(ts);
        out.insert(out.end(), ls.begin(), ls.end());
    }
    return List<TypeLoop>(std::move(out));
}

// ---- Equivalence lists --------------------------------------------------------------------------

namespace {

EquivList varList(const Names& entry) {
    // The names are ascending without duplicates, and so are their Tvars.
    std::vector<Type> ts;
    ts.reserve(entry.size());
    for (const Name& n : entry) ts.push_back(Type::Tvar{n});
    return EquivList(std::move(ts));
}

// Tvar k together with the types it must equal.
EquivList typeList(const Name& k, const List<Type>& entry) {
    // The entry must be ascending. The variable goes in before the first member that is not below
    // it, which keeps the list sorted; an entry that already holds it is returned unchanged, and
    // an empty entry gives a list of just the variable.
    const Type v = Type::Tvar{k};
    std::size_t i = 0;
    while (i < entry.size() && typeOrder(entry[i], v) < 0) ++i;
    if (i < entry.size() && typeOrder(entry[i], v) == 0) return entry;
    std::vector<Type> l;
    l.reserve(entry.size() + 1);
    l.insert(l.end(), entry.begin(), entry.begin() + static_cast<std::ptrdiff_t>(i));
    l.push_back(v);
    l.insert(l.end(), entry.begin() + static_cast<std::ptrdiff_t>(i), entry.end());
    return EquivList(std::move(l));
}

}  // namespace

List<EquivList> vt2tlist(const VarTvarTable& vars) {
    std::vector<EquivList> out;
    for (const Names& entry : trieRng(vars)) out.push_back(varList(entry));
    return List<EquivList>(std::move(out));
}

List<EquivList> tt2tlist(const TypeTable& types) {
    std::vector<EquivList> out;
    for (const auto& [k, entry] : flattenTrie(types)) out.push_back(typeList(k, entry));
    return List<EquivList>(std::move(out));
}

List<EquivList> eqvInduce(const EquivList& l) {
    // The list itself comes first, followed by the lists that its members' matching parts imply.
    std::vector<EquivList> out{l};
    std::size_t start = 0;
    while (start < l.size() && nonTypeCons(l[start])) ++start;
    // Compares neighbours only, from the first member that nonTypeCons rejects. The test adds 1 to
    // i rather than subtracting from the size, so an empty list does not wrap.
    for (std::size_t i = start; i + 1 < l.size(); ++i) {
        std::optional<TypeBinds> m = tMatch(l[i], l[i + 1]);
        if (!m) continue;
        for (const auto& [name, part] : *m) {
            switch (part.kind()) {
                case Type::kTvar:
                case Type::kTenv:
                case Type::kZ:
                case Type::kB: {
                    const Type v = Type::Tvar{name};
                    // The new list has to be ascending like the others, so the two types are
                    // ordered first. If they are the same type, a list of one is given instead of
                    // a duplicate pair.
                    const int c = typeOrder(v, part);
                    if (c == 0) out.push_back(EquivList{v});
                    else out.push_back(c < 0 ? EquivList{v, part} : EquivList{part, v});
                    break;
                }
                case Type::kTarb:
                case Type::kTset:
                case Type::kTseq:
                case Type::kTseqp:
                case Type::kTprod:
                case Type::kTfree:
                case Type::kTfun:
                case Type::kTpfun:
                case Type::kTmap:
                // A structured part leaves an empty list in its place. It has no effect on the
                // classes, because addList does nothing with an empty list.
                case Type::kTerror: out.emplace_back(); break;
            }
        }
    }
    return List<EquivList>(std::move(out));
}

List<EquivList> detEquivLists(const VarTvarTable& vars, const TypeTable& types) {
    // The fused classes are the connected components of the lists (two lists
    // meet when they share a member), which a union-find finds in one walk.
    TypeClasses classes;
    for (const auto& lists : {vt2tlist(vars), tt2tlist(types)})
        for (const EquivList& l : lists)
            for (const EquivList& induced : eqvInduce(l)) classes.addList(induced);
    return classes.classes();
}

// Gives the classes straight from the flat entries, without going through the tries. The order in
// which lists are added does not matter, as classes() sorts its result.
List<EquivList> types_detail::equivClasses(const VarEntries& vars, const TypeEntries& types) {
    TypeClasses classes;
    for (const auto& [k, entry] : vars)
        for (const EquivList& induced : eqvInduce(varList(entry))) classes.addList(induced);
    for (const auto& [k, entry] : types)
        for (const EquivList& induced : eqvInduce(typeList(k, entry))) classes.addList(induced);
    return classes.classes();
}

// ---- Small maps and lookups ---------------------------------------------------------------------

Type typeMap(const BindTable& binds, const Type& t) {
    // Makes a single pass: variables inside a substituted type are not looked up again. For a full
    // expansion the table should have been through transClose.
    auto f = [&](const Name& n) -> std::optional<Type> {
        if (const Type* b = tfind(binds, n)) return *b;
        return std::nullopt;
    };
    return mapTvars(t, f);
}

Type typeVarMap(const RepTable& reps, const Type& t) {
    auto f = [&](const Name& n) -> std::optional<Type> {
        if (const Name* r = tfind(reps, n)) return Type(Type::Tvar{*r});
        return std::nullopt;
    };
    return mapTvars(t, f);
}

// An unbound variable gives Tarb, which merges with any type without changing it.
Type vlkp(const BindTable& binds, const Name& v) {
    if (const Type* b = tfind(binds, v)) return *b;
    return Type::Tarb{};
}

Type vvlookup(const std::pair<RepTable, BindTable>& tables, const Name& v) {
    // The lookup order is the variable's own binding, the binding of its representative, the
    // representative, then the variable itself. If b is represented by a and a is bound to Z,
    // looking up b gives Z; with a unbound it gives Tvar a.
    if (const Type* b = tfind(tables.second, v)) return *b;
    if (const Name* w = tfind(tables.first, v)) {
        if (const Type* b = tfind(tables.second, *w)) return *b;
        return Type::Tvar{*w};
    }
    return Type::Tvar{v};
}

std::pair<List<TypeBinding>, List<VarEquiv>> splitDetList(const List<TypeBinding>& binds,
                                                          const List<VarEquiv>& eqvs, const EquivList& l) {
    std::vector<TypeBinding> nb;
    std::vector<VarEquiv> ne;
    splitInto(nb, ne, l);
    // New pairs go in front of the old ones, last met first. From [a, b, c] and empty lists, the
    // equalities come out as (a, c), (a, b).
    std::reverse(nb.begin(), nb.end());
    std::reverse(ne.begin(), ne.end());
    nb.insert(nb.end(), binds.begin(), binds.end());
    ne.insert(ne.end(), eqvs.begin(), eqvs.end());
    return {listOf(std::move(nb)), listOf(std::move(ne))};
}

std::pair<List<TypeBinding>, List<VarEquiv>> splitDetLists(const List<EquivList>& lists) {
    std::vector<TypeBinding> nb;
    std::vector<VarEquiv> ne;
    // Gives what calling splitDetList on the lists one after another would give. Collecting
    // everything and reversing once avoids copying the growing lists for every class.
    for (const EquivList& l : lists) splitInto(nb, ne, l);
    std::reverse(nb.begin(), nb.end());
    std::reverse(ne.begin(), ne.end());
    return {listOf(std::move(nb)), listOf(std::move(ne))};
}

// ---- Representative and binding tables ----------------------------------------------------------

const int* EqvTables::idFind(const Name& v) const {
    auto it = ids_.find(v);
    return it == ids_.end() ? nullptr : &it->second;
}

// The id indexes all the per-variable vectors, so they must grow together here. A new variable
// starts as its own root and its own representative, unbound.
int EqvTables::idOf(const Name& v) {
    auto [it, fresh] = ids_.try_emplace(v, static_cast<int>(names_.size()));
    if (fresh) {
        names_.push_back(v);
        parent_.push_back(it->second);
        rank_.push_back(0);
        label_.push_back(it->second);
        bind_.emplace_back();
        everBound_.push_back(false);
    }
    return it->second;
}

int types_detail::unionFindRoot(std::vector<int>& parent, int i) {
    int r = i;
    while (parent[static_cast<std::size_t>(r)] != r) r = parent[static_cast<std::size_t>(r)];
    // Second pass: points the nodes on the path straight at the root. With parents [0, 0, 1, 2]
    // and i = 3 the root is 0, nodes 3 and 2 are redirected, and the loop stops at node 1, whose
    // parent is already 0.
    while (parent[static_cast<std::size_t>(i)] != r) {
        const int next = parent[static_cast<std::size_t>(i)];
        parent[static_cast<std::size_t>(i)] = r;
        i = next;
    }
    return r;
}

// Path compression writes to parent_ even though the method is const, so two threads must not
// query one table at the same time without a lock.
int EqvTables::findRoot(int i) const { return types_detail::unionFindRoot(parent_, i); }

Name EqvTables::rep(const Name& v) const {
    const int* i = idFind(v);
    if (!i) return v;
    // The root is picked by rank and may be any member of the class, so the representative is read
    // from the root's label. Using the root's own name would give the wrong variable.
    return names_[static_cast<std::size_t>(label_[static_cast<std::size_t>(findRoot(*i))])];
}

bool EqvTables::hasRep(const Name& v) const {
    const int* i = idFind(v);
    // False for a variable that represents its class and for a name not in the table; in both
    // cases rep gives back the name itself.
    return i && label_[static_cast<std::size_t>(findRoot(*i))] != *i;
}

const Type* EqvTables::bound(const Name& v) const {
    const int* i = idFind(v);
    if (!i) return nullptr;
    // Looks at the variable's own slot, not at its representative's. A displaced variable has an
    // empty slot, so callers that want the type of the class must go through rep first.
    const auto& b = bind_[static_cast<std::size_t>(*i)];
    return b ? &*b : nullptr;
}

Type EqvTables::vlkp(const Name& v) const {
    if (const Type* b = bound(v)) return *b;
    return Type::Tarb{};
}

// The type is stored at the representative, which keeps one binding per class.
EqvTables::Implied EqvTables::addTBind(const TypeBinding& b) { return vtypUpdate(rep(b.first), b.second); }

EqvTables::Implied EqvTables::vtypUpdate(const Name& r, const Type& t) {
    const auto i = static_cast<std::size_t>(idOf(r));
    if (!bind_[i]) {
        bind_[i] = t;
        // bindOrder_ takes a variable once, at its first binding, so one that loses its binding
        // and gets a new one keeps its old place.
        if (!everBound_[i]) {
            everBound_[i] = true;
            bindOrder_.push_back(static_cast<int>(i));
        }
        return {};
    }
    Implications acc;
    // A second type for the same variable is unified with the first. With Tset b stored and Tset Z
    // arriving, the slot becomes Tset Z and the binding b := Z is returned, which the caller must
    // feed back in.
    Type merged = mergeInto(t, *bind_[i], acc);
    bind_[i] = std::move(merged);
    return implied(std::move(acc));
}

// Reduces the equality to one between representatives, smaller first. It expects x not to be
// greater than y, as mergeInto and the sorted classes supply them.
EqvTables::Implied EqvTables::addTVEqv(const VarEquiv& e) {
    const auto& [x, y] = e;
    const bool xIn = hasRep(x);
    const bool yIn = hasRep(y);
    // Neither variable is displaced, so both stand for themselves and are already in order. In the
    // next case rep(x) is below x, hence also below y, and needs no comparison.
    if (!xIn && !yIn) return tvDisplace(x, y);
    if (xIn && !yIn) return tvDisplace(rep(x), y);
    if (!xIn) {
        const Name y1 = rep(y);
        // The representative of y may lie on either side of x. With a representing c, the equality
        // (b, c) gives y1 = a, so a displaces b and not the reverse.
        return x < y1 ? tvDisplace(x, y1) : tvDisplace(y1, x);
    }
    const Name x1 = rep(x);
    const Name y1 = rep(y);
    return y1 < x1 ? tvDisplace(y1, x1) : tvDisplace(x1, y1);
}

// Both arguments must be representatives or new names, with a the smaller. Passing an already
// displaced variable would put its binding in a slot that lookups through rep do not reach.
EqvTables::Implied EqvTables::tvDisplace(const Name& a, const Name& b) {
    if (a == b) return {};
    const auto ia = static_cast<std::size_t>(idOf(a));
    const auto ib = static_cast<std::size_t>(idOf(b));
    const bool aBound = bind_[ia].has_value();
    const bool bBound = bind_[ib].has_value();
    Implications acc;
    std::optional<Type> merged;
    // The bindings are merged before the slot of b is cleared below, or b's type would be lost. If
    // neither is bound, no merge is made and a stays unbound.
    if (aBound || bBound) {
        const Type ta = aBound ? *bind_[ia] : Type(Type::Tarb{});
        const Type tb = bBound ? *bind_[ib] : Type(Type::Tarb{});
        merged = mergeInto(ta, tb, acc);
    }
    // b's whole class now has a as its representative.
    int ra = findRoot(static_cast<int>(ia));
    int rb = findRoot(static_cast<int>(ib));
    if (ra != rb) {
        // The root of higher rank stays a root, which keeps the trees shallow. After the swap ra
        // may be the old root of b's class, so the label has to be set explicitly to a.
        if (rank_[static_cast<std::size_t>(ra)] < rank_[static_cast<std::size_t>(rb)]) std::swap(ra, rb);
        parent_[static_cast<std::size_t>(rb)] = ra;
        if (rank_[static_cast<std::size_t>(ra)] == rank_[static_cast<std::size_t>(rb)])
            ++rank_[static_cast<std::size_t>(ra)];
        label_[static_cast<std::size_t>(ra)] = static_cast<int>(ia);
    }
    // Records b as a key for repTable; its binding is already part of the merged type.
    displaced_.push_back(static_cast<int>(ib));
    bind_[ib].reset();
    if (merged) {
        bind_[ia] = std::move(*merged);
        if (!everBound_[ia]) {
            everBound_[ia] = true;
            bindOrder_.push_back(static_cast<int>(ia));
        }
    }
    return implied(std::move(acc));
}

RepTable EqvTables::repTable() const {
    RepTable out;
    for (int i : displaced_) {
        const Name& n = names_[static_cast<std::size_t>(i)];
        // The representative is looked up now, not stored when the variable was displaced. If b
        // displaced c and later a displaced b, both c and b map to a.
        out = tupdate(n, rep(n), out);
    }
    return out;
}

BindTable EqvTables::bindTable() const {
    BindTable out;
    for (int i : bindOrder_) {
        const auto& b = bind_[static_cast<std::size_t>(i)];
        // Variables that were bound once but have since been displaced are entered as Tarb in
        // first-bound order, and the second loop blanks them after every entry is in.
        out = tupdate(names_[static_cast<std::size_t>(i)], b ? *b : Type(Type::Tarb{}), out);
    }
    for (int i : bindOrder_)
        if (!bind_[static_cast<std::size_t>(i)]) out = tblank(names_[static_cast<std::size_t>(i)], out);
    return out;
}

std::vector<std::pair<Name, Type>> EqvTables::bindings() const {
    // Displaced variables are left out, so with tables filled by runEqvWork the names returned are
    // representatives.
    std::vector<std::pair<Name, Type>> out;
    for (int i : bindOrder_)
        if (const auto& b = bind_[static_cast<std::size_t>(i)]) out.emplace_back(names_[static_cast<std::size_t>(i)], *b);
    return out;
}

std::pair<RepTable, BindTable> buildEqvTables(const List<TypeBinding>& binds, const List<VarEquiv>& eqvs) {
    EqvTables tables;
    runEqvWork(tables, binds, eqvs);
    return {tables.repTable(), tables.bindTable()};
}

BindTable transClose(const BindTable& binds) {
    const TrieEntries<Type> entries = flattenTrie(binds);
    std::vector<Name> names;
    names.reserve(entries.size());
    for (const auto& e : entries) names.push_back(e.first);
    // The names are the table's own keys, so bound finds a type for each and closed.at below
    // cannot throw. Any loop goes unreported here; a variable on a cycle stays unexpanded at the
    // closing edge.
    Closure c = closeBindings(names, [&](const Name& n) { return tfind(binds, n); });
    // Replacing the values of existing keys keeps the table's shape.
    BindTable out = binds;
    for (const Name& n : names) out = tupdate(n, c.closed.at(n), out);
    return out;
}

// ---- The pipeline -----------------------------------------------------------------------------

Type tvarLoopError(const Name& v, const Type& t) { return Type::Terror{"Tvar loop for '" + v + "' in ", t}; }

// Collects the constraints, forms the classes, rejects loops inside a class, solves the rest
// through the tables, rejects loops across classes, then reads off the type of each root and
// operand. The expressions are solved together, so one loop turns the typings of all of them into
// the error.
List<ExprTyping> itypes(const TypeContext& ctx, const List<Expr>& es) {
    const types_detail::TypingEntries tt = types_detail::bldTTEntries(ctx, es);
    const List<EquivList> lists = types_detail::equivClasses(tt.vars, tt.types);

    // A type variable inside a type of its own class. The classes hold no
    // duplicates, so only a class with structured members can hold a loop.
    for (const EquivList& l : lists) {
        if (std::all_of(l.begin(), l.end(), [](const Type& t) { return nonTypeCons(t) || t.is<Type::Terror>(); }))
            continue;
        // Just the first loop is reported, from the first class that has one; the classes come
        // sorted, so the choice does not depend on the order of the input.
        List<TypeLoop> loops = findTypeLoop(l);
        if (!loops.empty())
            return loopTypings(tt.roots, tvarLoopError(loops.front().var.as<Type::Tvar>().name, loops.front().in));
    }

    auto [binds, eqvs] = splitDetLists(lists);
    EqvTables tables;
    runEqvWork(tables, binds, eqvs);

    // Bound types over representatives only, then closed; a cycle through
    // several classes is reported like a loop inside one class.
    std::unordered_map<Name, Type> renamed;
    std::vector<Name> names;
    // A bound type may still mention displaced variables, whose bindings have moved to their
    // representatives. With b displaced by a, a type Tset b must become Tset a, or closeBindings
    // would take b for unbound and miss both its type and any cycle through it.
    auto toRep = [&](const Name& n) -> std::optional<Type> {
        if (tables.hasRep(n)) return Type(Type::Tvar{tables.rep(n)});
        return std::nullopt;
    };
    for (auto& [r, t] : tables.bindings()) {
        names.push_back(r);
        renamed.emplace(r, mapTvars(t, toRep));
    }
    // Sorted so that the order of visiting, and with it the cycle reported when there are several,
    // does not follow the order in which variables were bound.
    std::sort(names.begin(), names.end());
    auto boundOf = [&](const Name& n) -> const Type* {
        auto it = renamed.find(n);
        return it == renamed.end() ? nullptr : &it->second;
    };
    Closure closure = closeBindings(names, boundOf);
    if (closure.loop) return loopTypings(tt.roots, tvarLoopError(closure.loop->first, closure.loop->second));

    // A representative with no binding is left as a type variable, so members of an unsolved class
    // share one name in the result.
    auto finalType = [&](const Name& v) -> Type {
        const Name r = tables.rep(v);
        auto it = closure.closed.find(r);
        if (it != closure.closed.end()) return it->second;
        return Type::Tvar{r};
    };
    std::vector<ExprTyping> out;
    out.reserve(tt.roots.size());
    for (const RootRecord& root : tt.roots) {
        std::vector<Type> ops;
        ops.reserve(root.operands.size());
        for (const Name& o : root.operands) ops.push_back(finalType(o));
        out.push_back(ExprTyping{finalType(root.tvar), List<Type>(std::move(ops))});
    }
    return List<ExprTyping>(std::move(out));
}

// Takes the first typing unchecked, so it needs the one-expression list to give at least one root.
ExprTyping itype(const TypeContext& ctx, const Expr& e) { return itypes(ctx, List<Expr>{e}).front(); }

// ---- The top-level check and error texts --------------------------------------------------------

Type topType(const Type& t, const List<Type>& operands) {
    // For a boolean top level the result is what the operands denote: B itself with none, the
    // operand's own type with one, and their product with two or more.
    if (t.is<Type::B>()) {
        if (operands.empty()) return t;
        if (operands.size() == 1) return operands.front();
        return Type::Tprod{operands};
    }
    // The one other form accepted is a function from B to B. Anything else is wrapped in an error
    // that keeps t, so an error type from inference ends up inside the new one.
    if (auto* f = t.get<Type::Tfun>(); f && f->dom.is<Type::B>() && f->rng.is<Type::B>()) return t;
    return Type::Terror{topNotBool, t};
}

Type eutype(const Expr& e, const ExprTyping& typing) {
    // A focus with a non-empty path returns the inferred type without the boolean test; an empty
    // path is treated like any other expression.
    if (auto* f = e.get<Expr::Efocus>(); f && !f->path.empty()) return typing.type;
    return topType(typing.type, typing.operands);
}

namespace {
void collectErrs(const Type& t, std::vector<std::string>& out) {
    // The walk ends at an error, so messages nested in its inner type are not collected. A type
    // wrapped by topType therefore gives one message, not two.
    if (const auto* e = t.get<Type::Terror>()) return out.push_back(e->msg);
    forComponentTypes(t, [&](const Type& c) { collectErrs(c, out); });
}
}  // namespace

// Messages come left to right and repeats are kept; a type without errors gives an empty list.
List<std::string> errsInType(const Type& t) {
    std::vector<std::string> out;
    collectErrs(t, out);
    return List<std::string>(std::move(out));
}

}  // namespace pel
