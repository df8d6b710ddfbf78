// Fresh type variables and the typing rules of every expression form.
#include <algorithm>
#include <optional>
#include <type_traits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Builders.h"
#include "core/Debug.h"
#include "core/Traversal.h"
#include "core/Walk.h"
#include "engine/Types.h"

namespace pel {

// ---- Fresh type variables ---------------------------------------------------------------

Name mkTvarName(std::int32_t n) { return "t" + std::to_string(n); }

// Names are distinct only among draws from the same supply, so everything that must stay apart has
// to share one supply.
Name newtvar(UniqueSupply& supply) { return mkTvarName(supply.next()); }

// The type variables of a type, first occurrence first; the type held by an
// error type takes no part.
TvarRenaming genFreshTypeVars(const Type& t, const TvarRenaming& renaming, UniqueSupply& supply) {
    return byForm(
        t,
        [&](const Type::Tvar& x) {
            // A variable met before keeps its fresh name and draws nothing, so every occurrence of
            // it is renamed alike.
            if (tfind(renaming, x.name)) return renaming;
            return tupdate(x.name, newtvar(supply), renaming);
        },
        [&](const Type::Terror&) { return renaming; },
        [&](const auto& x) {
            TvarRenaming r = renaming;
            // The renaming is threaded from child to child. For a Tfun from a to a, the domain
            // draws one name and the range finds it already there, so both sides still agree after
            // renaming.
            eachChild(x, [&](const Type& c) { r = genFreshTypeVars(c, r, supply); });
            return r;
        });
}

// One renaming serves the whole list, so a variable that occurs in two of the types gets a single
// fresh name in both.
TvarRenaming seqgenFreshTypeVars(const List<Type>& ts, const TvarRenaming& renaming, UniqueSupply& supply) {
    TvarRenaming r = renaming;
    for (const Type& t : ts) r = genFreshTypeVars(t, r, supply);
    return r;
}

namespace {

// This must skip error types just as genFreshTypeVars does: a false answer lets freshType return
// the type without drawing.
bool hasTypeVars(const Type& t) {
    return byForm(
        t, [](const Type::Tvar&) { return true; }, [](const Type::Terror&) { return false; },
        [](const auto& x) {
            bool found = false;
            eachChild(x, [&](const Type& c) { found = found || hasTypeVars(c); });
            return found;
        });
}

}  // namespace

// The renaming must cover each type variable of t outside error types, and a gap is a fatal stop.
// A renaming that genFreshTypeVars built from the same t meets this.
Type buildFreshType(const TvarRenaming& renaming, const Type& t) {
    return byForm(
        t,
        [&](const Type::Tvar& x) -> Type {
            const Name* fresh = tfind(renaming, x.name);
            if (!fresh) fatal("buildFreshType: type variable '" + x.name + "' has no fresh name");
            return Type::Tvar{*fresh};
        },
        [&](const Type::Terror&) { return t; },  // kept whole
        [&](const auto&) { return mapChildren(t, [&](const Type& c) { return buildFreshType(renaming, c); }); });
}

// Each call starts from an empty renaming, so two copies of one type share no type variables,
// while repeats inside one copy stay linked.
Type freshType(const Type& t, UniqueSupply& supply) {
    // A type without type variables draws nothing and is its own fresh copy.
    if (!hasTypeVars(t)) return t;
    return buildFreshType(genFreshTypeVars(t, TvarRenaming(), supply), t);
}

// The first table that declares the name wins, so earlier tables shadow later ones. Each lookup
// returns its own fresh copy, which lets two uses of one declaration take different types; an
// undeclared name gives nullopt.
std::optional<Type> flookup(const TypeContext& ctx, const Name& name, UniqueSupply& supply) {
    for (const auto& table : ctx)
        if (const Type* d = tfind(table, name)) return freshType(*d, supply);
    return std::nullopt;
}

// ---- Typing rules ---------------------------------------------------------------------------

namespace {

// The focus records met inside a node. Two or more are an error, reported
// only where the records are examined.
struct FocusSeen {
    // The two fields below describe the first record met and mean nothing while the count is 0.
    int count = 0;
    Name tvar;
    Names operands;

