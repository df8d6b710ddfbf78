// The parts of the native dialogs that can be checked without a user: the
// file dialogs' wildcard text, the form with a scrollable text area, and a
// request parented on a window that is gone.
#include "DisplaySupport.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "gui/wx/WxDialogs.h"
#include "gui/wx/WxHandles.h"
#include "gui/wx/WxTextAreaDialog.h"

using namespace pel;

namespace {

TEST(WxDialogs, WildcardListsTheFiltersInOrder) {
    EXPECT_EQ(wx::fileWildcard({theoryFiles(), anyFiles()}),
              " Theory Files|*.teoric;*.utp;*.uttxt|Any file type|*.*");
    EXPECT_EQ(wx::fileWildcard({}), "");
}

TEST(WxDialogs, TextAreaFormHoldsTheLongMessageAboveTheEntryLine) {
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "line " + std::to_string(i) + " of the binding message\n";
    wx::WxTextAreaDialog dialog(nullptr, "User Binding", "Enter a name", wxString::FromUTF8(longText), "x'");
    EXPECT_EQ(dialog.GetTitle(), "User Binding");
    EXPECT_TRUE(dialog.area()->IsMultiLine());
    EXPECT_FALSE(dialog.area()->IsEditable());
    EXPECT_EQ(dialog.area()->GetValue(), wxString::FromUTF8(longText));
    EXPECT_TRUE(dialog.entry()->IsEditable());
    EXPECT_EQ(dialog.GetValue(), "x'");
    EXPECT_LT(dialog.area()->GetPosition().y, dialog.entry()->GetPosition().y);
}

TEST(WxDialogs, APopupMenuOnAWindowThatIsGoneChoosesNothing) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "gone");
    const WindowHandle h = wx::windowHandle(frame);
    delete frame;
    EXPECT_EQ(wx::toolkitWindow(h), nullptr);
    wx::WxDialogs dialogs;
    EXPECT_FALSE(dialogs.popupMenu(MenuRequest{h, Point{5, 5}, "Title", {"a", "b"}}).has_value());
}

}  // namespace
