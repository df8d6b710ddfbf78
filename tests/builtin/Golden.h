// Golden law texts of the built-in theories: the test oracle.
//
// tests/data/builtin/*.txt hold, transcribed by hand, the exact texts every
// stored law, conjecture and predicate definition of a built-in theory must
// print to. A file is a sequence of groups:
//
//     # a comment line
//     [Logic laws_2_1]
//     /\-idem<TAB>A /\ A == A<TAB>true
//     ...
//     [R preds]
//     GROW<TAB>tr <<= tr'
//
// A header "[Theory table]" (two words, one blank between) starts a group;
// each following line, up to the next header, is one entry: name, TAB,
// predicate text, TAB, side-condition text. A group whose table is "preds"
// (predicate definitions) has two fields, name and definition text. Blank
// lines and lines beginning with "#" are skipped. Fields are kept exactly:
// leading, trailing and doubled blanks are part of the texts.
//
// Loading never lets a fault pass: a wrong number of fields, an entry before
// the first header, an empty field, a malformed or repeated header or a
// carriage return is refused with "<file>:<line>: <what>".
//
// compareGroup matches the entries a theory stores against a group, each
// golden line used once; equal names may repeat and are matched in order.
// Example: golden lines ("a", "P", "true") at line 3 and ("a", "Q", "true")
// at line 4 against stored ("a", "Q", "true"), ("a", "R", "true") give one
// problem naming both sides:
//     stored law "a" differs from its golden line file:3
//         golden: P | true
//         stored: R | true
//
// Design notes:
// - The built-in theories are tested against hand-transcribed texts in
//   `tests/data/builtin/*.txt`, read by `tests/builtin/Golden.h`; never generate these
//   files from the code under test. A header `[Theory table]` starts a group; each entry
//   is name, TAB, predicate text, TAB, side-condition text (`predText`, `showSideCond`;
//   "true" for none); a `preds` table (predicate definitions) has two fields, name and
//   definition text. `#` lines are comments. Fields are never trimmed. The loader refuses
//   any malformed line with "file:line: what".
// - Groups are the tables a theory stores: Logic and the textbook per declared law group
//   (`laws_2_1`, `qw_laws_1`, `qw_conj_1`, ...; `concatGroups` joins them into the
//   theory's table), the other theories per field (`laws`, `conjectures`, `preds`). Lines
//   keep the declaration order (where a table is built from a source list, that list's
//   order); the order a table stores is checked by its own test, not by the file.
// - Law use in the built-in theory tests (`tests/builtin/LawUse.h`, `rewriteLeft`): the
//   LEqv candidate, `pMatch`, completion of the deferred lists and instantiation, with
//   not-free-in conditions checked on the test side until law application with
//   side-condition evaluation lands in the engine.
// - A mended entry keeps its line in place and has a `#` comment line naming the mend in
//   plain words.
// - The textbook theories are written in their own fully parenthesised notation with side
//   conditions in words ("x not free in e", "xs cover the free variables of P", conjuncts
//   joined by "; ", "true" for none), printed on the test side by `qwText` and
//   `qwSideCond`; their unnumbered twins use the same lines with "NN " dropped
//   (`unnumbered`).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Datatypes.h"

namespace pel::golden {

struct GoldenLine {
    std::string name;
    std::string pred;
    std::string sc;  // empty in a two-field group
    int line = 0;    // 1-based line number in its file
};

struct GoldenGroup {
    std::string file;    // the path it was read from
    std::string theory;  // "Logic"
    std::string table;   // "laws_2_1"
    int line = 0;        // line of the header
    int fields = 3;      // 2 for a "preds" group
    std::vector<GoldenLine> lines;

    std::string title() const { return "[" + theory + " " + table + "]"; }
};

struct GoldenFile {
    std::string path;
    std::vector<GoldenGroup> groups;  // in file order

    // The group with this header, or null.
    const GoldenGroup* find(std::string_view theory, std::string_view table) const;
};

// A file, or the message of the first fault.
struct GoldenLoad {
    std::optional<GoldenFile> file;
    std::string error;
};

// Reads text as the file named path (the name is used in messages only).
GoldenLoad parseGolden(std::string_view text, const std::string& path);
// Reads the file; a file that cannot be opened is an error too.
GoldenLoad loadGolden(const std::string& path);
// The path of a file in tests/data/builtin/.
std::string goldenPath(std::string_view fileName);
// loadGolden(goldenPath(fileName)), failing the current test on an error;
// an error gives an empty file.
GoldenFile goldenFile(std::string_view fileName);
// The group, failing the current test when the file has none; an empty
// group then.
GoldenGroup goldenGroup(const GoldenFile& f, std::string_view theory, std::string_view table);

// One group made of the lines of all groups of a theory whose table name
// begins with tablePrefix, in file order (e.g. "Logic", "laws_" for the
// whole Logic law table). Named [theory newTable].
GoldenGroup concatGroups(const GoldenFile& f, std::string_view theory, std::string_view tablePrefix,
                         std::string_view newTable);

// A theorem name without its number: "01 TRUE" gives "TRUE"; a name that
// does not begin with two digits and a blank gives nothing.
std::optional<std::string> dropTheoremNumber(std::string_view name);
// The group with every name unnumbered; a name without a number is an error
// naming its line.
struct GoldenDerived {
    std::optional<GoldenGroup> group;
    std::string error;
};
GoldenDerived unnumbered(const GoldenGroup& g);

// One entry as the code under test prints it. For a two-field group the
// side condition is ignored.
struct Printed {
    std::string name;
    std::string pred;
    std::string sc;
};

// Every problem found, each naming the golden line (file and line) and the
// stored entry involved: a stored entry that differs from the golden line of
// its name, a stored entry whose name has no golden line left, a golden line
// no stored entry matched. Empty when they agree.
std::vector<std::string> compareGroup(const GoldenGroup& g, const std::vector<Printed>& stored);
// The same as a test assertion, listing every problem.
::testing::AssertionResult matchesGolden(const GoldenGroup& g, const std::vector<Printed>& stored);

// ---- The textbook notation ----------------------------------------------------------
//
// The textbook theories are written fully parenthesised, not as the system
// prints them: every operand of ~, /\, \/, => or == that is itself a
// connective of two or more operands or a quantification stands in
// parentheses; a quantifier's range and body never do; "~~P", "[[ P ]]",
// "P[ e//x ]", "e|:T:|", "x = e". Examples:
//
//     Eqv(Or[P, Q], Or[Q, P])              (P \/ Q) == (Q \/ P)
//     Not(Not P)                           ~~P
//     Exists(;xs, R, Exists(;ys, Q, P))    exists ;xs | R @ exists ;ys | Q @ P
//
// An And or Or of three operands prints them joined ("P /\ Q /\ R"), unlike
// the nested two-operand form. A form the notation lacks prints as "?" and
// its system text, so it can never match a golden line.
std::string qwText(const Pred& p);
// Side conditions in words: "x not free in e", "xs cover the free variables
// of P", conjuncts joined by "; ", "true" for none. The kind must fit the
// name (ExprM for a lower-case meta-variable, PredM otherwise); a conjunct
// that does not, or that the words lack, prints as "?" and its system text.
std::string qwSideCond(const SideCond& sc);

}  // namespace pel::golden