    // The counts add up but only the left record survives: combining one record with another gives
    // count 2 and the left tvar. The clash is kept as a number so that examine can stop on it
    // later.
    static FocusSeen combine(FocusSeen f, const FocusSeen& g) {
        if (f.count == 0) return g;
        f.count += g.count;
        return f;
    }
    // Absent, or the one record; more than one is a fatal stop.
    bool examine() const {
        if (count >= 2) fatal("bldTT: two Efocii !!");
        return count == 1;
    }
};

// The typing of one expression node: tvar stands for the node's type, and operands holds the type
// variables of its direct operands, left to right, and is empty for forms that report none.
struct NodeTyping {
    Name tvar;
    Names operands;
    FocusSeen focus;
};

// One type variable per element, in element order, with the focus records of all the elements
// combined.
struct ListTyping {
    std::vector<Name> tvars;
    FocusSeen focus;
};

// Accumulates the two tables of one call. Entries are gathered as plain
// vectors and normalised once at the end; the keys are entered into the
// tables in the order of their first use, which gives the tables the shape
// that entering every element in turn would give them.
template <class T>
class EntryAccumulator {
public:
    // try_emplace leaves an existing entry alone, so a key joins order_ exactly once, at its first
    // use. Duplicates are kept here and removed when the entries are read.
    void add(const Name& key, T x) {
        auto [it, fresh] = entries_.try_emplace(key);
        if (fresh) order_.push_back(key);
        it->second.push_back(std::move(x));
    }
    // The entries with their keys ascending.
    std::vector<std::pair<Name, List<T>>> sortedEntries() const {
        std::vector<std::pair<Name, List<T>>> out;
        out.reserve(entries_.size());
        for (const auto& [k, xs] : entries_) out.emplace_back(k, norm(xs));
        // Iteration over the hash map has no fixed order; the sort makes the result repeatable.
        // Keys are unique, so comparing them alone is enough.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    }
    EntryTable<T> table() const {
        EntryTable<T> out;
        // Keys come from order_, not from the hash map, because the table's shape depends on the
        // order of insertion.
        for (const Name& k : order_) out = tupdate(k, norm(entries_.at(k)), out);
        return out;
    }

private:
    // Sorted, without duplicates.
    static List<T> norm(std::vector<T> xs) {
        // unique drops only neighbours, so the sort must come first, and TypeLess must place types
        // that typeOrder ranks equal side by side. The vector arrives by value, so the gathered
        // entries stay as they were.
        if constexpr (std::is_same_v<T, Type>) {
            std::sort(xs.begin(), xs.end(), TypeLess());
            xs.erase(std::unique(xs.begin(), xs.end(), [](const Type& a, const Type& b) { return typeOrder(a, b) == 0; }),
                     xs.end());
        } else {
            std::sort(xs.begin(), xs.end());
            xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        }
        return List<T>(std::move(xs));
    }

    std::unordered_map<Name, std::vector<T>> entries_;
    std::vector<Name> order_;
};

// Walks expressions and gathers typing constraints without solving them. Each node draws a type
// variable; types_ lists under a type variable the types it has to agree with, and vars_ lists
// under a name the type variables of its occurrences. Several entries under one key are simply
// collected, conflicting or not. The order of draws fixes the generated names, so moving a draw or
// a lookup renames what follows.
class TypingWalk {
public:
    explicit TypingWalk(const TypeContext& ctx) : ctx_(ctx) {}

    // The focus of the top-level typing is dropped unexamined.
    RootRecord root(const Expr& x) {
        // Roots walked by one object share its supply and tables, so a variable that occurs in two
        // roots has both occurrences linked under its name.
        NodeTyping r = top(x);
        return RootRecord{std::move(r.tvar), std::move(r.operands)};
    }
    VarTvarTable varTable() const { return vars_.table(); }
    TypeTable typeTable() const { return types_.table(); }
    types_detail::VarEntries varEntries() const { return vars_.sortedEntries(); }
    types_detail::TypeEntries typeEntries() const { return types_.sortedEntries(); }

private:
    Name draw() { return newtvar(supply_); }
    void enter(const Name& v, Type t) { types_.add(v, std::move(t)); }
    void link(const Name& n, const Name& v) { vars_.add(n, v); }
    std::optional<Type> lookup(const Name& n) { return flookup(ctx_, n, supply_); }

