// The names the Matches panel echoes for typed keys: every control code
// with and without modifiers, the named special keys, and characters. A
// toolkit assertion on the way fails the test (see DisplayMain.cpp).
#include <gtest/gtest.h>

#include <wx/event.h>

#include <string>

#include "gui/wx/WxKeyNames.h"

using pel::wx::keyName;
using pel::wx::keyNameOf;

namespace {

// What a control code is called: "Ctrl+" with its letter or sign, except
// for the four keys that have codes of their own while Ctrl is not held.
std::string controlCodeName(int code, int mods) {
    const std::string tail = std::string(1, static_cast<char>('@' + code));
    if ((mods & wxMOD_CONTROL) == 0) {
        const std::string plain = code == WXK_BACK ? "Backspace" : code == WXK_TAB ? "Tab"
                                  : code == WXK_RETURN ? "Enter" : code == WXK_ESCAPE ? "Esc" : "";
        if (!plain.empty()) return std::string((mods & wxMOD_ALT) ? "Alt+" : "") + ((mods & wxMOD_SHIFT) ? "Shift+" : "") + plain;
    }
    return std::string("Ctrl+") + ((mods & wxMOD_ALT) ? "Alt+" : "") + ((mods & wxMOD_SHIFT) ? "Shift+" : "") + tail;
}

TEST(WxKeyNames, EveryControlCodeWithAndWithoutModifiers) {
    const int modifierSets[] = {wxMOD_NONE,  wxMOD_CONTROL, wxMOD_SHIFT, wxMOD_ALT, wxMOD_CONTROL | wxMOD_SHIFT,
                                wxMOD_CONTROL | wxMOD_ALT, wxMOD_CONTROL | wxMOD_ALT | wxMOD_SHIFT};
    for (int code = 0; code < 32; ++code) {
        for (int mods : modifierSets) {
            if (code == 0 && (mods & wxMOD_CONTROL) == 0) continue;  // no key at all, below
            // As the toolkit delivers it: the code both as key code and as character.
            wxKeyEvent e(wxEVT_CHAR);
            e.m_keyCode = code;
            e.m_uniChar = static_cast<wxChar>(code);
            e.m_controlDown = (mods & wxMOD_CONTROL) != 0;
            e.m_altDown = (mods & wxMOD_ALT) != 0;
            e.m_shiftDown = (mods & wxMOD_SHIFT) != 0;
            EXPECT_EQ(keyName(e), controlCodeName(code, mods)) << "code " << code << " modifiers " << mods;
        }
    }
    EXPECT_EQ(keyNameOf(WXK_CONTROL_L, WXK_CONTROL_L, wxMOD_CONTROL), "Ctrl+L");
    EXPECT_EQ(keyNameOf(WXK_CONTROL_L, WXK_NONE, wxMOD_NONE), "Ctrl+L");
    EXPECT_EQ(keyNameOf(WXK_ESCAPE, WXK_ESCAPE, wxMOD_CONTROL), "Ctrl+[");
    EXPECT_EQ(keyNameOf(0, 0, wxMOD_CONTROL), "Ctrl+@");
    EXPECT_EQ(keyNameOf(0, WXK_NONE, wxMOD_NONE), "Key 0");
}

TEST(WxKeyNames, SpecialKeysAndCharacters) {
    struct Case {
        int code;
        wxChar uni;
        int mods;
        const char* name;
    };
    const Case cases[] = {
        {'m', 'm', wxMOD_NONE, "m"},
        {'M', 'M', wxMOD_SHIFT, "M"},  // Shift is in the character
        {'m', 'm', wxMOD_ALT, "Alt+m"},
        {'1', '1', wxMOD_CONTROL, "Ctrl+1"},
        {WXK_SPACE, ' ', wxMOD_NONE, "Space"},
        {WXK_SPACE, ' ', wxMOD_CONTROL, "Ctrl+Space"},
        {WXK_DELETE, 127, wxMOD_NONE, "Delete"},
        {WXK_NONE, 0xE9, wxMOD_NONE, "\xC3\xA9"},
        {WXK_NONE, 0x85, wxMOD_NONE, "Key 133"},
        {WXK_NONE, 0xD800, wxMOD_NONE, "Key 55296"},
        {WXK_LEFT, WXK_NONE, wxMOD_NONE, "Left"},
        {WXK_LEFT, WXK_NONE, wxMOD_SHIFT, "Shift+Left"},
        {WXK_DOWN, WXK_NONE, wxMOD_CONTROL | wxMOD_ALT, "Ctrl+Alt+Down"},
        {WXK_HOME, WXK_NONE, wxMOD_NONE, "Home"},
        {WXK_PAGEUP, WXK_NONE, wxMOD_NONE, "PgUp"},
        {WXK_PAGEDOWN, WXK_NONE, wxMOD_NONE, "PgDn"},
        {WXK_INSERT, WXK_NONE, wxMOD_NONE, "Insert"},
        {WXK_F1, WXK_NONE, wxMOD_NONE, "F1"},
        {WXK_F24, WXK_NONE, wxMOD_NONE, "F24"},
        {WXK_NUMPAD0, WXK_NONE, wxMOD_NONE, "KP_0"},
        {WXK_NUMPAD9, WXK_NONE, wxMOD_NONE, "KP_9"},
        {WXK_NUMPAD_F4, WXK_NONE, wxMOD_NONE, "KP_F4"},
        {WXK_NUMPAD_ENTER, WXK_NONE, wxMOD_NONE, "KP_Enter"},
        {WXK_NUMPAD_DIVIDE, WXK_NONE, wxMOD_NONE, "KP_Divide"},
        {WXK_SHIFT, WXK_NONE, wxMOD_SHIFT, "Shift+Shift"},
        {WXK_CAPITAL, WXK_NONE, wxMOD_NONE, "Caps Lock"},
        {WXK_WINDOWS_MENU, WXK_NONE, wxMOD_NONE, "Windows_Menu"},
        {WXK_SPECIAL1, WXK_NONE, wxMOD_NONE, "Special1"},
        {WXK_SPECIAL20, WXK_NONE, wxMOD_NONE, "Special20"},
        {WXK_MEDIA_PLAY_PAUSE, WXK_NONE, wxMOD_NONE, "Media_Play_Pause"},
        {WXK_LAUNCH_MAIL, WXK_NONE, wxMOD_NONE, "Launch_Mail"},
        {WXK_LAUNCH_0, WXK_NONE, wxMOD_NONE, "Launch_0"},
        {WXK_LAUNCH_F, WXK_NONE, wxMOD_NONE, "Launch_F"},
        {WXK_LAUNCH_F + 1, WXK_NONE, wxMOD_NONE, "Key 448"},
    };
    static_assert(WXK_LAUNCH_F + 1 == 448);
    for (const Case& c : cases) EXPECT_EQ(keyNameOf(c.code, c.uni, c.mods), c.name) << "code " << c.code;

    // Every special key the toolkit defines has a name of its own (the code
    // after WXK_WINDOWS_MENU is a key of another platform only).
    EXPECT_EQ(keyNameOf(WXK_WINDOWS_MENU + 1, WXK_NONE, wxMOD_NONE), "Key 396");
    for (int code = WXK_START; code <= WXK_LAUNCH_F; ++code) {
        if (code == WXK_WINDOWS_MENU + 1) continue;
        const std::string n = keyNameOf(code, WXK_NONE, wxMOD_NONE);
        EXPECT_FALSE(n.empty() || n.rfind("Key ", 0) == 0) << "code " << code << ": " << n;
    }
}

}  // namespace
