// How the soundness tests read a goal or a step in the property models
// (tests/support/gui/PropertyModel.h), over a stack's definitions: a goal
// holds in every model or one makes it false; a step keeps the meaning in
// every model or changes it in one.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/FreeVars.h"
#include "tests/support/gui/PropertyModel.h"
#include "theories/Theories.h"
#include "BuiltinStacks.h"

namespace pel::testing {

// The mathematics stacks' meaning: integers modulo 3, sequences of up to 2
// for quantifiers and variables and of up to 5 for terms; two-valued, an
// observation of an undefined term is FALSE.
inline property::StackMeaning mathMeaning(bool twoValued) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(3, 2, 5);
    m.undefinedObservationsFalse = twoValued;
    return m;
}

// A relational stack's meaning: booleans and integers modulo 2, sequences
// of up to 1 and 3; ";" over the alphabet's intermediate state, "[[ ]]"
// over every name that matters.
inline property::StackMeaning relationalMeaning(std::vector<Name> alphabet, bool twoValued = false) {
    property::StackMeaning m;
    m.universe = property::makeUniverse(2, 1, 3);
    m.alphabet = std::move(alphabet);
    m.undefinedObservationsFalse = twoValued;
    return m;
}

// `count` random models of the relations, the i-th making each depend on
// up to 1 + i % maxDeps of the names deps.
inline std::vector<property::Model> relationModels(property::Rand& rand, const std::vector<Name>& relations,
                                                   const std::vector<Name>& deps, int count,
                                                   std::size_t maxDeps = 1) {
    std::vector<property::Model> models;
    for (int i = 0; i < count; ++i)
        models.push_back(property::randomModel(rand, relations, deps, SideCond{SideCond::SCtrue{}},
                                               1 + static_cast<std::size_t>(i) % maxDeps));
    return models;
}

// The step from before to after over the stack's definitions in the models:
// Same when the two agree in all of them, Differ when one tells them apart.
inline property::Comparison stepInModels(property::Rand& rand, const property::StackMeaning& m,
                                         const TheoryStack& s, const Pred& before, const Pred& after,
                                         const std::vector<property::Model>& models = {property::Model{}}) {
    const List<Trie<Pred>> defs = envPreds(s);
    return property::compare(rand, m, models, property::Meant{before, defs}, property::Meant{after, defs});
}

// The goal against TRUE: Same when it holds in all of the models, Differ
// when one makes it false.
inline property::Verdict goalInModels(property::Rand& rand, const property::StackMeaning& m, const TheoryStack& s,
                                      const Pred& goal,
                                      const std::vector<property::Model>& models = {property::Model{}}) {
    return stepInModels(rand, m, s, Pred::TRUE{}, goal, models).verdict;
}

// The goal over the stack in 16 random models of the relations `also` and
// of its free predicate variables (relations of x and y), integers modulo 3.
inline property::Verdict inRelationModels(const Pred& goal, const TheoryStack& s, std::vector<Name> also = {}) {
    property::Rand rand(31);
    const Names ps = predFreePVars(goal);
    also.insert(also.end(), ps.begin(), ps.end());
    const std::vector<property::Model> models = relationModels(rand, also, {"x", "y"}, 16);
    return goalInModels(rand, mathMeaning(false), s, goal, models);
}

// The goal against TRUE over a mathematics stack, read two-valued, its
// constants their definitions' values: Same when it holds, Differ when it
// is false somewhere.
inline property::Verdict inConstantModels(const TheoryStack& stack, const Pred& goal) {
    property::StackMeaning m = mathMeaning(true);
    for (const Theory& t : stack)
        for (const auto& [n, d] : flattenTrie(t.consts)) m.constants.emplace_back(n, d);
    property::Rand rand(67);
    return goalInModels(rand, m, stack, goal);
}

// A step over the mathematics stack, read two-valued.
inline property::Comparison stepInMathModels(const Pred& before, const Pred& after) {
    property::Rand rand(55);
    return stepInModels(rand, mathMeaning(true), mathStack(), before, after);
}

}  // namespace pel::testing
