// The built-in theory "Logic": propositional and predicate calculus with the
// conditional, 216 laws in eleven groups.
//
// Each group has an uncached build function (makeLaws_2_1, used by the
// benchmark) and an accessor built once on first use (laws_2_1). The groups
// are in law order (lawMerge), not declaration order: laws_2_1() begins with
// "/\-\/-absorb-R.1" and lawLookup(laws_2_1(), "/\-\/-distr.1") gives
// (B \/ C) /\ A == B /\ A \/ C /\ A.
//
// Defined in builtin/LogicLaws.cpp (the law tables) and
// builtin/LogicTheories.cpp (the theories).
#pragma once

#include "core/Tables.h"
#include "engine/Laws.h"
#include "theories/Theories.h"

namespace pel {

LawTable makeLaws_2_1();
LawTable makeLaws_2_2();
LawTable makeLaws_2_3();
LawTable makeLaws_2_4();
LawTable makeLaws_3();
LawTable makeLaws_4_3();
LawTable makeLaws_4_4();
LawTable makeLaws_4_5();
LawTable makeLaws_4_6();
LawTable makeLaws_4_7();
LawTable makeLaws_boolvar();
// The eleven groups joined right-nested in the order above.
LawTable makeLogicLawTable();

const LawTable& laws_2_1();
const LawTable& laws_2_2();
const LawTable& laws_2_3();
const LawTable& laws_2_4();
const LawTable& laws_3();
const LawTable& laws_4_3();
const LawTable& laws_4_4();
const LawTable& laws_4_5();
const LawTable& laws_4_6();
const LawTable& laws_4_7();
const LawTable& laws_boolvar();
const LawTable& logicLawTable();

// Logic's one language construct: "asg", the assignment "V := E".
Trie<LangSpec> makeLogicLang();

// The empty theory of the name over the root theory, typing the logical
// operators (boolOpTypes): the frame every built-in theory of logic starts
// from before its own fields are set.
Theory logicFrame(const std::string& name);

// The theory "Logic": the frame with the assignment construct and the 216
// laws, no conjectures; langDefs is left empty.
Theory makeLogicProofContext();
const Theory& logicProofContext();

}  // namespace pel
