// The parts of a reading step's error message, size estimates and size
// errors, the reader's positioned syntax error, and their texts.
//
//   ErrorMsgPart   MStr text | MNewLine | MExpr e | MPred p | MVars vs
//   SizeEstimate   Approx n | Huge                 (every Approx before Huge)
//   SizeError      SearchError {estimated, currlimit, currsearch}
//                | SetSizeError {estimated, currlimit}   (every SearchError first)
//   ParseError     (line, column, message)
//
// A size error has one text in every context, never parenthesised:
//     search space is too big (~ 120, but current limit=100)\n\tx:10 y':12
//     set is too big to enumerate (~ huge but current limit=1000)
// (a comma before "but" in the first, none in the second). The variables
// of currsearch are held newest first and printed oldest first.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/List.h"
#include "core/Term.h"
#include "latex/BigInt.h"
#include "latex/ConForm.h"
#include "latex/read/ZSyntax.h"

namespace pel {

class ErrorMsgPart : public SumHandle<ErrorMsgPart> {
public:
    using SumHandle::SumHandle;
    ErrorMsgPart() = default;
    struct MStr; struct MNewLine; struct MExpr; struct MPred; struct MVars;
    using Alts = std::variant<MStr, MNewLine, MExpr, MPred, MVars>;
    enum Kind : std::uint8_t { kMStr, kMNewLine, kMExpr, kMPred, kMVars };
};
struct ErrorMsgPart::MStr { std::string text; PEL_FIELDS(text) PEL_CON(MStr) };
struct ErrorMsgPart::MNewLine { PEL_NO_FIELDS PEL_CON(MNewLine) };
struct ErrorMsgPart::MExpr { ZExpr expr; PEL_FIELDS(expr) PEL_CON(MExpr) };
struct ErrorMsgPart::MPred { ZPred pred; PEL_FIELDS(pred) PEL_CON(MPred) };
struct ErrorMsgPart::MVars { ZVars vars; PEL_FIELDS(vars) PEL_CON(MVars) };

// A message: the concatenation of its parts.
using ErrorMsg = List<ErrorMsgPart>;

class SizeEstimate : public SumHandle<SizeEstimate> {
public:
    using SumHandle::SumHandle;
    SizeEstimate() = default;
    struct Approx; struct Huge;
    using Alts = std::variant<Approx, Huge>;
    enum Kind : std::uint8_t { kApprox, kHuge };
};
struct SizeEstimate::Approx { BigInt size; PEL_FIELDS(size) PEL_CON(Approx) };
struct SizeEstimate::Huge { PEL_NO_FIELDS PEL_CON(Huge) };

// Variables searched over, each with the number of values it contributes.
using SearchVars = List<std::pair<ZVar, std::int32_t>>;

class SizeError : public SumHandle<SizeError> {
public:
    using SumHandle::SumHandle;
    SizeError() = default;
    struct SearchError; struct SetSizeError;
    using Alts = std::variant<SearchError, SetSizeError>;
    enum Kind : std::uint8_t { kSearchError, kSetSizeError };
};
// A search space outgrew its limit; currsearch is newest first.
struct SizeError::SearchError {
    SizeEstimate estimated;
    BigInt currlimit;
    SearchVars currsearch;
    PEL_RECORD(estimated, currlimit, currsearch)
    PEL_CON(SearchError)
};
// A set is too large to enumerate.
struct SizeError::SetSizeError {
    SizeEstimate estimated;
    BigInt currlimit;
    PEL_RECORD(estimated, currlimit)
    PEL_CON(SetSizeError)
};

// The fields of a size error; currsearch of a SetSizeError is a fatal stop.
const SizeEstimate& estimated(const SizeError& e);
const BigInt& currlimit(const SizeError& e);
const SearchVars& currsearch(const SizeError& e);

// A syntax error with its position, as the reader reports it.
struct ParseError {
    std::int32_t line = 0;
    std::int32_t column = 0;
    std::string message;
    PEL_FIELDS(line, column, message)
    friend bool operator==(const ParseError&, const ParseError&) = default;
};

// "-3", "huge".
std::string showSizeEstimate(const SizeEstimate& e);
// The size-error text above.
std::string showSizeError(const SizeError& e);

// In constructor forms, size estimates and size errors print their texts
// in every context, and a ParseError as a triple: (3,7,"m").
void conPut(ConPrinter& p, const SizeEstimate& e, int prec);
void conPut(ConPrinter& p, const SizeError& e, int prec);
void conPut(ConPrinter& p, const ParseError& e, int prec);

// The constructor form of a part: MStr "a", MNewLine, MExpr (ZInt 1), ...
std::string showErrorMsgPart(const ErrorMsgPart& m, int prec = 0);
// "[" the parts at precedence 0 separated by "," "]".
std::string showErrorMsg(const ErrorMsg& m);

// The user text of a part: the text itself (not quoted), a newline, the
// constructor form of an expression or predicate, or show_zvars.
std::string format_msg(const ErrorMsgPart& m);
// The user text of a message: its parts' texts run together.
std::string format_msgs(const ErrorMsg& m);
// "Line 3, Column 7: " and the message.
std::string format_syntax_error(const ParseError& e);

}  // namespace pel
