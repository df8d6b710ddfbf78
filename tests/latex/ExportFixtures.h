// Fixtures of the LaTeX export tests: a theory with every predicate,
// expression and type form and names holding every special character, and
// proofs of every strategy form.
#pragma once

#include <string>
#include <vector>

#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel::ptest {

// The characters LaTeX treats specially.
inline const std::string kSpecials = "#$%&^_{}~\\";

Theory exportFixtureTheory();

struct NamedProof {
    std::string what;
    Proof proof;
};
// One proof per strategy form (Assume nested, a case split, every kind of
// inference, focus paths, bindings).
std::vector<NamedProof> fixtureProofs();

// Two hypothesis law tables.
List<LawTable> fixtureHypotheses();

}  // namespace pel::ptest
