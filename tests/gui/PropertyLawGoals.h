// Goals for the property check made from the built-in laws of a stack, so
// that every law is tried where it applies and where it must not.
//
// A law's meta-variables (its free ordinary, expression and predicate
// variables, not the observations or the names the stack defines) are
// replaced, without regard to the law's binders, by terms of their sort.
// Three kinds of replacement:
//   - capturing: terms that mention the names the law binds (so that
//     `s1` of "(s1 subseteq s2) == (forall x @ (x in s1) => (x in s2))" may
//     hold `{x}`), and the goals' free names;
//   - boundary: the values where the partial operators (ix, hd, tl, "/",
//     ...) stop being defined: 0 and 1, [], {}, a one-element sequence;
//   - random: names of the goals and small terms;
//   - undefinable (with `undefinableTerms`): terms that may be undefined,
//     a partial operator at its boundary ("1 / x", "hd []", "tl xs"), for
//     the integer and sequence meta-variables of any law, so that a law
//     that drops, equates or introduces an operand meets one; an
//     expression equation's instance also under DEFD on each side.
// The goal is then the whole instance (for the match types All), one side
// of an equivalence or implication (LEqv, REqv, TREqv, Ante, Cnsq), or an
// expression equation with the focus on either side ("ix (x : [],0 + 1)",
// where a law that makes a defined term undefined shows). Each is written
// "keys|goal" with the keys to the part the law should meet, and names the
// law it was made from.
#pragma once

#include <string>
#include <vector>

#include "tests/support/gui/PropertyModel.h"
#include "theories/Theories.h"

namespace pel::property {

struct LawGoalText {
    std::string keysAndGoal;  // "keys|goal"
    std::string law;          // the law it was made from
};

class LawGoals {
public:
    // The laws of the stack; `goalNames` are names the goals use freely,
    // `fixed` names no law goal replaces (the observations).
    // With `only`, the laws of those names alone (theorems proved since,
    // say), the stack still telling which names are defined.
    LawGoals(const TheoryStack& s, const Universe& u, std::vector<Name> goalNames, std::vector<Name> fixed,
             const std::vector<std::string>& only = {});
    bool undefinableTerms = false;
    bool empty() const { return laws_.empty(); }
    // One goal; empty text when the instance does not read back. With
    // `capturing`, from a law that binds names where there is one, its
    // meta-variables replaced by terms that mention those names.
    LawGoalText goal(Rand& r, bool capturing = false) const;
    // Instances of the laws with a partial operator (of the theories other
    // than Logic) that the models do not make TRUE: the meta-variables at
    // boundary values (TRUE or FALSE for a predicate) where the law's own
    // partial terms are undefined, "|lst [] = hd ([] -- frnt [])" of
    // last-alt-def. No step may prove one, the law applied whole or set up
    // for law-reduce least of all. At most one per law, the first of `tries`
    // random instances.
    std::vector<LawGoalText> falseInstances(Rand& r, const StackMeaning& m, std::size_t tries = 16) const;

private:
    struct Entry {
        std::string name;
        Law law;
        std::vector<Name> bound;     // the names the law binds
        std::vector<Name> pbound;    // the predicate names it binds (abstractions, second-order binders)
        std::vector<Name> metaVars;  // ordinary and expression meta-variables
        std::vector<Name> predVars;  // predicate meta-variables
        bool partial = false;        // mentions a partial operator
    };
    enum class Mode { Capturing, Boundary, Random, Undefinable };

    std::string termText(Rand& r, Sort s, const std::vector<Name>& near, Mode m) const;
    std::string predTermText(Rand& r, const std::vector<Name>& near, const std::vector<Name>& pnear, Mode m) const;
    std::vector<Name> ofSort(const std::vector<Name>& ns, Sort s) const;

    TheoryStack stack_;
    Universe u_;
    std::vector<Name> goalNames_;
    std::vector<Entry> laws_;
    std::vector<std::size_t> own_;      // laws of the theories other than Logic and the root
    std::vector<std::size_t> binding_;  // of those, laws that bind names
    std::vector<std::size_t> partial_;  // laws with a partial operator
    std::vector<std::size_t> valued_;   // laws with an integer or sequence meta-variable
};

}  // namespace pel::property
