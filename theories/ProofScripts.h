// Proof scripts (the plain-text file of a proof, one line per element) and
// the short texts with which the proof window shows steps, the current
// predicate and hypotheses, under the match display settings.
//
// A script of a Lhs-to-Rhs proof with one step under `succinct`:
//
//     Complete Proof for 'Logic$c1'
//
//     Goal : A \/ FALSE == A
//
//     Strategy: Reduce Left to Right
//
//
//          A \/ FALSE
//
//      ===   " \/-unit.1 (L-to-R) @ "
//
//          A
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/Datatypes.h"
#include "engine/Laws.h"
#include "engine/Match.h"
#include "theories/Printing.h"
#include "theories/ProofTypes.h"

namespace pel {

using Lines = List<std::string>;

inline constexpr std::string_view scriptPredLdr = "     ";
inline constexpr std::string_view scriptBindLdr = "         { ";
inline constexpr char beginPFocus = '!', endPFocus = '!', beginEFocus = '!', endEFocus = '!', deepFocus = '_';

Lines proofStateScript(const Verbosity& vb, const Proof& proof);
Lines planScript(const Verbosity& vb, const Strategy& plan);
// A section from its oldest predicate to p; steps newest first.
Lines argScript(const Verbosity& vb, const Pred& p, const List<Argument>& steps);
Lines justifyScript(const Verbosity& vb, const Justification& j);
std::string scriptRelLdr(ProofRel r);  // " === \" "
Lines bindScript(const Verbosity& vb, const Binding& b);

std::string showInfer(const Verbosity& vb, const Inference& inf);
std::string showFPath(const Verbosity& vb, const List<std::int32_t>& path);
std::string showMType(const Verbosity& vb, MatchType mt);

std::string showJustification(const Verbosity& vb, const Justification& j);
using ShownPairs = List<std::pair<std::string, std::string>>;
ShownPairs showBindings(const Verbosity& vb, const Binding& b);
std::string showMapLets(const ShownPairs& pairs);
std::string showMLets(const std::string& sep, const ShownPairs& pairs);
std::string showMLet(const std::pair<std::string, std::string>& pair);
std::string showArgument(const Verbosity& vb, const List<Argument>& args);
std::string showProofCases(const Verbosity& vb, std::int32_t k, const List<ProofCase>& cases);
std::string showPredicate(const Verbosity& vb, const Pred& p);
std::string showSC(const SideCond& sc);

std::string lawScript(const Verbosity& vb, const NamedLaw& law);
Lines assumptionScript(const Verbosity& vb, const LawTable& laws);
Lines assumeStackScript(const Verbosity& vb, const List<LawTable>& tables);
std::string ushow(const Pred& p);

}  // namespace pel
