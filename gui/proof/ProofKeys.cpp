/*
 * Turns a keystroke into a command value and hands that value on to be run. The translation looks
 * at the key alone and at no proof state, so a key yields its command even when there is nothing
 * for it to work on. Handling a key is therefore two steps, keyToCommand and then runProofCommand;
 * a key outside the map stops after the first, and the status field keeps its text. commandName
 * turns a command into text, so a new command kind needs a case there as well as a key here.
 */
#include "gui/proof/ProofKeys.h"

#include "core/Utilities.h"

namespace pel {

namespace {

using K = ProofCommand::Kind;

// The fields a kind does not use get fixed values, so that two commands of one kind compare equal
// under the defaulted ==.
ProofCommand cmd(K k) { return ProofCommand{k, 0, TidySpec::Tflt}; }
ProofCommand down(std::int32_t n) { return ProofCommand{K::FocusDown, n, TidySpec::Tflt}; }
ProofCommand tidyCmd(TidySpec s) { return ProofCommand{K::TidyUp, 0, s}; }

std::optional<ProofCommand> charCommand(char32_t ch) {
    // The distance from '0' is the sub-part number, so '3' gives 3. '0' is outside the range and
    // has no case below, so it ends as no command.
    if (ch >= U'1' && ch <= U'9') return down(static_cast<std::int32_t>(ch - U'0'));
    switch (ch) {
        case U'm': return cmd(K::FindMatches);
        case U'M': return cmd(K::MatchLaw);
        case U'?': return cmd(K::TestPattern);
        case U'l': return cmd(K::ApplyMatches);
        case U'w': return cmd(K::WitnessIt);
        case U'X': return cmd(K::ExpandDefinitions);
        case U'u': return cmd(K::UndoProof);
        case U'c': return cmd(K::SwitchIt);
        case U's': return cmd(K::DoSub);
        case U'a': return cmd(K::RedApp);
        case U'x': return cmd(K::SimplifyIt);
        case U'b': return cmd(K::BinderSplitIt);
        case U'A': return cmd(K::StripForall);
        case U'D': return cmd(K::AssertDefinedness);
        case U'n': return cmd(K::DoDNF);
        case U'N': return cmd(K::DoCNF);
        case U'r': return cmd(K::ReplPvar);
        case U'R': return cmd(K::ExpandPvars);
        // Five keys share the kind TidyUp and differ only in the spec they carry.
        case U'-': return tidyCmd(TidySpec::Tflt);
        case U'<': return tidyCmd(TidySpec::Tsrt);
        case U'!': return tidyCmd(TidySpec::Trdp);
        case U't': return tidyCmd(TidySpec::Tsf);
        case U'T': return tidyCmd(TidySpec::Tall);
        case U'd': return cmd(K::DefnPvar);
        case U'f': return cmd(K::FoldPvar);
        case U'S': return cmd(K::DoAlphaSub);
        case U'i': return cmd(K::IndexSplitIt);
        case U'p': return cmd(K::WriteCurrProof);
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<ProofCommand> keyToCommand(const Key& key) {
    switch (key.kind) {
        case Key::Kind::Character: return charCommand(key.ch);
        case Key::Kind::Left: return cmd(K::FocusLeft);
        case Key::Kind::Right: return cmd(K::FocusRight);
        case Key::Kind::Up: return cmd(K::FocusUp);
        // The same value as for the character '1', so nothing later can tell the two keys apart.
        case Key::Kind::Down: return down(1);
        case Key::Kind::Other: return std::nullopt;
    }
    // Reached only by a value outside the enumeration, since every kind returns above.
    fatal("keyToCommand: not a key kind");
}

std::string commandName(const ProofCommand& c) {
    switch (c.kind) {
        case K::FocusLeft: return "FocusLeft";
        case K::FocusRight: return "FocusRight";
        case K::FocusUp: return "FocusUp";
        // The number is part of the name, as the spec is for TidyUp: without it FocusDown 1 and
        // FocusDown 3 would read alike in a trace.
        case K::FocusDown: return "FocusDown " + std::to_string(c.n);
        case K::FindMatches: return "FindMatches";
        case K::MatchLaw: return "MatchLaw";
        case K::TestPattern: return "TestPattern";
        case K::ApplyMatches: return "ApplyMatches";
        case K::WitnessIt: return "WitnessIt";
        case K::ExpandDefinitions: return "ExpandDefinitions";
        case K::UndoProof: return "UndoProof";
        case K::SwitchIt: return "SwitchIt";
        case K::DoSub: return "DoSub";
        case K::RedApp: return "RedApp";
        case K::SimplifyIt: return "SimplifyIt";
        case K::BinderSplitIt: return "BinderSplitIt";
        case K::StripForall: return "StripForall";
        case K::AssertDefinedness: return "AssertDefinedness";
        case K::DoDNF: return "DoDNF";
        case K::DoCNF: return "DoCNF";
        case K::ReplPvar: return "ReplPvar";
        case K::ExpandPvars: return "ExpandPvars";
        case K::TidyUp: return std::string("TidyUp ") + tidySpecName(c.tidy);
        case K::DefnPvar: return "DefnPvar";
        case K::FoldPvar: return "FoldPvar";
        case K::DoAlphaSub: return "DoAlphaSub";
        case K::IndexSplitIt: return "IndexSplitIt";
        case K::WriteCurrProof: return "WriteCurrProof";
    }
    fatal("commandName: not a proof command");
}

void handleKeys(StateCell& c, const Key& key) {
    if (const std::optional<ProofCommand> k = keyToCommand(key)) runProofCommand(c, *k);
}

}  // namespace pel
