// Type inference and the type-lenient equalities.
//
// Inference (itypes, itype) gives every expression node a fresh type variable
// ("t0", "t1", ... drawn from a UniqueSupply that starts at 0 for each call),
// records what each node's form demands in two tables (bldTT), closes those
// equations into classes of equal types (detEquivLists), rejects a type
// variable that would have to contain itself (the loop check), unifies the
// types of each class (buildEqvTables, mergeTypes), substitutes the bound
// types into one another (transClose) and reads off every expression's type
// (vvlookup). Type errors never stop anything: they are Terror types inside
// the result, listed by errsInType.
//
// addUType infers the types of the expressions inside a predicate and writes
// them into the annotations of its Obs, Defd and TypeOf nodes.
//
// Two structural equalities are lenient about types: the type-lenient family
// (tlequiv, ptlequiv, ...) takes Tarb, any Tvar and any Terror as equal to
// every type; the type-indifferent family (ptifequiv, ...) also ignores the
// annotations that inference writes.
//
// Everything here is pure. Tables are immutable values; the internal work of
// one inference call uses mutable scratch structures that never escape.
//
// Defined in engine/TypesEquiv.cpp, engine/TypesPred.cpp,
// engine/TypesTables.cpp and engine/TypesUnify.cpp.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "core/Utilities.h"

