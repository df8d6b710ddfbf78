// The predicates a document's lone names stand for.
//
// The translation reads a lone name in a predicate's place as an
// observation. A name that the document or a theory in scope defines as a
// predicate is that predicate instead, as the text reader reads it, so that
// a law or a definition means what it prints: under `D \defs true`,
// `\names D \iff true` is Eqv (Pvar D) TRUE, not a law about every boolean
// observation. The name is looked for as the text reader does: the document
// first, then the theories in stack order, the first that declares it
// deciding (a variable type or another definition keeps it an observation).
// A name an observation binder (quantifier, comprehension, expression
// abstraction) binds where it stands stays as it is, and so does every
// other reading; under a predicate abstraction of its name the predicate
// is the abstraction's variable, as in the text reader.
#pragma once

#include "latex/read/FromZContext.h"

namespace pel {

// The PCP with the lone predicate names of its definitions, laws and
// conjectures read as the predicates they name.
PCP resolvePredNames(const Contexttables& ctx, const PCP& pcp);

}  // namespace pel
