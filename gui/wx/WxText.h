// Texts between our UTF-8 strings and the toolkit's strings.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace pel::wx {

// The text as the toolkit shows it; a byte that is not well-formed UTF-8
// shows as U+FFFD (the toolkit's own conversion would drop the whole text).
wxString toWx(std::string_view utf8);

// The toolkit's text as UTF-8.
std::string fromWx(const wxString& s);

}  // namespace pel::wx
