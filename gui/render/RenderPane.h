// Panes that show a draw spec: painting through the pane's image cell, and
// the hit test that maps a point to the text atom under it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gui/render/Canvas.h"
#include "gui/state/LumvaleTypes.h"
#include "gui/render/RenderPaint.h"

namespace pel {

// The child indices from the root of a spec to a text atom, outermost
// first: 0 for a box's child; 1, 2, ... for the children of rows and
// columns and for a table's cells in storage order (padding cells counted).
using HitPath = std::vector<std::int32_t>;

// The paint handler of such a pane: lays the cell's spec out afresh, paints
// it at the cell's origin, and stores the new BB back into the cell.
void paintSpec(const ImageCell& cell, Canvas& cv, Rect view);

// The path to the text atom under p, for a spec with its BB placed at
// `origin`; absent when no atom is hit or when spec and BB do not fit
// together. Depth-first in child order, the first child with a hit wins.
// Pure, any depth.
std::optional<HitPath> pointLookup(Point p, const DrawSpec& spec, const BB& bb, Point origin);

// Tries the entries in order; the first hit gives its index (`first` for
// the first entry, one more for each further entry) followed by its path.
std::optional<HitPath> pointLLookup(Point p, std::int32_t first, const std::vector<SpecAt>& entries);

}  // namespace pel
