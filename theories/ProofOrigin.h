// The theories a proof was made with, as its proof file records them, and
// whether a stack still holds them.
//
// A proof's steps hold for the definitions and laws in force when they were
// taken. A proof file therefore keeps, below the proof's own theories, every
// other theory of the Main stack as it stood (madeWith: without its
// conjectures and theorems). A proof comes back only onto a stack that holds
// each of them by name with the same definitions, observations and language,
// and with every law it had; laws added since change no step, and types and
// precedences only guide the reading of text.
//
//     madeWith([T, Logic, _ROOT])          // the records written
//     originMismatch(p, records, stack)    // none: the proof may come back
//       Missing {"T"}, Changed {"T"}, or Unrecorded (an older file without
//       records, whose proof has steps)
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/List.h"
#include "theories/Assumptions.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// The records of the given theories: each without its conjectures and
// theorems, in order.
TheoryStack madeWith(const TheoryStack& ordinary);

// Of a saved list of theories, those that are records (neither proof-local
// nor hypothesis theories), in order.
TheoryStack recordedTheories(const TheoryStack& saved);

// Whether theory t still means what the record r meant: the same name,
// definitions, observations and language, and each law of r among t's.
bool holdsRecord(const Theory& r, const Theory& t);

struct OriginMismatch {
    enum class Kind : std::uint8_t { Missing, Changed, Unrecorded };
    Kind kind = Kind::Missing;
    List<std::string> theories;  // the missing ones, or the changed one
};

// Why proof p, saved with the records, may not come back onto the stack;
// none when it may. Each theory of the stack is compared as asSaved gives
// it: as the file's format reads it back, as the records were read. A list
// of records without the proof's own theory is an older file's: its proof
// comes back only when it has taken no step yet.
std::optional<OriginMismatch> originMismatch(const Proof& p, const TheoryStack& records, const TheoryStack& stack,
                                             const std::function<Theory(const Theory&)>& asSaved);

// "missing theories : T,U", "theory 'T' has changed since the proof was
// made", "the file does not record the theories the proof was made with".
std::string originMismatchText(const OriginMismatch& m);

// The records say nothing of the theories a stack holds beyond them. A name
// the proof's own theories `own` (proof-local and hypothesis theories, as
// its file brings them) define, that a theory of the stack defines
// otherwise or leaves free in a definition (open), and that theory; or,
// for an Assume proof, a name its renaming makes that the stack uses
// (assumedNameInUse); none when there is none. The steps read such a name
// as the proof's own, the theory's laws and definitions as theirs: "d"
// named x = 1 N, then a law of a theory defining N as x = 2 proves
// (x = 1) == (x = 2).
std::optional<NameInUse> ownNameInUse(const Proof& p, const TheoryStack& own, const TheoryStack& stack);

// "theory 'U' already uses the name 'N'".
std::string nameInUseText(const NameInUse& n);

}  // namespace pel