    static Type tv(const Name& v) { return Type::Tvar{v}; }

    // Draws a type variable and gives it t as a known type, with no operands and no focus.
    NodeTyping leaf(Type t) {
        Name v = draw();
        enter(v, std::move(t));
        return {v, {}, {}};
    }

    // A focus and a variable at the top are typed apart; everything else as
    // inside (where a focus, if any, is examined only by an enclosing Efocus).
    NodeTyping top(const Expr& x) {
        if (const auto* f = x.get<Expr::Efocus>()) {
            if (f->path.empty()) return top(f->focus);
            // The outermost parent on the path is typed as a whole, so that the surroundings
            // constrain the focus as well. If a focus record turns up inside it, that record is
            // the answer; otherwise the parent's own typing is.
            NodeTyping outer = top(f->path.back().parent);
            if (outer.focus.examine()) return {outer.focus.tvar, outer.focus.operands, {}};
            return {outer.tvar, outer.operands, {}};
        }
        if (x.is<Expr::Var>() || x.is<Expr::Evar>()) {
            const Name& n = x.is<Expr::Var>() ? x.as<Expr::Var>().name : x.as<Expr::Evar>().name;
            Name v = draw();
            std::optional<Type> d = lookup(n);
            link(n, v);
            // An undeclared variable at the top is entered as B, whereas inner leaves it open for
            // other uses to settle.
            enter(v, d ? freshType(*d, supply_) : Type(Type::B{}));
            return {v, {}, {}};
        }
        return inner(x);
    }

    // Elements are typed left to right as inside expressions. Their own operands are dropped; only
    // the type variables and the focus records go on.
    ListTyping list(const List<Expr>& es) {
        ListTyping out;
        out.tvars.reserve(es.size());
        for (const Expr& e : es) {
            NodeTyping r = inner(e);
            out.tvars.push_back(std::move(r.tvar));
            out.focus = FocusSeen::combine(out.focus, r.focus);
        }
        return out;
    }

    // Set or Seq over the elements: element type variable w.
    NodeTyping collection(bool isSet, const List<Expr>& es) {
        Name v = draw();
        Name w = draw();
        ListTyping l = list(es);
        // Every element's variable goes under the one key w, which makes the elements share a
        // type. An empty collection enters nothing, so w stays open.
        for (std::size_t i = l.tvars.size(); i-- > 0;) enter(w, tv(l.tvars[i]));
        Type wt = tv(w);
        enter(v, isSet ? Type(Type::Tset{wt}) : Type(Type::Tseq{wt}));
        return {v, {}, l.focus};
    }

    // The node becomes a leaf with an error type and the walk goes on. Its subexpressions are not
    // visited, so variables inside them gain no links from here.
    NodeTyping notHandled(const Expr& x) {
        return leaf(Type::Terror{"bldTT(" + debugEshow(x) + ") not handled", Type::Tarb{}});
    }

    // The (domain, range) of a function-like type.
    static std::optional<std::pair<Type, Type>> funParts(const Type& t) {
        // Total functions, partial functions and maps are all accepted, so a name declared with
        // any of these types can be applied.
        if (auto* f = t.get<Type::Tfun>()) return std::pair{f->dom, f->rng};
        if (auto* f = t.get<Type::Tpfun>()) return std::pair{f->dom, f->rng};
        if (auto* f = t.get<Type::Tmap>()) return std::pair{f->dom, f->rng};
        return std::nullopt;
    }

