// The legend of the mathematics and UTP theories, checked by one walk over
// every stored term (what the printer does not show):
//   - no expression meta-variable (Evar) is left after conditioning;
//   - every Bin carries its operator's precedence, every Lang its construct's (and its
//     predicate elements are walked);
//   - an observed relation carries its operator's operand types as the
//     legend lists them; null carries t*;
//   - an observed equation carries one of the allowed types, an observed
//     bare variable (b, ok', a, ...) the type the legend gives it;
//   - Defd carries Tarb; a TypeOf annotation equals its asserted type.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Datatypes.h"
#include "engine/Laws.h"

namespace pel::golden {

struct MathLegend {
    std::map<std::string, std::int32_t> binPrecs;   // operator to precedence
    std::map<std::string, std::int32_t> langPrecs;  // construct to precedence
    std::vector<Type> equationTypes;                // the allowed "=" annotations
    std::map<std::string, Type> relations;          // observed relation to its operand types
    std::map<std::string, Type> observed;           // observed bare variable to its type
};

// The relations' operand types of the mathematics theories ("/=" t x t,
// "<" Z x Z, "in" t x P t, "subset" P t x P t, "<<" t* x t*).
std::map<std::string, Type> mathematicsRelations();

// The mathematics theories' operators with their precedences, and the
// products "=" may carry there (t, Z, P t, t*).
MathLegend mathematicsLegend();

std::vector<std::string> mathLegendProblems(const MathLegend& legend, const LawTable& t);

// The annotations of the observed equations of p, in walk order.
std::vector<Type> equationTypesOf(const Pred& p);

}  // namespace pel::golden
