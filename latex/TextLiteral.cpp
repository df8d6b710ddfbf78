/*
 * Wraps text in double quotes by appending to a caller's string; the returning form starts from an
 * empty string and so gives the same literal.
 */
#include "latex/TextLiteral.h"

#include "syntax/LitString.h"

namespace pel {

void appendTextLiteral(std::string& out, std::string_view s) {
    out.reserve(out.size() + s.size() + 2);
    out += '"';
    appendLitString(out, s, LitQuote::Escaped);
    out += '"';
}

std::string textLiteral(std::string_view s) {
    std::string out;
    appendTextLiteral(out, s);
    return out;
}

}  // namespace pel