    // Types a node below the top. Each form draws its own variable, types its parts and enters
    // what relates them; a variable left without entries is open, not an error.
    NodeTyping inner(const Expr& x) {
        switch (x.kind()) {
            case Expr::kT:
            case Expr::kF: return leaf(Type::B{});
            case Expr::kNum: return leaf(Type::Z{});
            case Expr::kVar:
            case Expr::kEvar: {
                const Name& n = x.kind() == Expr::kVar ? x.as<Expr::Var>().name : x.as<Expr::Evar>().name;
                Name v = draw();
                std::optional<Type> d = lookup(n);
                link(n, v);
                // A variable that is undeclared, or declared as a bare type variable, gets no type
                // here; the link above still ties its occurrences together.
                if (d && !d->is<Type::Tvar>()) enter(v, freshType(*d, supply_));
                return {v, {}, {}};
            }
            case Expr::kProd: {
                Name v = draw();
                ListTyping l = list(x.as<Expr::Prod>().es);
                std::vector<Type> cs;
                cs.reserve(l.tvars.size());
                for (const Name& u : l.tvars) cs.push_back(tv(u));
                enter(v, Type::Tprod{List<Type>(std::move(cs))});
                return {v, {}, l.focus};
            }
            case Expr::kApp: {
                const auto& a = x.as<Expr::App>();
                Name v = draw();
                NodeTyping arg = inner(a.arg);
                // Domain and range come from one lookup, so type variables they share stay shared.
                // With f declared as a Tfun from Z to B, the argument is entered as Z and the
                // application as B. An undeclared f constrains neither.
                if (std::optional<Type> d = lookup(a.fn)) {
                    if (auto parts = funParts(*d)) {
                        enter(arg.tvar, parts->first);
                        enter(v, parts->second);
                    } else {
                        // A declared name that is not function-like marks the application with an
                        // error type that holds the declared type; the argument stays
                        // unconstrained.
                        enter(v, Type::Terror{"'Fun' " + a.fn + " has type ", *d});
                    }
                }
                return {v, Names{arg.tvar}, arg.focus};
            }
            case Expr::kBin: {
                const auto& b = x.as<Expr::Bin>();
                Name v = draw();
                NodeTyping l = inner(b.left);
                NodeTyping r = inner(b.right);
                if (std::optional<Type> d = lookup(b.op)) {
                    auto parts = funParts(*d);
                    // An operator must take a product of exactly two components. The pointer
                    // reaches into parts, so parts has to outlive its use.
                    const Type::Tprod* prod = parts ? parts->first.get<Type::Tprod>() : nullptr;
                    if (prod && prod->ts.size() == 2) {
                        enter(l.tvar, prod->ts[0]);
                        enter(r.tvar, prod->ts[1]);
                        enter(v, parts->second);
                    } else {
                        enter(v, Type::Terror{"'Binop' " + b.op + " has type ", *d});
                    }
                }
                return {v, Names{l.tvar, r.tvar}, FocusSeen::combine(l.focus, r.focus)};
            }
            case Expr::kEqual: {
                const auto& e = x.as<Expr::Equal>();
                Name v = draw();
                NodeTyping l = inner(e.left);
                NodeTyping r = inner(e.right);
                // The shared variable w makes both sides agree without giving either a type: in x
                // = 1 the right side has Z, and w carries it over to x.
                Name w = draw();
                enter(l.tvar, tv(w));
                enter(r.tvar, tv(w));
                enter(v, Type::B{});
                // The left operand has to stay first: namedVariableTypes reads the front operand
                // of its n = n roots as the type of n.
                return {v, Names{l.tvar, r.tvar}, FocusSeen::combine(l.focus, r.focus)};
            }
            case Expr::kSet: return collection(true, x.as<Expr::Set>().es);
            case Expr::kSeq: return collection(false, x.as<Expr::Seq>().es);
            case Expr::kSetc: {
                const auto& s = x.as<Expr::Setc>();
                Name v = draw();
                // The expressions of the range are typed for their side effects: they link and
                // constrain variables that the body may share by name. Their own type variables
                // are dropped.
                ListTyping p = list(exprsOf(s.rng));
                NodeTyping body = inner(s.body);
                enter(v, Type::Tset{tv(body.tvar)});
                return {v, body.operands, FocusSeen::combine(p.focus, body.focus)};
            }
            // Typed like a sequence with the body as its single element.
            case Expr::kSeqc: return collection(false, List<Expr>{x.as<Expr::Seqc>().body});
            case Expr::kMap: {
                const auto& m = x.as<Expr::Map>();
                Name v = draw();
                Name k = draw();
                Name w = draw();
                std::vector<Expr> keys, vals;
                keys.reserve(m.maplets.size());
                vals.reserve(m.maplets.size());
                for (const auto& [a, b] : m.maplets) {
                    keys.push_back(a);
                    vals.push_back(b);
                }
                ListTyping ks = list(List<Expr>(std::move(keys)));
                ListTyping ws = list(List<Expr>(std::move(vals)));
                // The types of the keys and values are tied through the variable table, under
                // prefixed names, instead of by entries under k and w. An empty map links nothing
                // and leaves both open.
                const Name kKey = mapPartKeyPrefix + k;
                const Name wKey = mapPartKeyPrefix + w;
                for (const Name& ki : ks.tvars) link(kKey, ki);
                for (const Name& wi : ws.tvars) link(wKey, wi);
                enter(v, Type::Tmap{tv(k), tv(w)});
                return {v, {}, FocusSeen::combine(ks.focus, ws.focus)};
            }
            case Expr::kCond: {
                const auto& c = x.as<Expr::Cond>();
                Name v = draw();
                NodeTyping l = inner(c.then);
                NodeTyping r = inner(c.els);
                Name w = draw();
                enter(l.tvar, tv(w));
                enter(r.tvar, tv(w));
                // The whole conditional takes the type that its two branches share.
                enter(v, tv(w));
                return {v, Names{l.tvar, r.tvar}, FocusSeen::combine(l.focus, r.focus)};
            }
            case Expr::kEsub: {
                const auto& s = x.as<Expr::Esub>();
                // A substitution with list replacements makes the whole node not handled, body
                // included.
                if (!s.sub.lsubs.empty()) return notHandled(x);
                Name v = draw();
                std::vector<Expr> repls;
                repls.reserve(s.sub.vsubs.size());
                for (const auto& [name, r] : s.sub.vsubs) repls.push_back(r);
                ListTyping rs = list(List<Expr>(std::move(repls)));
                // Linking the replaced name to its replacement's variable puts it under the same
                // key as the name's occurrences in the body, which ties their types. An empty
                // substitution links nothing and only sends the body through inner, so a bare
                // variable there is not taken as B.
                for (std::size_t i = 0; i < rs.tvars.size(); ++i) link(s.sub.vsubs[i].first, rs.tvars[i]);
                NodeTyping body = inner(s.e);
                enter(v, tv(body.tvar));
                return {v, body.operands, FocusSeen::combine(rs.focus, body.focus)};
            }
            case Expr::kEfocus: {
                NodeTyping r = inner(x.as<Expr::Efocus>().focus);
                // Two or more records below stop with the message from examine, exactly one with
                // the nesting message. Past both checks the focus is the only one in its subtree.
                if (r.focus.count >= 2) r.focus.examine();
                if (r.focus.count == 1) fatal("bldTT: nested Efocii!");
                // The record travels up through the enclosing nodes until top reads it, while the
                // node itself is typed as its focus.
                r.focus = FocusSeen{1, r.tvar, r.operands};
                return r;
            }
            case Expr::kBuild:
            case Expr::kThe:
            case Expr::kEabs:
            case Expr::kEerror: return notHandled(x);
        }
        fatal("bldTT: no such expression form");
    }

