// The theory window's page labels, image-cell names and repaint requests.
//
// A page label pairs the tab code that keys a page everywhere (the window
// record's page table, the page's image cell, repaint requests) with the
// title drawn above its table. The image cell of a page is shared by every
// window open on the theory: it is named theoryIDName(theory, code).
//
//     theoryIDName("Logic", lawsLbl().code)   // "Logic|LW"
//     thTabRepaint(record, conjecturesLbl());  // repaints that one page
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/Tables.h"
#include "gui/state/LumvaleState.h"

namespace pel {

struct PageLabel {
    std::string code;   // the tab code: "LW", "CJ", ...
    std::string title;  // drawn above the page's table
    friend bool operator==(const PageLabel&, const PageLabel&) = default;
};

const PageLabel& lawsLbl();         // "LW"
const PageLabel& theoremsLbl();     // "TM"
const PageLabel& conjecturesLbl();  // "CJ"
const PageLabel& typesLbl();        // "VT"
const PageLabel& precsLbl();        // "OP"
const PageLabel& langLbl();         // "LG"
const PageLabel& obsLbl();          // "OB"
const PageLabel& predsLbl();        // "PD"
const PageLabel& exprsLbl();        // "ED"
const PageLabel& constsLbl();       // "CD"
const PageLabel& typedefsLbl();     // "TD"
const PageLabel& alphasLbl();       // "AL" (no page shows it)
const PageLabel& allLbl();          // "A" (no page shows it)

// The name of a page's image cell: theory name + "|" + tab code. No tab code
// holds "|", so the text after the last "|" is always the code.
std::string theoryIDName(std::string_view thname, std::string_view code);

// The first cell of the row holding cell k of a grid of n cells per row,
// cells numbered row after row from 1: 1 + n * floor((k - 1) / n).
std::int32_t kthindex(std::int32_t n, std::int32_t k);

// How a theory is shown; every window is the tabbed one.
enum class TheoryView : std::uint8_t { TabbedView, FlatView };
const char* showTheoryView(TheoryView v);  // "TabbedView", "FlatView"

// The cell held under the name, or a new cell holding nullID entered under
// it; the table comes back with the cell in it.
std::pair<ImageCell, Trie<ImageCell>> getNamedImage(const Trie<ImageCell>& images, std::string_view name);

// Gets or makes the named cell in the state's image table (writing the
// table back), stores the picture in it and gives the cell.
ImageCell setNamedImage(std::string_view name, const ImageDescr& picture, StateCell& c);

// Asks for a repaint of the record's page of that tab code; nothing when the
// record has no such page, or when the window is gone.
void thTabRepaint(const TW& w, const PageLabel& label);

}  // namespace pel
