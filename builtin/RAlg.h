// The built-in theories "RAlgAxioms" and "RAlgConjs": a small algebra of the
// reactive agents GROW, DIV, RSTET, STET and II under sequential composition.
// "RAlgAxioms" holds 19 laws (in name order, joined by lawMerge) and 3
// conjectures; "RAlgConjs" holds all 22 as conjectures and no laws. Neither
// names any syntax dependency, not even the root theory.
#pragma once

#include "theories/Theories.h"

namespace pel {

Theory makeRAlgAxProofContext();
Theory makeRAlgCjProofContext();
const Theory& rAlgAxProofContext();
const Theory& rAlgCjProofContext();

}  // namespace pel
