// The theory document writer: a theory as the sectioned text that
// theoryTextParser reads. An empty theory with no dependencies is
//     Name 0\nSYNTAXFROM\n\nENDSYNTAX\nEND\n
// A section is written only when its table has entries; every entry line
// but a section's last ends with " ." (PRECEDENCES lines never do).
#pragma once

#include <optional>
#include <string>

#include "theories/Theories.h"

namespace pel {

// The theories below the written one are not consulted.
std::string theory2txt(const List<Theory>& below, const Theory& t);

// The message of the first parse or conversion failure (Perror, Eerror) a
// predicate holds, as a reader leaves it in an entry it could not read;
// absent when it holds none. Such a law is written as that failure.
std::optional<std::string> firstReadFailure(const Pred& p);

}  // namespace pel
