/*
 * Well-formed text converts in one call and only malformed text is decoded character by character;
 * both directions use explicit lengths, so embedded zero characters survive.
 */
#include "gui/wx/WxText.h"

#include "core/Unicode.h"

namespace pel::wx {

wxString toWx(std::string_view utf8) {
    if (isValidUtf8(utf8)) return wxString::FromUTF8(utf8.data(), utf8.size());
    wxString out;
    for (char32_t c : decodeUtf8(utf8)) {
        out += wxUniChar(isByteEscape(c) ? 0xFFFDu : static_cast<unsigned>(c));
    }
    return out;
}

std::string fromWx(const wxString& s) {
    const wxScopedCharBuffer buf = s.utf8_str();
    return std::string(buf.data(), buf.length());
}

}  // namespace pel::wx
