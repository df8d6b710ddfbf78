// Finite models for the proof window's property checks: what a predicate
// means, so that a step that changes the meaning of the goal shows.
//
// A model gives every variable a value of its sort and every predicate
// variable a meaning:
//   - values (Value): integers, the residues modulo a small prime so that
//     the ring and field laws hold and every value is in the domain a
//     quantifier ranges over; booleans are the integers 0 and 1; finite sets
//     of values; sequences of values up to a length (a longer one leaves the
//     model, and the predicate holding it is not evaluated); tuples;
//   - sorts (Universe): a variable's sort is read from its name, a leading
//     "_" (the renamed names of a proof by assumption), digits, dashes and a
//     trailing "m" (the intermediate names "xm", "okm") taken off: "b", "c", "ok", "wait" booleans, "x", "y", "z", "n", "a"
//     integers, "s", "t", "ref" sets, "xs", "ys", "tr", "ell" sequences,
//     "state" the one state; a quantifier ranges over every value of its
//     variables' sorts (the short sequences only);
//   - the stack's constants (StackMeaning::constants): a constant's name
//     where no binder binds it means its definition's value;
//   - the stack's meaning (StackMeaning): the observations whose
//     intermediate state the construct ";" ranges over ("there is an
//     intermediate state"), over which "[[ P ]]" closes too, with every
//     other variable that matters; and the predicate
//     definitions of the stack, which give the named predicates (JAY, II,
//     CSP2, ...) their meaning, read with the theory's names (a binder
//     around a defined name does not reach into its definition); an application of an abstraction, or a
//     predicate substitution, puts a predicate for a predicate variable as
//     the variable stands (PropertyEval.cpp: a predicate over every
//     variable, which the binders and substitutions around the variable
//     reach; its own predicate variables are those of where it was put);
//   - a predicate variable that no definition names (Model): a random
//     relation of some variables (before and after state in the UTP
//     theories) that the goal's side condition allows. A definition wins
//     over a relation of the same name: once a step names a part of the
//     goal, the name means that part.
//
// The logic is partial: division by zero, the head of an empty sequence and
// the like are undefined, and every operator is strict. Read strictly, a
// predicate over an undefined term is undefined (any undefined part makes
// the whole undefined, except DEFD), and two predicates are compared only
// where both are defined. Read two-valued (StackMeaning::
// undefinedObservationsFalse), an observation of an undefined term is
// FALSE, as "D" reads it, so predicates are defined wherever their terms
// can be read: a variable substituted by an undefined term (a witness
// such as 1 / 0) holds no value, and DEFD of it is FALSE. A form
// outside the evaluated fragment (list variables, second-order
// quantifiers, the order relations, whose meaning the wrap-around of the
// integers would change, ...) is "unknown": the comparison is not made and
// the caller counts it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"

namespace pel::property {

// ---- Random source ---------------------------------------------------------------------------

class Rand {
public:
    explicit Rand(std::uint64_t seed) : rng_(seed) {}
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    bool chance(std::size_t inN) { return pick(inN) == 0; }
    template <class T>
    const T& one(const std::vector<T>& xs) {
        return xs[pick(xs.size())];
    }
    std::uint64_t bits() { return rng_(); }

private:
    std::mt19937_64 rng_;
};

// ---- Values and sorts ----------------------------------------------------------------------

struct Value {
    // Undefined: what a variable holds where an undefined term was put for
    // it (read two-valued only); every operator on it is undefined.
    enum class Kind : std::uint8_t { Int, Set, Seq, Tuple, Undefined };
    Kind kind = Kind::Int;
    std::int64_t n = 0;                               // Int
    std::shared_ptr<const std::vector<Value>> items;  // Set (sorted, no duplicates), Seq, Tuple
    const std::vector<Value>& xs() const;
};
bool operator==(const Value& a, const Value& b);
bool operator<(const Value& a, const Value& b);
Value intValue(std::int64_t n);
Value setValue(std::vector<Value> xs);  // sorts and removes duplicates
Value seqValue(std::vector<Value> xs);
Value tupleValue(std::vector<Value> xs);
Value undefinedTermValue();
std::string valueText(const Value& v);

enum class Sort : std::uint8_t { Bool, Int, Set, Seq, Unit, None };

// The values of each sort and the sort of each variable name.
struct Universe {
    std::int64_t modulus = 2;      // integers are 0 .. modulus-1, modulus a prime
    std::size_t domainLength = 2;  // the longest sequence a quantifier ranges over
    std::size_t maxLength = 4;     // the longest sequence value in the model
    bool allBoolean = false;       // every name a boolean (the Logic check)
    std::vector<Value> bools, ints, sets, seqs, units;

