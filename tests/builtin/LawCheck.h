// Helpers the built-in theory tests share: printing a law table for the
// golden compare, the law-order check and the legend walk.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Golden.h"
#include "engine/Laws.h"

namespace pel::golden {

// Every law as (name, predText, showSideCond).
std::vector<Printed> printedLaws(const LawTable& t);
// Every law as (name, qwText, qwSideCond), optionally renamed.
std::vector<Printed> qwPrintedLaws(const LawTable& t);
// The names in stored order.
std::vector<std::string> lawNames(const LawTable& t);
// The index of the first neighbour pair that decreases in law order, or -1.
int firstDisorder(const LawTable& t);

// What the legend walk reports: one text per offence, naming the law.
// The rules every built-in theory here shares:
//   - an expression meta-variable (Evar) is one of exprMetas;
//   - an ordinary variable (Var) is one of vars, and never "TRUE"/"FALSE";
//   - an observed equation carries Tarb; the observed Var "b" carries B;
//   - every substitution has focus marker 0;
//   - a TypeOf asserts Tvar "T".
struct Legend {
    std::vector<std::string> exprMetas;
    std::vector<std::string> vars;
};
std::vector<std::string> legendProblems(const Legend& legend, const LawTable& t);

}  // namespace pel::golden
