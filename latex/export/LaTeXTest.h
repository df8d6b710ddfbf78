// The built-in theory "LaTeX-Test" (version 99): a small theory with tables
// of every definition kind, for trying the LaTeX export. Built once, on
// first use, and the same value at every use.
#pragma once

#include "theories/Theories.h"

namespace pel {

// Two type definitions, two constants, two expression definitions, three
// predicate definitions and four variable types; nothing else.
const Theory& ltxTestTheory();

// The same theory built afresh on each call.
Theory makeLtxTestTheory();

}  // namespace pel