    Sort sortOf(const Name& n) const;
    const std::vector<Value>& domain(Sort s) const;  // empty for None
};
// Integers modulo `modulus`, sets of integers, sequences of integers up to
// domainLength for the quantifiers (and the values of variables), up to
// maxLength for the values of terms; with allBoolean every name ranges over
// {0, 1}. Sequences are the one infinite sort: a sequence longer than
// domainLength made where a quantifier ranges over sequences leaves the
// model (that quantifier would miss it).
Universe makeUniverse(std::int64_t modulus, std::size_t domainLength, std::size_t maxLength,
                      bool allBoolean = false);

// What the constructs of a stack mean.
struct StackMeaning {
    Universe universe;
    std::vector<Name> alphabet;  // undashed observations of ";" (none: ";" is not evaluated)
    // Predicates two-valued: an observation of an undefined term is FALSE,
    // a substitution of one leaves its variable undefined (off: strict, the
    // predicate undefined), and a law step at an expression focus must not
    // make an undefined term defined either.
    bool undefinedObservationsFalse = false;
    // The constants of the stack, each with its definition: a variable of
    // the name that no binder binds is the constant (the definition's value,
    // read where it was defined, over no variable), and no assignment gives
    // it a value; a binder of the name binds a variable as any other.
    std::vector<std::pair<Name, Expr>> constants{};
};

// ---- Models ----------------------------------------------------------------------------------

// A predicate variable as a random relation of the values of deps.
struct Relation {
    std::vector<Name> deps;
    std::uint64_t seed = 0;
};

// Whether the relation holds of the values of its dependencies, in order.
bool holds(const Relation& rel, const std::vector<const Value*>& values);

struct Model {
    std::map<Name, Relation> relations;
};

// The names a relation of the goal may depend on under its side condition:
// those of `candidates` that the condition allows (not-free-in removes
// names, covering and are-the-free-of keep only theirs, is-a-condition
// removes the dashed ones).
std::vector<Name> allowedNames(const SideCond& sc, const Name& relation, const std::vector<Name>& candidates);

// A model of the relations, each depending on up to maxDeps random allowed
// names.
Model randomModel(Rand& r, const std::vector<Name>& relations, const std::vector<Name>& candidates,
                  const SideCond& sc, std::size_t maxDeps);

// ---- Evaluation ----------------------------------------------------------------------------

enum class Truth : std::uint8_t { False, True, Undefined, Unknown };
inline bool defined(Truth t) { return t == Truth::False || t == Truth::True; }

using Env = std::vector<std::pair<Name, Value>>;

// The meaning of p in the model, the definitions (top theory first) and the
// values of its free variables.
Truth evaluate(const StackMeaning& m, const List<Trie<Pred>>& defs, const Model& model, const Env& env,
               const Pred& p);

// The value of an expression: status True with its value, or Undefined or
// Unknown.
struct TermValue {
    Truth status = Truth::Unknown;
    Value v;
};
TermValue evaluateTerm(const StackMeaning& m, const List<Trie<Pred>>& defs, const Model& model, const Env& env,
                       const Expr& e);

// The names whose values an evaluation of the predicates may read: their
// free variables, those their relations depend on and their definitions'
// free variables, and the observations when a construct or a closure
// reaches them.
std::vector<Name> namesToAssign(const StackMeaning& m, const List<Trie<Pred>>& defs, const Model& model,
                                const std::vector<Pred>& ps);

// ---- Comparing ---------------------------------------------------------------------------------

enum class Verdict : std::uint8_t {
    Same,       // equal wherever both are defined, and defined somewhere
    Differ,     // a model and values in which both are defined and differ
    Undefined,  // never both defined
    Unknown     // outside the evaluated fragment
};

struct Counterexample {
    Model model;
    Env env;
};

struct Comparison {
    Verdict verdict = Verdict::Unknown;
    Counterexample counter;
};

// The predicates with the definitions each is read with (a step that names
// a predicate adds a definition).
struct Meant {
    Pred p;
    List<Trie<Pred>> defs;
};

// Every assignment of the names that matter when there are at most
// `exhaustive` of them, else `samples` random ones, in every model.
Comparison compare(Rand& r, const StackMeaning& m, const std::vector<Model>& models, const Meant& a, const Meant& b,
                   std::size_t exhaustive = 512, std::size_t samples = 96);

// A law step at an expression focus replaces a term: the replacement must
// have the term's value wherever the term has one. Differ where the term
// is defined and the replacement is not, or has another value (a term
// made undefined could then be equated with another: "ix (5 : [],0 + 1)"
// and "ix (7 : [],0 + 1)" both with "ix ([],0)"); read two-valued, also
// where the term is undefined and the replacement defined ("(1 / x) * 0"
// with "0"); Same otherwise.
Comparison compareTerms(Rand& r, const StackMeaning& m, const std::vector<Model>& models, const Expr& a,
                        const List<Trie<Pred>>& defsA, const Expr& b, const List<Trie<Pred>>& defsB,
                        std::size_t exhaustive = 512, std::size_t samples = 96);

std::string describe(const Counterexample& c);

}  // namespace pel::property
