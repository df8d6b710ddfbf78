/*
 * Runs the LaTeX reader over the theories below and narrows its result to a theory or failure
 * text.
 */
#include "LaTeXReading.h"

#include "latex/read/LaTeXParserIF.h"

namespace pel::testing {

std::variant<std::string, Theory> readLaTeXTheory(const List<Theory>& below, const std::string& doc) {
    ZSpecResult r = utpParser(below, doc);
    if (auto* t = std::get_if<Theory>(&r)) return std::move(*t);
    return std::get<std::string>(r);
}

}  // namespace pel::testing
