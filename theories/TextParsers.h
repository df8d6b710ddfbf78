// Readers of single items typed by the user (an expression, a predicate, a
// type, a law) and the converters the document reader applies to whole
// definition tables and side conditions.
//
// Each reader gives the parse error or conversion message (left), or the
// value. The precedences used are the theories' tables merged in list order
// (the deepest theory holding an operator wins) under the text's own fixity
// declarations (the first declaration of an operator wins):
//     lawTextParser(ths, "<law>", "P /\\ Q ,- notinP P x ; freeE e y")
// gives (And [P, Q], SCAnd [freeE e y, notinP P x]), last written first.
// Every reader requires the end of input after its item: a left-over token
// is unexpected, with "end of input" expected; so is a side condition of a
// law that does not parse (a law is never read without one it was given).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "theories/EntryParsers.h"
#include "theories/TepConvert.h"

namespace pel {

Conv<Expr> exprTextParser(const List<Theory>& ths, const std::string& source, std::string_view text);
Conv<Pred> predTextParser(const List<Theory>& ths, const std::string& source, std::string_view text);
Conv<Type> typeTextParser(const List<Theory>& ths, const std::string& source, std::string_view text);
Conv<Law> lawTextParser(const List<Theory>& ths, const std::string& source, std::string_view text);

Names teps2vs(const TEPs& ts);
SideCond getSC(const TEP& t);
SideCond getSCs(const std::vector<TEP>& ts);

// The variable-type tables of the theories, in list order.
List<Trie<Type>> typeEnv(const List<Theory>& ths);

// Definition tables to (name, value) lists in table order. A body that does
// not convert (or, for t2es, is no expression) gives the message
//   "<source>" (line L, column C):\nDefinition '<name>' : <message>
// at the entry's position.
Conv<std::vector<std::pair<std::string, Type>>> t2ty(const List<Theory>& ths, const DefTable<TEP>& table);
Conv<std::vector<std::pair<std::string, Pred>>> t2ps(const List<Theory>& ths, const DefTable<TEP>& table);
Conv<std::vector<std::pair<std::string, Expr>>> t2es(const List<Theory>& ths, const DefTable<TEP>& table);

}  // namespace pel
