/*
 * Tests when a tooltip shows, which text it takes and what hides it. Mouse messages reach the
 * tooltip by TTM_RELAYEVENT, and a fake tick count replaces real waiting: advancing the clock
 * makes the delay run out, and dispatching the pending messages lets the tooltip act on it. Texts
 * come either from the tool itself or, for a callback tool, from the parent's answer to a
 * notification.
 */
#include <cstring>

#include "ControlFixture.h"

namespace {

using ToolTipTest = ControlTest;

TEST_F(ToolTipTest, RelayedMovesShowTheToolsTipAfterTheDelayAndAClickHidesIt) {
  StFakeTickCount clock;
  HWND button = Make(WC_BUTTON, 0, "Play", 11012, 40, 20);
  HWND tips = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                             parent, nullptr, nullptr, nullptr);
  // TTF_IDISHWND makes the id a window handle, so the whole button is the tool and the rectangle
  // stays empty. The second tool is instead a rectangle in the parent's client area, with the
  // plain id 7.
  TOOLINFO play{sizeof(TOOLINFO), TTF_IDISHWND, parent, reinterpret_cast<UINT_PTR>(button), {}, nullptr,
                const_cast<LPSTR>("Play"), 0};
  TOOLINFO area{sizeof(TOOLINFO), 0, parent, 7, {200, 0, 260, 30}, nullptr, const_cast<LPSTR>("Time line"), 0};
  ASSERT_TRUE(SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&play)));
  ASSERT_TRUE(SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&area)));
  EXPECT_FALSE(SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&area))) << "one tool per id";
  EXPECT_EQ(SendMessage(tips, TTM_GETTOOLCOUNT, 0, 0), 2);
  SendMessage(tips, TTM_SETDELAYTIME, TTDT_INITIAL, 300);

  MSG move{button, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
  SendMessage(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
  // 299 ms is one short of the delay of 300; the single millisecond after it pins the exact limit.
  clock.Advance(299);
  DispatchPendingMessages();
  EXPECT_FALSE(IsWindowVisible(tips));
  clock.Advance(1);
  DispatchPendingMessages();
  EXPECT_TRUE(IsWindowVisible(tips));
  EXPECT_EQ(TextOf(tips), "Play");
  TOOLINFO current{};
  // The size must be filled in before the call, since the control tells versions of the structure
  // apart by it.
  current.cbSize = sizeof current;
  EXPECT_TRUE(SendMessage(tips, TTM_GETCURRENTTOOL, 0, reinterpret_cast<LPARAM>(&current)));
  EXPECT_EQ(current.uId, reinterpret_cast<UINT_PTR>(button));

  MSG down{button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5), 0, {}};
  SendMessage(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&down));
  EXPECT_FALSE(IsWindowVisible(tips));

  // The point (210, 10) lies inside the second tool's rectangle, 200 to 260 by 0 to 30.
  MSG over{parent, WM_MOUSEMOVE, 0, MAKELPARAM(210, 10), 0, {}};
  SendMessage(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&over));
  // The text changes while the delay is still running, and the tip must come up with the new one.
  area.lpszText = const_cast<LPSTR>("Time line: 00:00:05");
  SendMessage(tips, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&area));
  clock.Advance(300);
  DispatchPendingMessages();
  EXPECT_EQ(TextOf(tips), "Time line: 00:00:05");
  SendMessage(tips, TTM_ACTIVATE, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(tips)) << "an inactive tooltip hides";
  // The window and id pick out the tool, so the changed text in the structure does not matter.
  SendMessage(tips, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&area));
  EXPECT_EQ(SendMessage(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  // The result is the previous width; -1 means that no limit was set.
  EXPECT_EQ(SendMessage(tips, TTM_SETMAXTIPWIDTH, 0, 400), -1);
  EXPECT_EQ(SendMessage(tips, TTM_GETMAXTIPWIDTH, 0, 0), 400);
}

TEST_F(ToolTipTest, ACallbackToolAsksItsWindowForTheTextEachTimeItIsNeeded) {
  StFakeTickCount clock;
  HWND tips = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
  TOOLINFO row{sizeof(TOOLINFO), 0, parent, 3, {0, 0, 100, 20}, nullptr, LPSTR_TEXTCALLBACK, 0};
  ASSERT_TRUE(SendMessage(tips, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&row)));
  int asked = 0;
  answers[WM_NOTIFY] = [&](WPARAM id, LPARAM lParam) -> LRESULT {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    // The tooltip sends the parent other notifications too, which must not count as questions.
    if (info->hdr.code != TTN_GETDISPINFO) return 0;
    EXPECT_EQ(id, 3u);
    EXPECT_EQ(info->hdr.hwndFrom, tips);
    ++asked;
    // Both ways of answering are covered: the first copies into the structure's own buffer, the
    // second points it at a text of the parent's.
    if (asked == 1) std::strcpy(info->szText, "/videos/clip.avi");
    else info->lpszText = const_cast<LPSTR>("/videos/other.avi");
    return 0;
  };
  char text[80] = {};
  // The copy keeps the window and id that name the tool; only the text pointer changes, to the
  // buffer that receives the answer.
  TOOLINFO read = row;
  read.lpszText = text;
  SendMessage(tips, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&read));
  EXPECT_STREQ(text, "/videos/clip.avi");
  MSG move{parent, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
  SendMessage(tips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
  clock.Advance(1000);
  DispatchPendingMessages();
  EXPECT_EQ(TextOf(tips), "/videos/other.avi") << "asked again when it shows";
  EXPECT_EQ(asked, 2);
  // The handler refers to locals of this test, so it has to go before they do.
  answers.erase(WM_NOTIFY);
}

}  // namespace
