#include "latex/Symbol.h"

namespace pel {

PEL_NAMED_ENUM_NAMES(Symbol, PEL_SYMBOLS)

}  // namespace pel
