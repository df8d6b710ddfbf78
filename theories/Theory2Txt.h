// The theory document writer: a theory as the sectioned text that
// theoryTextParser reads. An empty theory with no dependencies is
//     Name 0\nSYNTAXFROM\n\nENDSYNTAX\nEND\n
// A section is written only when its table has entries; every entry line
// but a section's last ends with " ." (PRECEDENCES lines never do).
#pragma once

#include <string>

#include "theories/Theories.h"

namespace pel {

// The theories below the written one are not consulted.
std::string theory2txt(const List<Theory>& below, const Theory& t);

}  // namespace pel
