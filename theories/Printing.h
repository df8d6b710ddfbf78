// Match display settings and the printed forms of theories and proofs.
//
// These texts reach the proof window, the exports and the proof hash, so
// they are fixed exactly. Constructor forms: a constructor with fields is its
// name followed by each field in argument position (a compound value there
// is parenthesised, a negative number too, a text is quoted); lists and
// tuples are never wrapped; terms, side conditions, free-variable sets and
// bindings print in their own forms:
//
//     Assume A (Reduce (TRUE,Closed,[]))
//     RedBoth (-1) (A,Closed,[]) (B,Closed,[])
//     Justify ((===,[1],x (L-to-R),({},{},{},{})),A /\ B)
//
// A binding prints by the tuple rule over the texts of its four tables.
#pragma once

#include <functional>
#include <string>

#include "core/Datatypes.h"
#include "engine/Match.h"
#include "engine/MatchTypes.h"
#include "theories/ProofTypes.h"
#include "theories/Theories.h"

namespace pel {

// ---- Match display settings --------------------------------------------------------------

struct Verbosity {
    bool showThryName = false;
    bool showThryNum = false;
    bool showLawName = false;
    bool showMatchType = false;
    bool showLocation = false;
    bool showPBinds = false;
    bool showEBinds = false;
    bool showTBinds = false;
    bool showQBinds = false;
    bool focusOnly = false;
    friend bool operator==(const Verbosity&, const Verbosity&) = default;
};

Verbosity relonly();
Verbosity terse();
Verbosity succinct();
Verbosity expansive();
Verbosity showall();
Verbosity terseFO();
Verbosity succinctFO();
Verbosity expansiveFO();
Verbosity showallFO();

using BoolFn = std::function<bool(bool)>;
Verbosity setThryName(const BoolFn& f, const Verbosity& v);
Verbosity setThryNum(const BoolFn& f, const Verbosity& v);
Verbosity setLawName(const BoolFn& f, const Verbosity& v);
Verbosity setMatchType(const BoolFn& f, const Verbosity& v);
Verbosity setLocation(const BoolFn& f, const Verbosity& v);
Verbosity setPBinds(const BoolFn& f, const Verbosity& v);
Verbosity setEBinds(const BoolFn& f, const Verbosity& v);
Verbosity setTBinds(const BoolFn& f, const Verbosity& v);
Verbosity setQBinds(const BoolFn& f, const Verbosity& v);
Verbosity setFocusOnly(const BoolFn& f, const Verbosity& v);

std::string showif(bool flag, const std::string& text);
// "show prel" and ", law " etc. for each switch that is on.
std::string textOf(const Verbosity& v);

// The display form of a qualified law name under the settings.
std::string showLName(const Verbosity& vb, std::string_view q);

// ---- Printed forms ---------------------------------------------------------------------

std::string textOf(const Theory& t);
std::string textOf(ProofRel r);            // "==>", "===", "<=="
std::string textOf(const Inference& i);
std::string textOf(const StrategyChoice& c);
std::string textOf(const Binding& b);      // (pbinds,ebinds,tbinds,qbinds)
std::string textOf(const Strategy& s);     // constructor forms
std::string textOf(const Argument& a);
std::string textOf(const ProofSection& s);
std::string textOf(const Proof& p);        // Proof {thname = ..., prover = ...}
std::string strategyHeader(const Strategy& s);

// The printed forms of a law table's entries, each followed by a line feed.
std::string lshow(const LawTable& laws);

// A text in double quotes, '"' and '\' escaped, a line feed as \n.
std::string quotedText(std::string_view s);

}  // namespace pel
