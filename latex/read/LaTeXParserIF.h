// The three ways into the LaTeX reader: the theory loader (utpParser), its
// debugging variant (utpParserDebug) and the theory window's LaTeX import
// (latexParser). Each reads with the default layout, whatever layout its
// caller holds, and gives a failure text or the result of the reading.
#pragma once

#include <string>
#include <string_view>

#include "latex/read/FromZ.h"

namespace pel {

// The theories in scope, in stack order: their variable types and
// predicate definitions; no precedences, no observation variables.
ZSpecResult utpParser(const List<Theory>& theories, std::string_view text);
ZSpecDebugResult utpParserDebug(const List<Theory>& theories, std::string_view text);

// The file name is accepted and not used.
ZSpecResult latexParser(const List<Trie<Precs>>& precs, const List<Trie<Type>>& vars,
                        const List<Trie<Type>>& types, const List<Trie<Pred>>& preds, const std::string& fileName,
                        std::string_view text);

}  // namespace pel
