// The parts of an application that are read with variables standing for
// terms that may be undefined, which the focus, simplify and tidy leave as
// they are (as they leave the body of a substitution whose replacement may
// be undefined).
//
// An application puts its argument in for the abstraction's variable:
//
//   - (!\ v @ B)(e) means B with v standing for e. Where e may be undefined
//     (mayBeUndefined, engine/Definedness.h), so may v in B, and a step
//     there that reads v as defined (DEFD(v) TRUE, v = v by "=-refl",
//     v * 0 = 0 by "mul-r-zero", v a defined witness) changes what the
//     goal means: the function part is hidden.
//   - (!! P @ B)(A) means B with P standing for A. Where B places P so that
//     its variables may stand for undefined terms, the argument is hidden:
//     P under a substitution whose replacement may be undefined
//     (P[1 / x // y]), P applied to an expression that may be undefined
//     (P(1 / x = 1): P may be an abstraction of an expression), P under
//     the body of an expression abstraction applied to one, or not applied
//     where it stands (it may be applied to anything), or P in the hidden
//     argument of another application (R3(R2(R1(P)))).
//
// A predicate name applied stands for what it names: where an abstraction
// of the goal binds it and is applied, its argument; where a binder binds
// it otherwise, anything (the argument is hidden); where nothing binds it,
// its definition, read lexically (its names the theory's); where nothing
// defines it either, an open transformer of its argument's truth, which
// hides nothing. So R2, defined as
//
//     !! P @ exists tr0 @ P[tr0, tr0 ++ (tr' -- tr) // tr, tr']
//
// hides its argument ("--" is partial: where tr is no prefix of tr', tr'
// stands for an undefined term there), and so does RR, which puts its
// argument into R2's; R1 and R3 hide nothing. What a definition hides is
// found once per definition node for as long as the reading lives.
//
//     ApplicationParts parts(envPreds(stack), partial);  // stackApplicationParts
//     parts.hidden(app, 2, focus.path);          // whether "2" may go in
//     OpenParts open = parts.openParts(focused, focus.path);
//     open.argOpen(app);                         // whether simplify goes in
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Datatypes.h"
#include "core/Tables.h"
#include "engine/PartialNames.h"

namespace pel {

class ApplicationParts;

// The applications inside one predicate whose parts simplify and tidy may
// go into, by node: an application met at places that read it differently
// is open only where every place reads it open, and one the reading did not
// meet (no application of that predicate) is open in no part.
class OpenParts {
public:
    bool fnOpen(const Pred::Papp& a) const { return has(a, kFn); }
    bool argOpen(const Pred::Papp& a) const { return has(a, kArg); }
    // The names of the reading whose values may be undefined.
    const PartialNames& partial() const { return partial_; }

private:
    friend class ApplicationParts;
    friend struct PartsWalk;
    static constexpr std::uint8_t kFn = 1;
    static constexpr std::uint8_t kArg = 2;
    bool has(const Pred::Papp& a, std::uint8_t part) const;
    void meet(const Pred::Papp& a, std::uint8_t open);
    std::unordered_map<const Pred::Papp*, std::uint8_t> parts_;
    PartialNames partial_;
};

class ApplicationParts {
public:
    // defs: the predicate definitions in force (the first table holding a
    // name wins); none reads every name nothing binds as open. partial: the
    // names whose values may be undefined (engine/PartialNames.h).
    explicit ApplicationParts(List<Trie<Pred>> defs = {}, PartialNames partial = {});

    const PartialNames& partial() const { return partial_; }

    // Whether a function put where a predicate name is applied hides its
    // argument, read with no abstraction of a goal around it: a name that
    // boundAround (sorted) holds stands for anything.
    bool hidesArgumentOf(const Pred& fn, const Names& boundAround = {}) const;

    // Whether part n (1 the function, 2 the argument) of the application a
    // is hidden, where a stands below the ancestors `above` (nearest first,
    // as a focus holds them).
    bool hidden(const Pred::Papp& a, std::int32_t n, const PAncestors& above) const;

    // The open parts of the applications in p, where p stands below the
    // ancestors `above`. The result refers to p's nodes: p must outlive it.
    OpenParts openParts(const Pred& p, const PAncestors& above = {}) const;

private:
    friend struct PartsWalk;
    friend struct PartsReading;
    List<Trie<Pred>> defs_;
    PartialNames partial_;
    // By definition node (an entry holds its definition): whether the
    // definition hides its argument.
    mutable std::unordered_map<const void*, std::pair<Pred, bool>> definitions_;
    mutable std::vector<const void*> reading_;  // the definitions being read
};

}  // namespace pel
