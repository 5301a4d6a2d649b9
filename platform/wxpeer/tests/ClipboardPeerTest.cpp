// The clipboard on the display is the desktop's: what the program copies the toolkit reads, and
// what the toolkit holds the program pastes.
#include <cstring>

#include "WxTest.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

using ClipboardPeerTest = wxtest::WxTest;

TEST_F(ClipboardPeerTest, TheProgramsClipboardIsTheDesktops) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 12);
  std::memcpy(GlobalLock(block), "/videos/a é", 12);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  {
    wxClipboardLocker open(wxTheClipboard);
    ASSERT_TRUE(!!open);
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_EQ(text.GetText().utf8_string(), "/videos/a é");
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("from the desktop")));
  }
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 100);
  HWND edit = wxtest::Control(WC_EDIT, "", WS_BORDER, 4, 10, 10, 200, 24, top);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(edit), "from the desktop");
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

}  // namespace
