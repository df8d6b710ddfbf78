// Status messages with their sound cues, and the text helpers the windows
// use on what the user types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gui/state/LumvaleState.h"

namespace pel {

// Sets the field's text; no sound.
void note(const StatusHandle& w, const std::string& m);
inline void quiet(const StatusHandle& w, const std::string& m) { note(w, m); }

// Sets the field's text, then plays the cue (a ".wav" name) from the current
// file space's folder, synchronously. The cell gives the folder and the
// player.
void notify(const StateCell& c, std::string_view sound, const StatusHandle& w, const std::string& m);
// Errors.
void scream(const StateCell& c, const StatusHandle& w, const std::string& m);
// Warnings and refusals.
void alert(const StateCell& c, const StatusHandle& w, const std::string& m);
// Successes.
void cheer(const StateCell& c, const StatusHandle& w, const std::string& m);

// Notes line, which ends with ", " + proofNote (the unfinished-proof
// message), on the main window's status field, and keeps both so that the
// message can follow the proof.
void noteWithProofState(StateCell& c, const std::string& line, const std::string& proofNote);
// While the main status field still shows that line: once the proof
// message no longer holds (a proof began after "no active proof", or the
// loaded proof ended after "Active Proof Loaded"), the line loses it.
// Called wherever a proof begins or ends.
void followProofNote(StateCell& c);
// Where a proof ends (completed or abandoned): the line loses its proof
// message as followProofNote says while the main status field still shows
// it; any other message there (an earlier refusal) gives way to `ended`.
void noteProofEnd(StateCell& c, const std::string& ended);
// Before a command of the main window: an earlier command's message on the
// main status field is cleared, so a refusal never outlives the next
// command; the line written by noteWithProofState stays while the field
// shows it.
void clearEarlierMainMessage(StateCell& c);

// White space: tab, line feed through carriage return, blank, no-break
// space and every other space separator (Zs); not U+2028/U+2029.
std::string remLdWht(std::string_view s);  // without leading white space
std::string tidy(std::string_view s);      // without white space at both ends

// The number written by the leading ASCII digits (no sign, no blanks
// skipped); 0 without any; saturates at 2147483647.
std::int32_t readNat(std::string_view s);

}  // namespace pel
