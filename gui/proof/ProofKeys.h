// The key map of the proof window's "Goal and Proof" panel: which one-key
// command a typed key runs, and the dispatch that runs a command with the
// state cell. The dispatch calls the same command functions the menus and
// the mouse call.
//
//     if (auto cmd = keyToCommand(Key::character(U'm'))) runProofCommand(cell, *cmd);
//
// Defined in gui/proof/ProofKeys.cpp (the key map), gui/proof/ProofDispatch.cpp
// (runProofCommand) and gui/proof/ProofMouse.cpp (the mouse).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Tidy.h"
#include "gui/state/LumvaleState.h"

namespace pel {

// A key as the toolkit reports it in a character event: a typed character
// (Shift already applied, so "m" and "M" differ) or a named special key.
struct Key {
    enum class Kind : std::uint8_t { Character, Left, Right, Up, Down, Other };
    Kind kind = Kind::Other;
    char32_t ch = 0;  // the character, for Kind::Character

    static Key character(char32_t c) { return Key{Kind::Character, c}; }
    static Key left() { return Key{Kind::Left, 0}; }
    static Key right() { return Key{Kind::Right, 0}; }
    static Key up() { return Key{Kind::Up, 0}; }
    static Key down() { return Key{Kind::Down, 0}; }
    static Key other() { return Key{Kind::Other, 0}; }
    friend bool operator==(const Key&, const Key&) = default;
};

// One command of the key map; `n` is the sub-part number of FocusDown and
// `tidy` the kind of TidyUp.
struct ProofCommand {
    enum class Kind : std::uint8_t {
        FocusLeft,          // Left arrow
        FocusRight,         // Right arrow
        FocusUp,            // Up arrow
        FocusDown,          // Down arrow (n = 1), "1".."9"
        FindMatches,        // "m"
        MatchLaw,           // "M"
        TestPattern,        // "?"
        ApplyMatches,       // "l"
        WitnessIt,          // "w"
        ExpandDefinitions,  // "X": the TREqv matches popped up at (50, 20)
        UndoProof,          // "u"
        SwitchIt,           // "c"
        DoSub,              // "s"
        RedApp,             // "a"
        SimplifyIt,         // "x"
        BinderSplitIt,      // "b"
        StripForall,        // "A"
        AssertDefinedness,  // "D"
        DoDNF,              // "n"
        DoCNF,              // "N"
        ReplPvar,           // "r"
        ExpandPvars,        // "R"
        TidyUp,             // "-", "<", "!", "t", "T"
        DefnPvar,           // "d"
        FoldPvar,           // "f"
        DoAlphaSub,         // "S"
        IndexSplitIt,       // "i"
        WriteCurrProof,     // "p"
    };
    Kind kind = Kind::FindMatches;
    std::int32_t n = 0;
    TidySpec tidy = TidySpec::Tflt;

    friend bool operator==(const ProofCommand&, const ProofCommand&) = default;
};

// The command of a key; none for every key outside the map ("0", Space,
// Return, "e", most capitals, ...).
std::optional<ProofCommand> keyToCommand(const Key& key);

// The name of a command, for tests and traces ("FocusDown 3", "TidyUp Tsf").
std::string commandName(const ProofCommand& cmd);

// A new command takes the place of what the last one said: the proof
// window's status field is cleared, so a refusal an earlier command left
// ("No match number 99: ...") does not stay beside a step that succeeds.
// What the command itself says comes after.
void clearEarlierMessage(StateCell& c);
// Runs the command with the cell: the function the key map names, after
// clearEarlierMessage.
void runProofCommand(StateCell& c, const ProofCommand& cmd);

// The key handler of the goal panel: runs the key's command, if any.
void handleKeys(StateCell& c, const Key& key);

// The mouse on the two panels; each clears the earlier message as a key
// does. A right click in the goal panel pops up the matches of the focus
// that are not definition expansions, at `at`, and applies the one chosen;
// a double click in the Matches panel applies the match under `at` (a
// point of the panel's whole, unscrolled picture) and gives the goal panel
// the keyboard focus again.
void goalRightClick(StateCell& c, Point at);
void matchDoubleClick(StateCell& c, Point at);
// "X": the definition expansions of the focus popped up at expandMenuPoint.
void expandDefinitions(StateCell& c);

// Where "X" pops its menu up, in the proof window.
inline constexpr Point expandMenuPoint{50, 20};

}  // namespace pel
