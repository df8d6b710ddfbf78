// Citations: the laws of other theories that a theory's proofs use, read
// from the qualified names their steps record. A law cited without a theory
// part cites the theory "???"; laws of the theory itself and of hypothesis
// theories are not citations.
//
//     In theory "T": "Logic$0$x" cites (("Logic", 0), "x"); "z" cites
//     (("???", -1), "z"); "T$0$y" and "_HYP_c$0$h" cite nothing.
//     theoryDependencies then lists "???", "Logic".
//
// conditionLaw sorts the variables of a law read from text into ordinary
// variables and expression meta-variables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/Heuristics.h"
#include "core/List.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// ((theory name, version), law name), ordered lexicographically.
using Citation = std::pair<std::pair<std::string, std::int32_t>, std::string>;
using Citations = List<Citation>;

Citations mkCitation(std::string_view thname, std::string_view qname);
Citations inferCite(std::string_view thname, const Inference& inf);
Citations argCites(std::string_view thname, const Argument& arg);
Citations prfSecCites(std::string_view thname, const ProofSection& sect);
Citations proofCaseCites(std::string_view thname, const ProofCase& pc);
Citations stratCites(std::string_view thname, const Strategy& strat);
Citations proofCites(std::string_view thname, const Proof& p);
// Of all theorems, in key order, under the theory's own name; then sorted.
Citations citations(const Theory& t);
Names theoryDependencies(const Theory& t);  // sorted, no repeats
Theory markTheoryDeps(const Theory& t);

// Whether proof p, as a proof of theorem n of theory t, stands on a law of
// t named n that states what p does: it cites that law, or a law made from
// a theorem whose proof does so, and on. The laws cited are read in t and
// in the other theories (those of the stacks): a theorem's law is followed
// into its proof, and a law of another theory that no theorem of its own
// states is a copy (Make Law) of each theorem of its name and statement
// elsewhere, followed into that. Such a law is a copy or an earlier
// theorem's of the name, and the theorem would take its place as what the
// law stands on. (A law of the name stating otherwise gives way to the
// theorem's, and what cites it is demoted.)
//     In theory "T2" with the law c, y = 1: a proof of c, y = 1, citing
//     "T2$0$c", or "T2$0$d" where T2's theorem d cites "c", stands on c;
//     so does one citing "U$0$c", where U's law c is a copy of T2's
//     theorem c, y = 1, or "U$0$d", where U's theorem d cites that copy.
bool standsOnOwnName(const Theory& t, const std::string& n, const Proof& p, const TheoryStack& others = {});

// Every variable bound where it stands becomes Var; a free one becomes Evar
// when it is a meta-name (an expression definition of one of the theories
// or an expression meta-variable the side condition constrains), else Var.
// The variables that a quantifier or substitution at the root binds count
// as bound below it too. The side condition is returned unchanged.
Law conditionLaw(const List<Theory>& theories, const Law& law);

}  // namespace pel
