// The built-in theories "UTP" (the predicate calculus the UTP theories build
// on: universal closure, the conditional, sequential composition) and
// "XYZDesign" (designs over the observations ok, x, y, z).
//
// Both store their predicates as written (no law form), in their lists'
// order. Sequential composition is the construct ";" at 50, which prints
// with a blank on either side of each operand: P ; Q prints " P ; Q ".
//
// Defined in builtin/UTP.cpp and builtin/XYZDesign.cpp.
#pragma once

#include "theories/Theories.h"

namespace pel {

inline constexpr char utpName[] = "UTP";
inline constexpr char xyzName[] = "XYZDesign";

// The construct ";": two predicate operands around the token ";".
LangSpec compLangSpec();
// The abide law of a two-operand connective op (pand, por, pimp, peqv):
// (op(P, Q) <| b |> op(R, S)) == op(P <| b |> R, Q <| b |> S).
Pred mkAbide(Pred (*op)(const Pred&, const Pred&));
// The boolean observations b and b'.
Pred bpre();
Pred bpost();

// The 25 laws: the six lists one after the other.
LawTable utpLawTable();

Theory makeUtpProofContext();
const Theory& utpProofContext();

// The constructs of "XYZDesign": ";" (50), "|-" (55), "|=" (40, a construct,
// not the built-in refinement).
Pred xyzcomp(const Pred& p, const Pred& q);
Pred xyzdesign(const Pred& p, const Pred& q);
Pred xyzrfdby(const Pred& p, const Pred& q);
// P with ok', x', y', z' (resp. ok, x, y, z) replaced by okm, xm, ym, zm.
Pred xyzpostsub(const Pred& p);
Pred xyzpresub(const Pred& q);

Theory makeXyzProofContext();
const Theory& xyzProofContext();

}  // namespace pel
