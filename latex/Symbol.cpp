#include "latex/Symbol.h"

#include <iterator>

namespace pel {

namespace {
#define PEL_NAME_ITEM(n) #n,
constexpr std::string_view kSymbolNames[] = {PEL_SYMBOLS(PEL_NAME_ITEM)};
#undef PEL_NAME_ITEM
static_assert(std::size(kSymbolNames) == kSymbolCount);
}  // namespace

std::string_view symbolName(Symbol s) { return kSymbolNames[static_cast<std::size_t>(s)]; }

}  // namespace pel
