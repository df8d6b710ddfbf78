// The proof commands that ask for a name or a short text first: defining a
// predicate name for the focus ("d"), folding into a named predicate ("f"),
// renaming bound variables ("S"), splitting at indices ("i"), and making a
// law of a theorem (Setup menu); with the two readers of what the user
// types.
//
//     mkVSubs("y/x b/a")     the renaming a := b, x := y (entries (a, b), (x, y))
//     txtToIndices("3, 1 2") [1, 2, 3]
//     txtToIndices("0")      none
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Datatypes.h"
#include "engine/SecondOrder.h"
#include "gui/state/LumvaleState.h"

namespace pel {

// The name typed in the "Pvar Name" dialog, trimmed; "" without asking when
// p has no focus or its focus is an expression focus inside an observation,
// and "" for a cancelled dialog.
std::string obtainDefnName(const StateCell& cell, const std::string& caption, const WindowHandle& parent,
                           const Pred& p);

void defnPvar(StateCell& cell);      // "d"
void foldPvar(StateCell& cell);      // "f"
void doAlphaSub(StateCell& cell);    // "S"
void indexSplitIt(StateCell& cell);  // "i"
// Setup > Make Law: the theorem named copied as a law of the first ordinary
// theory; refused where a theory above the theorem's own declares an
// observation the theorem writes under a construct ("Make Law - theorem
// 'c' writes n, which theory 'U' declares an observation").
void makeLaw(StateCell& cell);

// The renaming typed in the "Enter new/old pairs" dialog (mkVSubs).
RenSubst getVarSubst(const StateCell& cell, const WindowHandle& parent, const std::string& caption);

// "new/old" pairs separated by blanks: each completed pair gives the entry
// (old, new); entries in the reverse order of the pairs.
RenSubst mkVSubs(std::string_view t);

// The non-zero decimal numbers of the text, sorted ascending, duplicates
// kept; none when there are none. A number saturates at 2147483647.
std::optional<List<std::int32_t>> txtToIndices(std::string_view t);

// The fold failure's triple text: ("T",-1,"P").
std::string showQualTriple(const std::string& thry, std::int32_t ver, const std::string& name);

}  // namespace pel
