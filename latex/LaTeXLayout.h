// The LaTeX layout: what the LaTeX reader and the LaTeX printer share.
//
// Line length and indentation step of LaTeX output, whether the bindings of
// law matches are printed, six lookups between LaTeX text, Symbol and ASCII
// text, and the three tables they were built from. Each lookup holds its
// built table (a trie or a search tree, both shared handles), so every copy
// of a layout shares the lookups of the layout it was copied from; a copy
// with another lineLength costs nothing.
//
// mkLaTeXLayout builds the lookups (first pair wins for the text-keyed
// ones; the symbol-keyed ones search a balanced tree):
//     ltx2sym("\\land") == Symbol::AND        (not LAND: first in the table)
//     asc2sym("{")      == Symbol::MAPSTOSTART
//     ltx2asc("times")  == "*",  ltx2asc("*") absent
//     asc2ltx("/")      == "/"   (the pair of SLASH wins over "div")
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Tables.h"
#include "latex/Symbol.h"
#include "latex/SymbolTables.h"

namespace pel {

// A lookup from a text to what a table pairs with it, or none.
template <class V>
struct TextLookup {
    Trie<V> table;
    std::optional<V> operator()(std::string_view key) const { return tlookup(table, key); }
};

// A lookup from a symbol to its text, or none.
struct SymbolLookup {
    BTree<Symbol, std::string> tree;
    std::optional<std::string> operator()(Symbol s) const { return btlookup(tree, s); }
};

struct LaTeXLayout {
    std::int32_t lineLength = 0;    // where the LaTeX printer breaks lines
    std::int32_t indentLength = 0;  // indentation step of LaTeX output
    bool wantBindings = false;      // whether the bindings of law matches are printed
    TextLookup<Symbol> ltx2sym;
    SymbolLookup sym2ltx;
    TextLookup<Symbol> asc2sym;
    SymbolLookup sym2asc;
    TextLookup<std::string> asc2ltx;
    TextLookup<std::string> ltx2asc;
    SymTextTable symAltx;           // the (Symbol, LaTeX text) table
    SymTextTable symAasc;           // the (Symbol, ASCII text) table
    TextTextTable ascAltx;          // the (LaTeX operator name, ASCII text) table
};

// A layout with the given settings and the six lookups built from the
// three tables. Accepts any tables, empty ones included.
LaTeXLayout mkLaTeXLayout(std::int32_t lineLength, std::int32_t indentLength, bool wantBindings,
                          const SymTextTable& symLtx, const SymTextTable& symAsc, const TextTextTable& ltxAsc);

// Line length 45, indentation 4, no bindings, the tables fuzzSymLTXTbl,
// lmvlSymASCTbl and asciiLaTeXMapping. Built once, on first use (safely
// from any thread), and kept for the whole run.
const LaTeXLayout& defaultLaTeXLayout();

}  // namespace pel
