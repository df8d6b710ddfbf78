// The symbol tables: every symbol's LaTeX and ASCII spelling, and the ASCII
// texts of LaTeX operator names. Constant data, built once on first use.
//
//   rigidSymLTXTbl      (Symbol, LaTeX text), symbols 0..39 in order
//   semiRigidSymLTXTbl  (Symbol, English phrase), symbols 40..45 in order
//   fuzzFluidSymLTXTbl  (Symbol, LaTeX text), symbols 46..123 in order
//   fuzzSymLTXTbl       the three above joined: row n holds symbol n - 1
//   lmvlSymASCTbl       (Symbol, ASCII text), all 124 in an order of its own
//   asciiLaTeXMapping   (LaTeX operator name without "\", ASCII text), 20 rows
//
// Texts compare exactly: capitals, blanks and backslashes count (the phrases
// of ASSUME and LAWRED end with a blank in LaTeX, not in ASCII). Several
// rows of one table may share a text; which symbol a lookup by that text
// gives is settled by the layout (latex/LaTeXLayout.h).
#pragma once

#include <string>
#include <utility>

#include "core/List.h"
#include "latex/Symbol.h"

namespace pel {

using SymTextTable = List<std::pair<Symbol, std::string>>;
using TextTextTable = List<std::pair<std::string, std::string>>;

const SymTextTable& rigidSymLTXTbl();
const SymTextTable& semiRigidSymLTXTbl();
const SymTextTable& fuzzFluidSymLTXTbl();
const SymTextTable& fuzzSymLTXTbl();
const SymTextTable& lmvlSymASCTbl();
const TextTextTable& asciiLaTeXMapping();

}  // namespace pel