    // Held by reference, so the context must outlive the walk.
    const TypeContext& ctx_;
    // Numbering restarts with each walk, so names from two walks can coincide and must not be
    // mixed.
    UniqueSupply supply_{0};
    EntryAccumulator<Name> vars_;
    EntryAccumulator<Type> types_;
};

}  // namespace

namespace {
List<RootRecord> walkAll(TypingWalk& walk, const List<Expr>& es) {
    std::vector<RootRecord> roots;
    roots.reserve(es.size());
    for (const Expr& e : es) roots.push_back(walk.root(e));
    return List<RootRecord>(std::move(roots));
}
}  // namespace

TypingTables bldTT(const TypeContext& ctx, const List<Expr>& es) {
    TypingWalk walk(ctx);
    // The roots must all be walked before the tables are read, since each table is built from what
    // has been gathered so far.
    List<RootRecord> roots = walkAll(walk, es);
    return TypingTables{std::move(roots), walk.varTable(), walk.typeTable()};
}

// Runs the same walk as bldTT but returns the entries as vectors with ascending keys, without
// building the tables.
types_detail::TypingEntries types_detail::bldTTEntries(const TypeContext& ctx, const List<Expr>& es) {
    TypingWalk walk(ctx);
    List<RootRecord> roots = walkAll(walk, es);
    return TypingEntries{std::move(roots), walk.varEntries(), walk.typeEntries()};
}

}  // namespace pel
