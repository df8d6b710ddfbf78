// Name lists read as small ordered sets: membership, difference and
// intersection keep the order of the first list, so results stay
// deterministic. Example: namesWithout({x, y, z}, {y}) = {x, z};
// namesKeptIn({x, y, z}, {z, x}) = {x, z}.
#pragma once

#include <algorithm>
#include <vector>

#include "core/Datatypes.h"

namespace pel {

inline bool hasName(const Names& ns, const Name& n) { return std::find(ns.begin(), ns.end(), n) != ns.end(); }

inline Names namesWithout(const Names& ns, const Names& gone) {
    std::vector<Name> out;
    out.reserve(ns.size());
    for (const Name& n : ns)
        if (!hasName(gone, n)) out.push_back(n);
    return Names(std::move(out));
}

inline Names namesKeptIn(const Names& ns, const Names& in) {
    std::vector<Name> out;
    for (const Name& n : ns)
        if (hasName(in, n)) out.push_back(n);
    return Names(std::move(out));
}

}  // namespace pel
