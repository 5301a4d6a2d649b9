/*
 * Follows one text block from a global allocation into the clipboard and out again through edit
 * controls. The order is fixed: SetClipboardData is refused until OpenClipboard has succeeded, and
 * EmptyClipboard comes before the new data is set. Later steps use what earlier ones left: the
 * edit pastes the block's text, then its cut replaces it.
 */
#include <cstring>
#include <thread>

#include "ControlFixture.h"

namespace {

using ClipboardTest = ControlTest;

std::string ClipboardText() {
  HANDLE data = GetClipboardData(CF_TEXT);
  return data ? static_cast<const char*>(GlobalLock(data)) : "(none)";
}

TEST_F(ClipboardTest, TextGoesInByItsOpenerAndTheEditsCutAndPasteThroughIt) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
  std::memcpy(GlobalLock(block), "clip", 5);
  GlobalUnlock(block);
  EXPECT_FALSE(SetClipboardData(CF_TEXT, block)) << "not opened";
  ASSERT_TRUE(OpenClipboard(parent));
  // Starts as TRUE so that the check below passes only if the other thread really stored a
  // refusal.
  BOOL openedElsewhere = TRUE;
  std::thread other([&] { openedElsewhere = OpenClipboard(nullptr); });
  other.join();
  EXPECT_FALSE(openedElsewhere) << "one opener at a time";
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_FALSE(GlobalLock(block)) << "the block is the clipboard's now";
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(ClipboardText(), "clip");
  EXPECT_EQ(GlobalSize(GetClipboardData(CF_TEXT)), 5u);

  HWND edit = Make(WC_EDIT, ES_AUTOHSCROLL, "to ");
  // "to " is three characters long, so a caret at 3 makes the paste append.
  SendMessage(edit, EM_SETSEL, 3, 3);
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(edit), "to clip");
  SendMessage(edit, EM_SETSEL, 0, 2);
  SendMessage(edit, WM_CUT, 0, 0);
  EXPECT_EQ(ClipboardText(), "to");
  EXPECT_EQ(TextOf(edit), " clip");

  HWND rich = Make(RICHEDIT_CLASS, ES_MULTILINE, "");
  HWND readOnly = Make(RICHEDIT_CLASS, ES_MULTILINE | ES_READONLY, "");
  EXPECT_TRUE(SendMessage(rich, EM_CANPASTE, 0, 0));
  EXPECT_FALSE(SendMessage(readOnly, EM_CANPASTE, 0, 0));
  ASSERT_TRUE(OpenClipboard(parent));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(ClipboardText(), "(none)");
  EXPECT_FALSE(SendMessage(rich, EM_CANPASTE, 0, 0)) << "nothing to paste";
}

}  // namespace
