/*
 * Gives keys readable names. keyName takes a key event apart and keyNameOf sorts the code: toolkit
 * special keys first, then control characters, then the few characters with names of their own,
 * and last the printable characters. Special keys are looked up in a table built at compile time,
 * with the numbered runs worked out by arithmetic. The order of the tests matters, because each
 * step relies on the earlier ones having taken their codes out.
 */
#include "gui/wx/WxKeyNames.h"

#include <array>
#include <string_view>

#include "gui/wx/WxText.h"

namespace pel::wx {

namespace {

// The names of the special keys from WXK_START on, in the toolkit's order;
// an empty name is a run of numbered keys (function keys, keypad digits,
// the hardware-specific and launch keys), named where it is used.
constexpr std::array<std::string_view, WXK_LAUNCH_F - WXK_START + 1> specialNames = [] {
    // Value-initialised, so a code not set below keeps an empty name and is passed on to
    // numberedName.
    std::array<std::string_view, WXK_LAUNCH_F - WXK_START + 1> n{};
    // Turns a key code into its table index. As the table is a constant expression, a code outside
    // it fails to compile.
    auto at = [&n](int code) -> std::string_view& { return n[static_cast<std::size_t>(code - WXK_START)]; };
    at(WXK_START) = "Start";
    at(WXK_LBUTTON) = "LButton";
    at(WXK_RBUTTON) = "RButton";
    at(WXK_CANCEL) = "Cancel";
    at(WXK_MBUTTON) = "MButton";
    at(WXK_CLEAR) = "Clear";
    at(WXK_SHIFT) = "Shift";
    at(WXK_ALT) = "Alt";
    at(WXK_CONTROL) = "Ctrl";
    at(WXK_MENU) = "Menu";
    at(WXK_PAUSE) = "Pause";
    at(WXK_CAPITAL) = "Caps Lock";
    at(WXK_END) = "End";
    at(WXK_HOME) = "Home";
    at(WXK_LEFT) = "Left";
    at(WXK_UP) = "Up";
    at(WXK_RIGHT) = "Right";
    at(WXK_DOWN) = "Down";
    at(WXK_SELECT) = "Select";
    at(WXK_PRINT) = "Print";
    at(WXK_EXECUTE) = "Execute";
    at(WXK_SNAPSHOT) = "Print Screen";
    at(WXK_INSERT) = "Insert";
    at(WXK_HELP) = "Help";
    at(WXK_MULTIPLY) = "Multiply";
    at(WXK_ADD) = "Add";
    at(WXK_SEPARATOR) = "Separator";
    at(WXK_SUBTRACT) = "Subtract";
    at(WXK_DECIMAL) = "Decimal";
    at(WXK_DIVIDE) = "Divide";
    at(WXK_NUMLOCK) = "Num Lock";
    at(WXK_SCROLL) = "Scroll Lock";
    at(WXK_PAGEUP) = "PgUp";
    at(WXK_PAGEDOWN) = "PgDn";
    at(WXK_NUMPAD_SPACE) = "KP_Space";
    at(WXK_NUMPAD_TAB) = "KP_Tab";
    at(WXK_NUMPAD_ENTER) = "KP_Enter";
    at(WXK_NUMPAD_HOME) = "KP_Home";
    at(WXK_NUMPAD_LEFT) = "KP_Left";
    at(WXK_NUMPAD_UP) = "KP_Up";
    at(WXK_NUMPAD_RIGHT) = "KP_Right";
    at(WXK_NUMPAD_DOWN) = "KP_Down";
    at(WXK_NUMPAD_PAGEUP) = "KP_PgUp";
    at(WXK_NUMPAD_PAGEDOWN) = "KP_PgDn";
    at(WXK_NUMPAD_END) = "KP_End";
    at(WXK_NUMPAD_BEGIN) = "KP_Begin";
    at(WXK_NUMPAD_INSERT) = "KP_Insert";
    at(WXK_NUMPAD_DELETE) = "KP_Delete";
    at(WXK_NUMPAD_EQUAL) = "KP_Equal";
    at(WXK_NUMPAD_MULTIPLY) = "KP_Multiply";
    at(WXK_NUMPAD_ADD) = "KP_Add";
    at(WXK_NUMPAD_SEPARATOR) = "KP_Separator";
    at(WXK_NUMPAD_SUBTRACT) = "KP_Subtract";
    at(WXK_NUMPAD_DECIMAL) = "KP_Decimal";
    at(WXK_NUMPAD_DIVIDE) = "KP_Divide";
    at(WXK_WINDOWS_LEFT) = "Windows_Left";
    at(WXK_WINDOWS_RIGHT) = "Windows_Right";
    at(WXK_WINDOWS_MENU) = "Windows_Menu";
    at(WXK_BROWSER_BACK) = "Browser_Back";
    at(WXK_BROWSER_FORWARD) = "Browser_Forward";
    at(WXK_BROWSER_REFRESH) = "Browser_Refresh";
    at(WXK_BROWSER_STOP) = "Browser_Stop";
    at(WXK_BROWSER_SEARCH) = "Browser_Search";
    at(WXK_BROWSER_FAVORITES) = "Browser_Favorites";
    at(WXK_BROWSER_HOME) = "Browser_Home";
    at(WXK_VOLUME_MUTE) = "Volume_Mute";
    at(WXK_VOLUME_DOWN) = "Volume_Down";
    at(WXK_VOLUME_UP) = "Volume_Up";
    at(WXK_MEDIA_NEXT_TRACK) = "Media_Next";
    at(WXK_MEDIA_PREV_TRACK) = "Media_Prev";
    at(WXK_MEDIA_STOP) = "Media_Stop";
    at(WXK_MEDIA_PLAY_PAUSE) = "Media_Play_Pause";
    at(WXK_LAUNCH_MAIL) = "Launch_Mail";
    return n;
}();

// The numbered runs of special keys; empty when the code is in none.
std::string numberedName(int code) {
    // Function keys count from 1, hence the added one: WXK_F5 lies 4 after WXK_F1 and gives "F5".
    // Keypad digits count from 0 and need none.
    if (code >= WXK_F1 && code <= WXK_F24) return "F" + std::to_string(code - WXK_F1 + 1);
    if (code >= WXK_NUMPAD0 && code <= WXK_NUMPAD9) return "KP_" + std::to_string(code - WXK_NUMPAD0);
    if (code >= WXK_NUMPAD_F1 && code <= WXK_NUMPAD_F4) return "KP_F" + std::to_string(code - WXK_NUMPAD_F1 + 1);
    if (code >= WXK_SPECIAL1 && code <= WXK_SPECIAL20) return "Special" + std::to_string(code - WXK_SPECIAL1 + 1);
    // The offset picks a hexadecimal digit, so offset 10 gives "Launch_A". The std::string must
    // come first, as adding a character to a plain literal would only move a pointer.
    if (code >= WXK_LAUNCH_0 && code <= WXK_LAUNCH_F) return std::string("Launch_") + "0123456789ABCDEF"[code - WXK_LAUNCH_0];
    return {};
}

std::string specialName(int code) {
    // The bounds of the table; the index below relies on this test.
    if (code < WXK_START || code > WXK_LAUNCH_F) return {};
    const std::string_view n = specialNames[static_cast<std::size_t>(code - WXK_START)];
    // Still empty when the code has no table name and is in no numbered run; keyNameOf then falls
    // back to the number.
    return n.empty() ? numberedName(code) : std::string(n);
}

// The tests fix the order of the prefixes: Shift and Ctrl with "Left" give "Ctrl+Shift+Left".
std::string prefixed(int modifiers, const std::string& base) {
    std::string out;
    if ((modifiers & wxMOD_CONTROL) != 0) out += "Ctrl+";
    if ((modifiers & wxMOD_ALT) != 0) out += "Alt+";
    if ((modifiers & wxMOD_SHIFT) != 0) out += "Shift+";
    return out + base;
}

bool isControlChar(long c) { return c >= 0 && c < 32; }

// Expects a code from 0 to 31. Code 12 becomes '@' + 12, which is 'L', so the name is "Ctrl+L"
// even if the modifiers did not report Ctrl.
std::string controlName(long c, int modifiers) {
    const bool ctrl = (modifiers & wxMOD_CONTROL) != 0;
    // With Ctrl held, code 8 is named by its letter, "Ctrl+H", and not "Backspace".
    if (!ctrl) {
        switch (c) {
            case WXK_BACK: return prefixed(modifiers, "Backspace");
            case WXK_TAB: return prefixed(modifiers, "Tab");
            case WXK_RETURN: return prefixed(modifiers, "Enter");
            case WXK_ESCAPE: return prefixed(modifiers, "Esc");
            default: break;
        }
    }
    // Ctrl with "@", a letter, "[", "\", "]", "^" or "_" gives codes 0 to 31.
    return prefixed(modifiers | wxMOD_CONTROL, std::string(1, static_cast<char>('@' + c)));
}

}  // namespace

std::string keyNameOf(int keyCode, wxChar unicodeKey, int modifiers) {
    // Drops other modifier bits, so they cannot affect the name.
    modifiers &= wxMOD_CONTROL | wxMOD_ALT | wxMOD_SHIFT;
    // Special keys are recognised by key code alone, before the Unicode character is looked at.
    if (keyCode >= WXK_START) {
        const std::string special = specialName(keyCode);
        return special.empty() ? "Key " + std::to_string(keyCode) : prefixed(modifiers, special);
    }
    // The Unicode character wins, as it says what was typed; the key code serves only when there
    // is none. If both are 0 and Ctrl is not held, the name ends up as "Key 0".
    const long c = unicodeKey != WXK_NONE ? static_cast<long>(unicodeKey) : static_cast<long>(keyCode);
    // Code 0 is Ctrl+Space (or Ctrl+@); without Ctrl it is no key at all.
    if (isControlChar(c) && (c != 0 || (modifiers & wxMOD_CONTROL) != 0)) return controlName(c, modifiers);
    // Space and Delete would show nothing readable as characters, so they are named here, and they
    // keep Shift, as in "Shift+Space".
    if (c == WXK_SPACE) return prefixed(modifiers, "Space");
    if (c == WXK_DELETE) return prefixed(modifiers, "Delete");
    // The C1 controls, surrogates and codes beyond Unicode have no face.
    if (c <= 0 || (c >= 0x80 && c < 0xA0) || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
        return "Key " + std::to_string(c);
    // Shift is removed because the character already shows it: Shift with m arrives as "M", and
    // with Alt as well the name is "Alt+M".
    return prefixed(modifiers & ~wxMOD_SHIFT, fromWx(wxString(static_cast<wxChar>(c))));
}

std::string keyName(const wxKeyEvent& e) { return keyNameOf(e.GetKeyCode(), e.GetUnicodeKey(), e.GetModifiers()); }

}  // namespace pel::wx
