// Windows that enable tooltips: the tool under the pointer, its text asked when it shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"
#include "win32/Resource.h"

namespace {

constexpr UINT kClipButton = 7321;
const SStringResource kClipTip{"Shows the clip\nClip"};
const CResourceRegistration kResources(&kClipTip, {{RT_STRING, static_cast<int>(kClipButton), &kClipTip}});

// A list of 20-pixel rows whose tools are the rows, their tips asked as they show.
class CRows : public CWnd {
 public:
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* tool) const override {
    if (point.y >= 100) return CWnd::OnToolHitTest(point, tool);  // the children below the rows
    const int row = point.y / 20;
    tool->hwnd = m_hWnd;
    tool->uId = static_cast<UINT_PTR>(row + 1);
    tool->rect = RECT{0, row * 20, 200, row * 20 + 20};
    tool->lpszText = LPSTR_TEXTCALLBACK;
    return row + 1;
  }

 protected:
  BOOL OnRowTip(UINT id, NMHDR* header, LRESULT*) {
    if (id == 0 || id > 5) return FALSE;
    std::snprintf(reinterpret_cast<NMTTDISPINFO*>(header)->szText, 80, "/videos/row %u.avi", id - 1);
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRows, CWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 1, 5, &CRows::OnRowTip)
END_MESSAGE_MAP()

class EnableToolTipsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rows.CreateEx(0, nullptr, "rows", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, nullptr, nullptr));
    button = CreateWindowEx(0, "Button", "Clip", WS_CHILD | WS_VISIBLE, 10, 110, 60, 20, rows,
                            reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kClipButton)), nullptr, nullptr);
  }
  void TearDown() override {
    rows.DestroyWindow();
    DispatchPendingMessages();
  }
  // The pointer moves over a window; the thread's pump sees it.
  static void MoveTo(HWND window, int x, int y) {
    PostMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    DispatchPendingMessages();
  }
  // The one tool of the thread's tooltip control and its text.
  static std::string ToolText(HWND* window = nullptr) {
    HWND tips = FindWindow(TOOLTIPS_CLASS, nullptr);
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    if (!tips || !SendMessage(tips, TTM_ENUMTOOLS, 0, reinterpret_cast<LPARAM>(&tool))) return "(no tool)";
    if (window) *window = (tool.uFlags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.uId) : tool.hwnd;
    char text[80] = {};
    tool.lpszText = text;
    SendMessage(tips, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
  }
  CWinThread thread;
  CRows rows;
  HWND button = nullptr;
};

TEST_F(EnableToolTipsTest, TheToolUnderThePointerIsTheOneTheWindowNamesWithTheTextItGives) {
  StFakeTickCount clock;
  MoveTo(rows, 50, 30);
  EXPECT_EQ(ToolText(), "(no tool)") << "tooltips not enabled yet";
  rows.EnableToolTips();
  MoveTo(rows, 50, 30);
  HWND tooled = nullptr;
  EXPECT_EQ(ToolText(&tooled), "/videos/row 1.avi");
  EXPECT_EQ(tooled, rows.GetSafeHwnd());
  MoveTo(rows, 50, 75);
  EXPECT_EQ(ToolText(), "/videos/row 3.avi") << "the tool follows the pointer, one at a time";
  EXPECT_EQ(SendMessage(FindWindow(TOOLTIPS_CLASS, nullptr), TTM_GETTOOLCOUNT, 0, 0), 1);

  // A child window's tool, its tip the part of its id's string after the line break; the
  // pointer over the child itself counts.
  MoveTo(button, 5, 5);
  EXPECT_EQ(ToolText(&tooled), "Clip");
  EXPECT_EQ(tooled, button);

  // The tip shows once the pointer rests.
  MoveTo(button, 6, 5);
  clock.Advance(2000);
  DispatchPendingMessages();
  char shown[80] = {};
  GetWindowText(FindWindow(TOOLTIPS_CLASS, nullptr), shown, sizeof shown);
  EXPECT_STREQ(shown, "Clip");

  rows.EnableToolTips(FALSE);
  EXPECT_EQ(ToolText(), "(no tool)");
}

}  // namespace
