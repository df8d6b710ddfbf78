// Goals for the property check of the mathematics and UTP theories, as the
// texts a user would type. Most are equivalences of two random terms that
// mean the same (one side spelt with the other forms the laws relate:
// "x + 0" for "x", "x in {y}" for "x = y", "(P ; Q) ; R" for "P ; (Q ; R)",
// ...), so that proofs can complete; some have an unrelated right side, so
// that a false goal that completes shows. Each family also has the fixed
// shapes in which a step is known to have gone wrong before (directed
// goals), tried first, each written "keys|goal" with the focus keys that
// reach the part where it went wrong.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/gui/PropertyModel.h"
#include "theories/Theories.h"

namespace pel::property {

// The mathematics theories, level 0 to 3: Equality, Arithmetic, Sets, Lists.
// With `undefinedTerms`, some atoms hold terms that may be undefined (a
// partial operator at its boundary, "1 / x", "hd []") where a law drops an
// operand, "=-refl" equates it with itself or DEFD observes it, and some
// say a variable is undefined (true of no value, of an undefined witness).
class MathGoals {
public:
    MathGoals(Rand& r, int level, bool undefinedTerms = false)
        : r_(r), level_(level), undefinedTerms_(undefinedTerms) {}
    std::string goal();
    std::vector<std::string> directed() const;
    // With `undefinedTerms`, "keys|goal" with the keys to the part where an
    // application reads a variable as a term that may be undefined: the
    // body of an abstraction applied to one, the argument of an
    // abstraction that substitutes one into it. Empty otherwise:
    //     111|((!\ y @ y * 0 = 0) (1 / x)) == DEFD(1 / x)
    std::string applicationGoal();
    // With `undefinedTerms`, one "keys|goal" for each shape of a
    // substitution of a term that may be undefined, the keys into its body
    // (a predicate substitution's, or over Lists an observation's
    // expression substitution whose body a law brings the replaced variable
    // into: "DEF-tl" right to left puts tl (x : xs) for xs) or into a part
    // of its replacement. Empty otherwise:
    //     11|(len ys = 0)[ tl zs//xs ]
    std::vector<std::string> substitutionGoals();

private:
    using Pair = std::pair<std::string, std::string>;
    Pair integer(int d);
    Pair set(int d);
    Pair sequence(int d);
    Pair pred(int d);
    Pair atom();
    Pair undefinable();
    std::string partialTerm();
    std::string intVar();
    Pair same(const std::string& t) { return {t, t}; }

    Rand& r_;
    int level_;
    bool undefinedTerms_;
};

// The relational theories: "UTP", "XYZDesign", "R" and the reactive algebra.
class RelationGoals {
public:
    enum class Family { Utp, Design, Reactive, Algebra };
    RelationGoals(Rand& r, Family f) : r_(r), f_(f) {}
    std::string goal();
    std::vector<std::string> directed() const;
    // "keys|goal" with the keys to the part where a step must keep a bound
    // name apart: an abstraction or a second-order binder over a name the
    // theories define (II, R2, GROW, ...) or leave open (R), reached inside;
    // a closure "[[ ]]" over a variable that is not an observation, under a
    // substitution, an abstraction or a renaming. Empty for a family
    // without such names.
    std::string binderGoal();

private:
    using Pair = std::pair<std::string, std::string>;
    Pair pred(int d);
    Pair atom();
    std::string condition();

    Rand& r_;
    Family f_;
};

// The pairs (n, m) of the stack's predicate definitions where the
// definition of m names n (another defined name, or one the definitions
// leave open): II's names DIV, PHI's names R.
std::vector<std::pair<Name, Name>> namesDefinitionsUse(const TheoryStack& s);

// "keys|goal" for one such pair, true when a definition's names mean the
// theory's (read lexically): n bound by an abstraction, or substituted by a
// predicate substitution, over m, which only its definition makes use n;
// the keys reach the binder's body, where "a", "r", "R", "X" and the fold
// must not let the binder capture the definition's n:
//     111|((!! DIV @ II)(TRUE)) == II
std::string definitionBinderGoal(Rand& r, const std::vector<std::pair<Name, Name>>& uses);

// One "keys|goal" for each of `each` random pairs (n, m) of each kind
// below, where the definition of m names n and a binder of n stands
// around a use of m, the keys reaching that use: there "a", "R", "r", the
// fold and "d" must not let the binder capture m's n:
//   - m applied, its definition an abstraction (R1 ^= !! P @ P /\ GROW):
//         111|((!! GROW @ R1(GROW))(TRUE)) == R1(GROW)
//   - m named:  111|((!! STET @ JAY)(ok)) == JAY
//   - m's definition written out, which only m's n folds back into m:
//         111|((!! GROW @ ~ok /\ GROW)(FALSE)) == DIV
std::vector<std::string> definitionUseGoals(Rand& r, const TheoryStack& s, std::size_t each);

// "keys|goal" applying an abstraction to an argument that names a variable
// v which the body binds, or substitutes for, around the abstraction's
// variable: an expression abstraction over v applied inside the body, a
// quantifier over v (under a substitution for v at times), a comprehension
// over v (with `sets`), or an inner application whose body binds v. True
// when the argument is a predicate over every variable, as the abstraction's
// variable is: whatever reaches the variable there reaches the argument.
// The keys reach the outer application or the inner part, so that either
// order of the steps is taken. vars: three or more names of one sort.
//     1|((!! P @ (!\ y @ P)(z))(y = x)) == (z = x)
std::string argumentBinderGoal(Rand& r, const std::vector<std::string>& vars, bool sets);

}  // namespace pel::property
