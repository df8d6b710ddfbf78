// The LaTeX text of every pretty token and the width that line breaking
// assumes for it.
//
//     tokenToString(P_THEN) == "\\THEN "           lenLaTeXToken(P_THEN) == 6
//     tokenToString(PrettyToken(P_THEORY_ID, "Logic", 12))
//         == "\\theoryNameVersion{Logic}{12}"       width 29
//
// Names are inserted as they are; escaping is the printers' business.
#pragma once

#include <cstdint>
#include <string>

#include "core/Tables.h"
#include "latex/export/PrettyDoc.h"

namespace pel {

// The token's LaTeX text.
std::string tokenToString(const PrettyToken& t);
// Appends the token's LaTeX text to out.
void appendTokenText(std::string& out, const PrettyToken& t);

// The 31 widths of LaTeX texts that line breaking assumes instead of their
// length; built once.
const Trie<std::int32_t>& lengthTrie();

// The token's width: 0 for P_BEGIN, P_END and P_PROOFNAME; the name's length
// for P_EVARNAME; otherwise the table width of its text when that is a key
// of lengthTrie, else the number of characters of the text.
std::int64_t lenLaTeXToken(const PrettyToken& t);

}  // namespace pel
