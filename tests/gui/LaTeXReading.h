// A LaTeX document read as a theory, in a unit of its own: the LaTeX
// reader's headers and the text reader's declare different types of one
// name.
#pragma once

#include <string>
#include <variant>

#include "theories/Theories.h"

namespace pel::testing {

// The document read over the theories below: the theory, or the reader's
// failure text.
std::variant<std::string, Theory> readLaTeXTheory(const List<Theory>& below, const std::string& doc);

}  // namespace pel::testing