namespace pel {

// ---- Contexts and results ----------------------------------------------------------

// Declared types, one table per theory of a stack, top theory first; the
// first table that holds a name gives its type.
using TypeContext = List<Trie<Type>>;

// The inferred type of one expression and the types of its operands: the left
// and right operands of Bin, Equal and Cond, the argument of App, the body's
// operands for Setc and Esub, none otherwise.
struct ExprTyping {
    Type type;
    List<Type> operands;
    friend bool operator==(const ExprTyping&, const ExprTyping&) = default;
};

// One typing per expression, in the order of the expressions.
List<ExprTyping> itypes(const TypeContext& ctx, const List<Expr>& es);
ExprTyping itype(const TypeContext& ctx, const Expr& e);

// The messages of the Terror nodes of t, left to right; the type inside an
// error is not searched.
List<std::string> errsInType(const Type& t);

// The message of the error that the top-level check leaves around a type
// that is not boolean.
inline const std::string topNotBool = "Top-level not B : ";

// The top-level check: B with no operands is B, with one operand that
// operand's type, with more the product of them; B -> B stays; anything else
// is wrapped as Terror(topNotBool, t).
Type topType(const Type& t, const List<Type>& operands);
// topType of the typing, except that a focused sub-expression (an Efocus with
// ancestors) keeps its type unchecked.
Type eutype(const Expr& e, const ExprTyping& typing);

// The error that reports type variable v occurring in t:
// Terror("Tvar loop for '" v "' in ", t).
Type tvarLoopError(const Name& v, const Type& t);

// The order of Type (the same answer as <=>) as -1, 0 or 1.
inline int typeOrder(const Type& a, const Type& b) { return detail::cmpHandle(a, b, 0); }
struct TypeLess {
    bool operator()(const Type& a, const Type& b) const { return typeOrder(a, b) < 0; }
};

// ---- Entry tables -------------------------------------------------------------------
// A table whose every entry is a non-empty sorted set (ascending by the
// element type's <, no two elements ==). Entries only grow.

template <class T>
using EntryTable = Trie<List<T>>;
// Type variable -> the types it must equal.
using TypeTable = EntryTable<Type>;
using TypeEntry = List<Type>;
// Variable name -> the type variables that stand for it.
using VarTvarTable = EntryTable<Name>;

// The combiner with which insTentry adds one element to an existing entry:
// the single element of nw inserted into old. A nw that does not hold exactly
// one element is a programming error (fatal stop).
template <class T>
List<T> mrgTentry(const List<T>& old, const List<T>& nw) {
    if (nw.size() != 1) fatal("mrgTentry: unhandled case (new entry of " + std::to_string(nw.size()) + " elements)");
    return insnorm(nw.front(), old);
}

template <class T>
EntryTable<T> insTentry(const std::string& key, const T& x, const EntryTable<T>& table) {
    return tenter([](const List<T>& old, const List<T>& nw) { return mrgTentry(old, nw); }, key, List<T>{x}, table);
}

// Every element of xs added to the key's entry; an empty xs leaves the table
// as it is (no entry is created).
template <class T>
EntryTable<T> insTeList(const std::string& key, const List<T>& xs, const EntryTable<T>& table) {
    EntryTable<T> r = table;
    for (std::size_t i = xs.size(); i-- > 0;) r = insTentry(key, xs[i], r);
    return r;
}

// The i-th element added under the i-th key, up to the end of the shorter
// list.
template <class T>
EntryTable<T> insTEntries(const Names& keys, const List<T>& xs, const EntryTable<T>& table) {
    EntryTable<T> r = table;
    const std::size_t n = std::min(keys.size(), xs.size());
    for (std::size_t i = 0; i < n; ++i) r = insTentry(keys[i], xs[i], r);
    return r;
}

// ---- Fresh type variables -------------------------------------------------------------

// "t" followed by the decimal digits of n.
Name mkTvarName(std::int32_t n);
// Draws the next counter value n and yields mkTvarName(n).
Name newtvar(UniqueSupply& supply);

// Type-variable name of a declared type -> its fresh replacement.
using TvarRenaming = Trie<Name>;

// Draws one fresh name for every type-variable name of t (outside Terror)
// that the renaming lacks, depth first, left to right.
TvarRenaming genFreshTypeVars(const Type& t, const TvarRenaming& renaming, UniqueSupply& supply);
TvarRenaming seqgenFreshTypeVars(const List<Type>& ts, const TvarRenaming& renaming, UniqueSupply& supply);
// t with every type variable renamed at once; a name missing from the
// renaming is a programming error (fatal stop).
Type buildFreshType(const TvarRenaming& renaming, const Type& t);
// t with consistently fresh type variables, one draw per distinct name.
Type freshType(const Type& t, UniqueSupply& supply);

// An equivalence list holds types that must all be equal, ascending in the
// order of Type, without duplicates.
using EquivList = List<Type>;

// ---- Typing rules ----------------------------------------------------------------------

// The type variable of one input expression and those of its operands.
struct RootRecord {
    Name tvar;
    Names operands;
    friend bool operator==(const RootRecord&, const RootRecord&) = default;
};

struct TypingTables {
    List<RootRecord> roots;  // one per input expression, in input order
    VarTvarTable vars;
    TypeTable types;
};

// Variable-table keys of the type variables made for the keys and values of
// a map start with this text, which no variable name contains, so that
// they never share an entry with a variable that happens to be named like a
// type variable.
inline const std::string mapPartKeyPrefix = "\x01" "map:";

// Gives every expression node a fresh type variable (counter from 0) and
// enters what each form demands into the variable and type tables.
TypingTables bldTT(const TypeContext& ctx, const List<Expr>& es);

namespace types_detail {
// The tables of bldTT as plain entries, keys ascending in text order, for
// the inference pipeline, which only reads them once in key order.
using VarEntries = std::vector<std::pair<Name, Names>>;
using TypeEntries = std::vector<std::pair<Name, List<Type>>>;
struct TypingEntries {
    List<RootRecord> roots;
    VarEntries vars;
    TypeEntries types;
};
TypingEntries bldTTEntries(const TypeContext& ctx, const List<Expr>& es);
// detEquivLists over such entries.
List<EquivList> equivClasses(const VarEntries& vars, const TypeEntries& types);
// The root of i in a union-find forest (parent[r] == r at a root), halving
// the path on the way.
int unionFindRoot(std::vector<int>& parent, int i);
}  // namespace types_detail
// The declared type of name with fresh type variables; absent (and nothing
// drawn) when no table of the context declares it.
std::optional<Type> flookup(const TypeContext& ctx, const Name& name, UniqueSupply& supply);

// ---- Equivalence lists ----------------------------------------------------------------------

// The classes of equal types: sorted, pairwise disjoint, ascending.
List<EquivList> detEquivLists(const VarTvarTable& vars, const TypeTable& types);
// One list per entry, in key order.
List<EquivList> vt2tlist(const VarTvarTable& vars);
List<EquivList> tt2tlist(const TypeTable& types);
// The list itself, then the lists induced by matching neighbouring structured
// members.
List<EquivList> eqvInduce(const EquivList& l);

// Fuses two sorted sets when they share a member: (union, empty); otherwise
// both come back unchanged. An empty ys counts as fused.
template <class T>
std::pair<List<T>, List<T>> fuseEqvListPair(const List<T>& xs, const List<T>& ys) {
    std::size_t i = 0, j = 0;
    while (i < xs.size() && j < ys.size()) {
        if (xs[i] < ys[j]) ++i;
        else if (ys[j] < xs[i]) ++j;
        else return {mrgnorm(xs, ys), List<T>()};
    }
    if (ys.empty()) return {xs, List<T>()};
    return {xs, ys};
}

// One sweeping pass of fusion (see fuseEqvLists).
template <class T>
List<List<T>> fuseEqvPass(const List<List<T>>& lists) {
    if (lists.empty()) return {};
    std::vector<List<T>> output;  // latest first
    std::vector<List<T>> aside;   // latest first
    List<T> current = lists[0];
    std::vector<List<T>> pending(lists.begin() + 1, lists.end());
    std::size_t next = 0;
    for (;;) {
        if (next < pending.size()) {
            const List<T>& d = pending[next++];
            auto [fused, rest] = fuseEqvListPair(current, d);
            if (rest.empty()) current = fused;
            else aside.insert(aside.begin(), d);
            continue;
        }
        std::vector<List<T>> result;
        if (aside.empty()) {
            result.push_back(current);
        } else if (aside.size() == 1) {
            result.push_back(aside.front());
            result.push_back(current);
        } else {
            output.insert(output.begin(), current);
            current = aside.front();  // the one set aside last
            pending.assign(aside.begin() + 1, aside.end());
            next = 0;
            aside.clear();
            continue;
        }
        result.insert(result.end(), output.begin(), output.end());
        return List<List<T>>(std::move(result));
    }
}

// Repeats passes until one fuses nothing; the result has no two lists with a
// common member. Comparing each pair of lists, this is quadratic in their
// number: detEquivLists reaches the same classes by a union-find instead.
template <class T>
List<List<T>> fuseEqvLists(const List<List<T>>& lists) {
    std::size_t n = lists.size();
    List<List<T>> cur = lists;
    for (;;) {
        List<List<T>> next = fuseEqvPass(cur);
        if (next.size() == n) return next;
        n = next.size();
        cur = next;
    }
}

// ---- Unification and the loop check ------------------------------------------------------

// A type variable must equal a type / two type variables must be equal (the
// first name the smaller text).
using TypeBinding = std::pair<Name, Type>;
using VarEquiv = std::pair<Name, Name>;

struct MergeResult {
    Type merged;
    List<TypeBinding> binds;
    List<VarEquiv> eqvs;
    friend bool operator==(const MergeResult&, const MergeResult&) = default;
};
struct ListMergeResult {
    List<Type> merged;
    List<TypeBinding> binds;
    List<VarEquiv> eqvs;
    friend bool operator==(const ListMergeResult&, const ListMergeResult&) = default;
};

// Unifies two types; never fails: a disagreement becomes a Terror in the
// merged type ("<a> cannot equal <b>", the smaller type first). The result
// does not depend on the order of the arguments.
MergeResult mergeTypes(const Type& t1, const Type& t2);
// Pairwise unification of two type lists; a length mismatch gives a single
// error "<label> length mismatch <merged> | <rest>" and no bindings.
ListMergeResult mergeTypeLists(const std::string& label, const List<Type>& xs, const List<Type>& ys);
// Unification of the variant lists of two free types named n.
MergeResult mergeVariants(const Name& n, const List<Variant>& vs, const List<Variant>& ws);

// The type-variable names of t, left to right, once per occurrence (none
// inside Terror).
Names typeVarsOf(const Type& t);

// A type variable (always a Tvar) and a type in which it occurs.
struct TypeLoop {
    Type var;
    Type in;
    friend bool operator==(const TypeLoop&, const TypeLoop&) = default;
};
List<TypeLoop> findTVarLoop(const Name& v, const Type& t);
// Every Tvar member against every later member of the same list.
List<TypeLoop> findTypeLoop(const List<Type>& ts);
List<TypeLoop> findTypeLoops(const List<List<Type>>& tss);

// ---- Representative and binding tables -------------------------------------------------------

// Type variable -> representative of its class (representatives are never
// keys) and representative -> type bound to its class.
using RepTable = Trie<Name>;
using BindTable = Trie<Type>;

// The tables of one run of buildEqvTables, kept in a union-find so that each
// union and each representative lookup takes near-constant time. The step
// operations return the bindings and equivalences that their unifications
// imply, for the caller's work lists.
class EqvTables {
public:
    struct Implied {
        List<TypeBinding> binds;
        List<VarEquiv> eqvs;
    };

