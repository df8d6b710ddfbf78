// The textbook logic: 29 axioms and definitions and 90 theorems to prove.
//
// The numbered theories ("QW3001", "QWFull") name the theorems "01 TRUE" to
// "90 Quant-Interchange"; the unnumbered twins ("QWLogic", "QWLogicFull",
// namespace qwlogic) share every row and derive each name by dropping the
// two digits and the blank: "39 QW3.62" is "QW3.62".
//
// Each table has an uncached build function (make...) and an accessor built
// once on first use.
//
// Defined in builtin/QWLaws.cpp and builtin/LogicTheories.cpp.
#pragma once

#include <string>

#include "core/Tables.h"
#include "engine/Laws.h"
#include "theories/Theories.h"

namespace pel {

// Axiom groups 1..10 and the 29 laws they merge into, in name order.
LawTable makeQwLaws(int group);  // 1 <= group <= 10
LawTable makeQwLogicLawTable();
const LawTable& qwLogicLawTable();

// The theorems in number order, each with its side condition. Groups 1..10.
LawTable makeQwConjGroup(int group);
LawTable makeQwConjAsLawTable();
Trie<Law> makeQwConjTable();
const LawTable& qwConjAsLawTable();
const Trie<Law>& qwConjTable();

// A numbered theorem name without its number: "01 TRUE" gives "TRUE".
// Every name here has the number; another name is a programming error.
std::string unnumberedName(const std::string& name);

// "QW3001": the 29 axioms as laws, the 90 theorems as conjectures.
// "QWFull": the same conjectures; laws are the axioms followed by the
// theorems in number order (a plain append, 119 laws).
Theory makeQw3001ProofContext();
Theory makeQwFullProofContext();
const Theory& qw3001ProofContext();
const Theory& qwFullProofContext();

// "QWLogic": as "QW3001" with the unnumbered theorem names.
// "QWLogicFull": the 119 laws under the unnumbered names, no conjectures.
Theory makeQwLogicProofContext();
Theory makeQwLogicAllProofContext();
const Theory& qwLogicProofContext();
const Theory& qwLogicAllProofContext();

namespace qwlogic {

// The same laws; the theorems under their unnumbered names. The conjecture
// trie lists them by name: "/\-/\-Distr" first, "~-Invol" last.
const LawTable& qwLogicLawTable();
LawTable makeQwConjAsLawTable();
Trie<Law> makeQwConjTable();
const LawTable& qwConjAsLawTable();
const Trie<Law>& qwConjTable();

}  // namespace qwlogic

}  // namespace pel
