/*
 * Turns size estimates, size errors, syntax errors and message parts into text. There are two
 * styles: the conPut overloads and the showErrorMsg functions give constructor forms, while the
 * format functions give the text meant for users. showSizeError serves both, since conPut for a
 * SizeError prints the same words.
 */
#include "latex/read/ZMessages.h"

#include "core/Utilities.h"
#include "latex/read/ZHelpers.h"

namespace pel {

const SizeEstimate& estimated(const SizeError& e) {
    if (auto* s = e.get<SizeError::SearchError>()) return s->estimated;
    // SetSizeError is the only other form, so once the test above has failed this access matches.
    return e.as<SizeError::SetSizeError>().estimated;
}

const BigInt& currlimit(const SizeError& e) {
    if (auto* s = e.get<SizeError::SearchError>()) return s->currlimit;
    return e.as<SizeError::SetSizeError>().currlimit;
}

const SearchVars& currsearch(const SizeError& e) {
    if (auto* s = e.get<SizeError::SearchError>()) return s->currsearch;
    fatal("No match in record selector currsearch");
}

std::string showSizeEstimate(const SizeEstimate& e) {
    switch (e.kind()) {
        case SizeEstimate::kApprox: return e.as<SizeEstimate::Approx>().size.toString();
        case SizeEstimate::kHuge: return "huge";
    }
    fatal("showSizeEstimate: impossible form");
}

std::string showSizeError(const SizeError& e) {
    switch (e.kind()) {
        case SizeError::kSearchError: {
            const auto& s = e.as<SizeError::SearchError>();
            std::string out = "search space is too big (~ " + showSizeEstimate(s.estimated) +
                              ", but current limit=" + s.currlimit.toString() + ")\n\t";
            // Oldest first.
            for (std::size_t i = s.currsearch.size(); i-- > 0;) {
                // The loop tests i before decrementing it, so the unsigned index ends at 0 without
                // wrapping, and an empty list prints nothing after the tab.
                const auto& [v, n] = s.currsearch[i];
                out += show_zvar(v) + ":" + std::to_string(n);
                // Index 0 is the newest variable and is printed last, so no blank follows it.
                if (i > 0) out += ' ';
            }
            return out;
        }
        case SizeError::kSetSizeError: {
            const auto& s = e.as<SizeError::SetSizeError>();
            return "set is too big to enumerate (~ " + showSizeEstimate(s.estimated) +
                   " but current limit=" + s.currlimit.toString() + ")";
        }
    }
    fatal("showSizeError: impossible form");
}

void conPut(ConPrinter& p, const SizeEstimate& e, int) { p.out() += showSizeEstimate(e); }
void conPut(ConPrinter& p, const SizeError& e, int) { p.out() += showSizeError(e); }

void conPut(ConPrinter& p, const ParseError& e, int) {
    std::string& out = p.out();
    out += '(';
    out += std::to_string(e.line);
    out += ',';
    out += std::to_string(e.column);
    out += ',';
    // The message is written as a literal here, whereas format_syntax_error inserts it as it
    // stands.
    appendTextLiteral(out, e.message);
    out += ')';
}

std::string showErrorMsgPart(const ErrorMsgPart& m, int prec) { return conForm(m, prec); }
std::string showErrorMsg(const ErrorMsg& m) { return conForm(m); }

std::string format_msg(const ErrorMsgPart& m) {
    switch (m.kind()) {
        case ErrorMsgPart::kMStr: return m.as<ErrorMsgPart::MStr>().text;
        case ErrorMsgPart::kMNewLine: return "\n";
        case ErrorMsgPart::kMExpr: return showZExpr(m.as<ErrorMsgPart::MExpr>().expr);
        case ErrorMsgPart::kMPred: return showZPred(m.as<ErrorMsgPart::MPred>().pred);
        // This text starts with a blank of its own: MStr "in" followed by MVars of x and y reads
        // "in x y".
        case ErrorMsgPart::kMVars: return show_zvars(m.as<ErrorMsgPart::MVars>().vars);
    }
    fatal("format_msg: impossible form");
}

std::string format_msgs(const ErrorMsg& m) {
    std::string out;
    // Nothing is put between the parts, so any other spacing has to be in the MStr texts.
    for (const ErrorMsgPart& p : m) out += format_msg(p);
    return out;
}

std::string format_syntax_error(const ParseError& e) {
    return "Line " + std::to_string(e.line) + ", Column " + std::to_string(e.column) + ": " + e.message;
}

}  // namespace pel