    // The representative of a name (the name itself when it has none).
    Name rep(const Name& v) const;
    // True when v has been displaced by another representative.
    bool hasRep(const Name& v) const;
    // The bound type of a name, Tarb when it has none.
    Type vlkp(const Name& v) const;
    // The bound type of a name, or null.
    const Type* bound(const Name& v) const;

    Implied addTBind(const TypeBinding& b);
    Implied vtypUpdate(const Name& r, const Type& t);
    Implied addTVEqv(const VarEquiv& e);
    // a stays, b is displaced: b's class joins a's and the bound types merge.
    Implied tvDisplace(const Name& a, const Name& b);

    // The tables as values, shaped as the same history of entries would
    // shape them.
    RepTable repTable() const;
    BindTable bindTable() const;

    // (representative, bound type) of every class with a type, in the order
    // of their first binding.
    std::vector<std::pair<Name, Type>> bindings() const;

private:
    int idOf(const Name& v);
    int findRoot(int i) const;
    const int* idFind(const Name& v) const;

    std::unordered_map<Name, int> ids_;
    std::vector<Name> names_;                // by id
    mutable std::vector<int> parent_;        // union-find forest, by id
    std::vector<std::uint8_t> rank_;         // by root
    std::vector<int> label_;                 // by root: id of the class's representative
    std::vector<std::optional<Type>> bind_;  // by representative id
    std::vector<bool> everBound_;            // by id
    std::vector<int> displaced_;             // displaced names, in displacing order
    std::vector<int> bindOrder_;             // names in the order of their first binding
};

// The work-list loop: all pending type bindings before any equivalence, the
// implications of a step before older work.
std::pair<RepTable, BindTable> buildEqvTables(const List<TypeBinding>& binds, const List<VarEquiv>& eqvs);

// Substitutes bound types into bound types until nothing changes. The table
// must hold no cycle (a bound variable reaching itself through bound types);
// variables on a cycle are left in place rather than expanded forever.
BindTable transClose(const BindTable& binds);

// ---- Small maps and lookups -----------------------------------------------------------

// One step of substitution: every bound type variable of t replaced by its
// bound type (not walked again); Terror is not entered.
Type typeMap(const BindTable& binds, const Type& t);
// Every type variable of t renamed to its representative.
Type typeVarMap(const RepTable& reps, const Type& t);
// The bound type, Tarb when absent.
Type vlkp(const BindTable& binds, const Name& v);
// The final type of a type variable: its own binding, else its
// representative's binding, else Tvar of the representative (or of itself).
Type vvlookup(const std::pair<RepTable, BindTable>& tables, const Name& v);

// Splits one equivalence list headed by Tvar v: each further Tvar w gives the
// equivalence (v, w), any other member y the binding (v, y); new pairs go in
// front. A list not headed by a Tvar adds nothing.
std::pair<List<TypeBinding>, List<VarEquiv>> splitDetList(const List<TypeBinding>& binds,
                                                          const List<VarEquiv>& eqvs, const EquivList& l);
std::pair<List<TypeBinding>, List<VarEquiv>> splitDetLists(const List<EquivList>& lists);

// ---- Writing inferred types into predicates ----------------------------------------------------

// Infers the types of the expressions of p (bound variables renamed apart)
// and writes them into the annotations of its Obs, Defd and TypeOf nodes; a
// focus stays where it was.
Pred addUType(const TypeContext& ctx, const Pred& p);
// Walks p in the order of its expressions, taking one type per expression;
// returns the rebuilt predicate and the types it did not take.
std::pair<Pred, List<Type>> obsTypeReplace(const List<Type>& types, const Pred& p);
std::pair<List<Pred>, List<Type>> obsReplaces(const List<Type>& types, const List<Pred>& ps);
std::pair<List<LElem>, List<Type>> obsLListReplace(const List<Type>& types, const List<LElem>& elems);
// The inner type of a top-level error; any other type unchanged.
Type boolNotRequired(const Type& t);

// ---- The types of named variables --------------------------------------------------------

// t with every non-empty sequence type read as the sequence type of the same
// elements (a non-empty sequence is a sequence): the values a variable of
// type t ranges over lie among those of carrierType(t).
Type carrierType(const Type& t);

// The type of each of the names, in order, as the predicates ps and the
// expressions es fix it in the context ctx. Variables are read by name (no
// renaming apart: a bound and a free variable of one name, or two bound
// ones, are one variable, and one given two types gets an error type).
// Beyond what itypes reads, a name a substitution replaces (in a
// predicate or an expression) has the type of its replacement, and the
// expression of a type assertion has the carrierType of the asserted
// type; a bare variable observed as a predicate is boolean. A name that
// nothing types is a type variable.
//
//     ps [~(ell|:t+:|)], names [ell]          gives [t*] (a sequence type)
//     ps [(P)[ 0//x ]], names [x]             gives [Z]
//     ps [x = y], names [x]                   gives a type variable
List<Type> namedVariableTypes(const TypeContext& ctx, const List<Pred>& ps, const List<Expr>& es,
                              const Names& names);

// The variables whose type a term's own parts fix: each name p writes as a
// variable (bound, free or substituted) whose namedVariableTypes with no
// declared types (numbers, truth values, sets, sequences and type
// assertions, carried through equations and substitutions) is not a type
// variable, the arbitrary type or an error. Sorted by name. Of a law, the
// types it fixes wherever it is used.
//
//     (P[ 0//x ]) /\ ... => (forall x @ P)        gives x : Z
//     (forall x;xs | x = e @ A) == ...            gives nothing
List<std::pair<Name, Type>> fixedVariableTypes(const Pred& p);

// ---- Type-lenient equality ----------------------------------------------------------------------
// Structural equality in which Tarb, any Tvar and any Terror equal every
// type. Tseqp and Tpfun compare strictly. Pset, Psetc, Pforall, Pexists,
// Perror, Pfocus, Eerror and Efocus never compare equal, not even to
// themselves. Two language-construct elements of different kinds are
// unequal.

bool tlequiv(const Type& a, const Type& b);
bool tslequiv(const List<Type>& as, const List<Type>& bs);
bool cslequiv(const List<Variant>& vs, const List<Variant>& ws);
bool estlequiv(const ESubst& a, const ESubst& b);
bool pstlequiv(const PSubst& a, const PSubst& b);
bool etlequiv(const Expr& a, const Expr& b);
bool ltlequiv(const LElem& a, const LElem& b);
bool ptlequiv(const Pred& a, const Pred& b);

// ---- Type-indifferent equality ------------------------------------------------------------------
// As the type-lenient family, but the annotations of Obs, Defd and TypeOf
// are not looked at (other types still compare by tlequiv).

bool ptifequiv(const Pred& a, const Pred& b);
bool etifequiv(const Expr& a, const Expr& b);
bool pstifequiv(const PSubst& a, const PSubst& b);
bool estifequiv(const ESubst& a, const ESubst& b);
bool ltifequiv(const LElem& a, const LElem& b);

}  // namespace pel
