// Debug texts of the term model: the raw constructor structure of a value as
// an indented tree, one node per line, node names in capitals. For
// diagnostics only; the user-facing text of terms is the printers' of the
// syntax layer.
//
// Layout: a node printed at indentation n starts with hdr(n) (a line feed
// and n blanks), then its node name and inline data, then its children, by
// default at n + 1. A debug text of a node thus begins with a line feed and
// never ends with one. Quoted names escape '"' and '\' with a backslash and
// write a character outside printable ASCII as a backslash and its decimal
// code point.
//
// Also here: the dshow overloads (see Dshow in core/Utilities.h) of the
// term types, and the trace operations debug, mdebug and shdebug, which
// write one line to standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Datatypes.h"
#include "core/Utilities.h"

namespace pel {

// ---- Layout and inline pieces -------------------------------------------------------------

// A line feed followed by n blanks (a line feed alone for n <= 0).
std::string hdr(std::int32_t n);

// "\"x\"" with the escapes described above.
std::string dbgQuote(const Name& n);
// ["x","y"]
std::string dbgNameList(const Names& ns);
// (+ve,[["x"],[]])
std::string dbgFocusCtxt(const FocusCtxt& c);

// ---- Types, variants, quantifier lists, syntax pieces ------------------------------------

std::string dbgTshow(std::int32_t n, const Type& t);
std::string debugTshow(const Type& t);
std::string dbgFshow(std::int32_t n, const Variant& v);
// QVARS ["x","y"] and, only with list variables, REST:["l"]. No line start;
// the indentation is ignored.
std::string dbgQshow(std::int32_t n, const QVars& q);
std::string debugQshow(const QVars& q);
std::string dbgSSshow(std::int32_t n, const SynSpec& s);

// ---- Expressions and predicates -----------------------------------------------------------

std::string dbgEshow(std::int32_t n, const Expr& e);
std::string dbgPshow(std::int32_t n, const Pred& p);
std::string debugEshow(const Expr& e);
// dbgPshow at 0; for a Pfocus a header ("FOCUSSED-PRED, top-level", or
// "FOCUSSED-PRED, depth= " with the ancestors described), then the focused
// predicate (top level) or the root of the whole predicate at indentation 2.
std::string debugPshow(const Pred& p);

// ---- Substitutions, maplets, construct elements -------------------------------------------

// For each entry (v, r): hdr(k), v, "  |->", then show(k + 3, r).
template <class Show, class R>
std::string dbgSshow(Show&& show, std::int32_t k, const List<std::pair<Name, R>>& entries) {
    std::string out;
    for (const auto& [v, r] : entries) {
        out += hdr(k);
        out += v;
        out += "  |->";
        out += std::invoke(show, k + 3, r);
    }
    return out;
}

std::string dbgESshow(std::int32_t n, const ESubst& s);
std::string dbgPSshow(std::int32_t n, const PSubst& s);
std::string dbgMshow(std::int32_t n, const std::pair<Expr, Expr>& maplet);
std::string dbgLshow(std::int32_t n, const LElem& el);

// ---- dshow of the term types ---------------------------------------------------------------

std::string dshow(const Type& t);      // debugTshow
std::string dshow(const Expr& e);      // debugEshow
std::string dshow(const Pred& p);      // debugPshow
std::string dshow(const QVars& q);     // debugQshow
std::string dshow(const SideCond& sc); // "SC"

// ---- Traces (standard error, one line each) -------------------------------------------------

// Writes msg and a line feed to standard error, then gives x back.
template <class T>
T debug(const std::string& msg, T x) {
    traceLine(msg);
    return x;
}

// The same step, for code that already does input and output.
template <class T>
T mdebug(const std::string& msg, T x) {
    traceLine(msg);
    return x;
}

// Writes msg, show(x) and a line feed to standard error, then gives x back.
template <class Show, class T>
T shdebug(Show&& show, const std::string& msg, T x) {
    traceLine(msg + std::string(std::invoke(show, x)));
    return x;
}

}  // namespace pel
