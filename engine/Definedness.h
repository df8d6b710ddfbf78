// Where a law step could change whether a term is defined.
//
// The logic is partial: "/", "div", "mod", "hd", "tl", "frnt", "lst", "ix"
// and "--" are undefined outside their domains (the domain-of-definition
// laws "DOD-/", "DOD-hd", ... state them), every operator is strict, and an
// observation of an undefined term is FALSE (what "D" takes as its rule: an
// observation is itself conjoined with the definedness of its term). So
// "=-refl" holds of a defined term only, and a law that drops an operand
// ("mul-r-zero": e1 * 0 = 0) or writes one on one side only turns an
// undefined term into a defined one. A law's meta-variables, like a goal's,
// stand for defined terms; bound to a term that may be undefined, an
// instance of the law keeps its meaning only where that meta-variable's
// undefinedness reads the same on both sides.
//
// lawDefinedness finds, for each use of a law, the meta-variables whose
// terms must be defined: those for which the law, read with every atom over
// the meta-variable FALSE (its term undefined), is no longer TRUE (All), or
// whose sides then differ (equivalences; implications as All, since using
// one adds its other side), or, for an expression equation rewriting a
// term, that are not strict operands of both sides. A meta-variable in a
// place whose undefinedness this reading does not follow (under a set
// comprehension, an abstraction, a substitution's replacement, a
// construct, a closure) is taken to need a defined term.
//
//     "=-refl" (e1 = e1):             whole [e1], sides [e1]
//     "mul-r-zero" (e1 * 0 = 0):      whole [e1], sides [e1]
//     "plus-comm" (e1 + e2 = e2 + e1): whole [e1, e2], sides []
//     "DOD-/":                        whole [], sides []
//     "DEF-ne" (e1 /= e2 == ~(e1 = e2)): whole [e1, e2], sides [e1, e2]
#pragma once

#include "core/Datatypes.h"
#include "engine/Match.h"
#include "engine/MatchTypes.h"
#include "engine/PartialNames.h"

namespace pel {

// Whether e may be undefined: it applies a partial operator or a partial
// function of `partial`, holds a definite description or an error, or
// names a value of `partial` (a constant or expression whose definition
// may be undefined). Every other variable and meta-variable stands for a
// defined value. A name of `partial` counts wherever it stands, a binder
// of it around or inside e or not: the reading errs towards undefined.
bool mayBeUndefined(const Expr& e, const PartialNames& partial = {});

// The partial names of a stack's tables (top first, the first table
// holding a name wins): the constants and expressions whose definitions
// may be undefined, read with the names found so far (k ^= m + 1 with
// m ^= 1 / 0), and the variables of types "-~>" and "-+>", written so or
// through the type names of `typedefs` (PF ^= Z -~> Z), with the constants
// and expressions defined by a map written out or by such a function's
// name (f ^= {1 |-> 2}, g ^= h with h : Z -~> Z).
PartialNames partialNames(const List<Trie<Expr>>& consts, const List<Trie<Expr>>& exprs,
                          const List<Trie<Type>>& types, const List<Trie<Type>>& typedefs = {});

// The meta-variables of a law whose terms must be defined, by use: `whole`
// for All, `sides` for every other use. Sorted.
// `wholeOwn` and `sidesOwn`: whether those uses keep their meaning where
// the law's own partial terms are undefined with its meta-variables
// defined (each set of them read so in turn; an expression equation's
// sides are alike defined or not): "last-alt-def" (lst e1 = hd (e1 --
// frnt e1)) is FALSE at e1 = [], so its use whole is not sound, while
// "DOD-/" keeps both.
struct LawDefinedness {
    Names whole;
    Names sides;
    bool wholeOwn = true;
    bool sidesOwn = true;
    friend bool operator==(const LawDefinedness&, const LawDefinedness&) = default;
};
LawDefinedness lawDefinedness(const Pred& law);

// Whether use mt of the law with these demands may apply with binding b: it
// keeps its meaning where the law's own terms are undefined (its
// applications of the stack's partial functions among them), and b binds
// none of the names it needs defined to a term that may be undefined.
bool definednessAllows(const LawDefinedness& d, const Pred& law, MatchType mt, const Binding& b,
                       const PartialNames& partial = {});

// Whether b binds none of names to a term that may be undefined (a name b
// leaves unbound stands for itself, a variable).
bool bindsDefinedTerms(const Binding& b, const Names& names, const PartialNames& partial = {});

// definednessAllows for the law's own demands: what finding asks of each
// match, asked again of a completed one (its answers supplied) before it
// is applied.
bool keepsDefinedness(const Pred& law, MatchType mt, const Binding& b, const PartialNames& partial = {});

// The predicate names a law applies (P in P(A)), sorted, each once: bound
// to a function that hides its argument (engine/ApplicationParts.h), such
// a meta-variable puts the law's argument where its variables may stand for
// undefined terms, which the law does not read so.
Names appliedPredicateNames(const Pred& law);

// The names of a witness w whose terms may be undefined, in w's order. A
// quantified variable ranges over values: a witness must be defined.
Names undefinedWitnesses(const ESubst& w, const PartialNames& partial = {});

}  // namespace pel
