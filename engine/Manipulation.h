// Manipulation: the operations of a proof step on terms, laws and side
// conditions.
//
//   engine/Laws.h          laws, law tables, the ordered join, listings
//   engine/SCNF.h          the normal form of side conditions
//   engine/SideConds.h     per-meta-variable tables and small side-condition helpers
//   engine/Split.h         splitting predicates, duplicate removal, error markers
//   engine/Substitution.h  substitution of expressions for variables (predOSub)
//   engine/SecondOrder.h   predicate-variable substitution, renaming, beta reduction
//   engine/Candidates.h    the candidate uses of a law (subMatch) and match ranks
//   engine/Completion.h    sharing out deferred quantifier-list matches
//   engine/Apply.h         applying a chosen match; the existential witness
//   engine/SideCondEval.h  side conditions decided on free-variable sets
//   engine/LawMatch.h      finding, completing and checking law matches
//
// The vocabulary in which built-in theories write their laws is engine/DSL.h.
// Everything here is pure: functions of their arguments, failure reported
// in results (absent values, explicit substitutions, error markers).
#pragma once

#include "engine/Apply.h"
#include "engine/LawMatch.h"
#include "engine/Candidates.h"
#include "engine/Completion.h"
#include "engine/Laws.h"
#include "engine/SCNF.h"
#include "engine/SecondOrder.h"
#include "engine/SideCondEval.h"
#include "engine/SideConds.h"
#include "engine/Split.h"
#include "engine/Substitution.h"
