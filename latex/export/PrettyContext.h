// The printing context of the LaTeX term printers: the operator precedence
// tables in scope and the operator-name lookup, which gives the LaTeX command
// name (without its backslash) for an operator's ASCII name.
//
//     opMacroLookup(defaultLaTeXLayout())("*")     == "times"
//     opMacroLookup(defaultLaTeXLayout())("union") == "cup"
//     opMacroLookup(defaultLaTeXLayout())("<=")    == "leq"
//     opMacroLookup(defaultLaTeXLayout())("+")     absent
//     opMacroLookup(defaultLaTeXLayout())("=")     == "="  (a symbol's own text)
#pragma once

#include <string>

#include "core/List.h"
#include "core/Precedences.h"
#include "core/Tables.h"
#include "latex/LaTeXLayout.h"

namespace pel {

// The printers' operator-name lookup of a layout, built from its three
// tables: first, for each symbol that both symbol tables spell, in symbol
// order, (its LaTeX text -> its ASCII text); then, for each (LaTeX name,
// ASCII text) row of the operator-name table, (ASCII text -> LaTeX name).
// For equal keys the earlier pair wins. Built afresh on each call.
TextLookup<std::string> opMacroLookup(const LaTeXLayout& layout);

// (precedence tables, searched first to last; operator-name lookup).
struct PrintContext {
    List<Trie<Precs>> precs;
    TextLookup<std::string> opName;
};

// The context of a layout: the given tables and the layout's lookup.
PrintContext printContext(const List<Trie<Precs>>& precs, const LaTeXLayout& layout);

}  // namespace pel
