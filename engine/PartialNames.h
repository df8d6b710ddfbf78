// The names a theory stack gives values that may be undefined, where no
// binder binds them: a constant or an expression whose definition may be
// undefined (CONSTDEF k ^= 1 / 0, EXPRDEF e ^= 1 / x, or one defined
// through such a name), and an observation or typed variable of a partial
// function or map type (f : Z -~> Z, Z -+> Z, or a type name defined as
// one), or a constant or expression defined by a map written out or by such
// a name (f ^= {1 |-> 2}), whose applications may be.
// The definedness reading (mayBeUndefined, engine/Definedness.h) takes
// every other variable as defined; partialNames there builds these.
#pragma once

#include <algorithm>

#include "core/Datatypes.h"

namespace pel {

struct PartialNames {
    Names values;     // constants and expressions, sorted
    Names functions;  // partial functions and maps, sorted

    bool empty() const { return values.empty() && functions.empty(); }
    bool value(const Name& n) const { return std::binary_search(values.begin(), values.end(), n); }
    bool function(const Name& n) const { return std::binary_search(functions.begin(), functions.end(), n); }
    friend bool operator==(const PartialNames&, const PartialNames&) = default;
};

}  // namespace pel
