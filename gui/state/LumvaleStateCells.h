// Shared mutable cells: with the state cell, the only mutable storage. A
// pane's picture lives in an image cell (ImageCell, gui/state/LumvaleTypes.h); the
// match list's pictures live in one cell holding a list. The state record
// holds the cells, so a stored value is seen by every copy of the record.
#pragma once

#include <memory>

#include "core/List.h"
#include "gui/state/LumvaleTypes.h"

namespace pel {

template <class T>
class Cell {
public:
    // A new cell holding v.
    static Cell make(T v) { return Cell(std::make_shared<T>(std::move(v))); }
    Cell() = default;  // no cell: reads give T{}, writes do nothing

    T get() const { return p_ ? *p_ : T{}; }
    void set(T v) const {
        if (p_) *p_ = std::move(v);
    }
    bool empty() const { return !p_; }
    // The same cell.
    friend bool operator==(const Cell& a, const Cell& b) { return a.p_ == b.p_; }

private:
    explicit Cell(std::shared_ptr<T> p) : p_(std::move(p)) {}
    std::shared_ptr<T> p_;
};

// The match list's pictures, one per listed match.
using ImagesCell = Cell<List<ImageDescr>>;

}  // namespace pel
