/*
 * Sends Win32 messages to a native tool bar and status bar and reads the result back through the
 * wxWidgets object that stands for each. State also goes the other way: an announced event and a
 * real click on the wx tool bar must reach the frame as WM_COMMAND. The handlers are lambdas that
 * refer to locals of the running test, so they serve that test only.
 */
#include <cstring>
#include <vector>

#include "WxTest.h"

#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

namespace {

using wxtest::As;

constexpr int kAdd = 32773;
constexpr int kRemove = 32774;
constexpr int kMono = 32775;

using NativeBarsTest = wxtest::WxTest;

// A zero size will do because these common controls place and size themselves in the parent. For a
// child window the menu argument carries the control id.
HWND Bar(LPCSTR className, DWORD style, int id, HWND parent) {
  return CreateWindowEx(0, className, nullptr, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
}

// Three 16 x 15 images side by side: red, green, blue, each on a top row of button face.
HBITMAP Strip() {
  // CreateBitmap wants rows padded to an even number of bytes; 48 * 3 = 144 is even already, so
  // nothing is added.
  constexpr int kWidth = 48, kHeight = 15, kRow = kWidth * 3 + (kWidth * 3) % 2;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  std::vector<BYTE> bits(static_cast<std::size_t>(kRow * kHeight));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      BYTE* pixel = &bits[static_cast<std::size_t>(y * kRow + x * 3)];
      if (y == 0) {
        pixel[0] = GetBValue(face), pixel[1] = GetGValue(face), pixel[2] = GetRValue(face);
      } else {
        // Bytes run blue, green, red, so the index falls as x grows: x = 8 gives 2 (red), 24 gives
        // 1 (green), 40 gives 0 (blue).
        pixel[2 - x / 16] = 0xFF;
      }
    }
  return CreateBitmap(kWidth, kHeight, 1, 24, bits.data());
}

HWND ToolBarOf(HWND frame) {
  HWND bar = Bar(TOOLBARCLASSNAME, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS, 0xE800, frame);
  // The image size comes before the bitmap, since it tells the bar where to cut the strip.
  SendMessage(bar, TB_SETBITMAPSIZE, 0, MAKELPARAM(16, 15));
  HBITMAP strip = Strip();
  TBADDBITMAP images{nullptr, reinterpret_cast<UINT_PTR>(strip)};
  SendMessage(bar, TB_ADDBITMAP, 3, reinterpret_cast<LPARAM>(&images));
  DeleteObject(strip);
  TBBUTTON buttons[4] = {};
  buttons[0] = {0, kAdd, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0};
  buttons[1] = {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0};
  buttons[2] = {1, kRemove, 0, TBSTYLE_BUTTON, {}, 0, 0};
  buttons[3] = {2, kMono, TBSTATE_ENABLED, TBSTYLE_CHECK, {}, 0, 0};
  SendMessage(bar, TB_ADDBUTTONS, 4, reinterpret_cast<LPARAM>(buttons));
  SendMessage(bar, TB_AUTOSIZE, 0, 0);
  return bar;
}

TEST_F(NativeBarsTest, TheToolBarShowsTheButtonsAndClicksTheCoresOnes) {
  HWND frame = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 240);
  // Tip text is given in both ways the structure allows: a pointer to text that outlives the call,
  // or a copy in its own buffer.
  handlers[WM_NOTIFY] = [](HWND, WPARAM, LPARAM lParam) -> LRESULT {
    auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
    if (info->hdr.code != TTN_GETDISPINFO) return 0;
    if (info->hdr.idFrom == kAdd) info->lpszText = const_cast<LPSTR>("Add...");
    if (info->hdr.idFrom == kMono) std::strcpy(info->szText, "Mono");
    return 0;
  };
  std::vector<int> commands;
  handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    commands.push_back(LOWORD(wParam));
    if (LOWORD(wParam) == kAdd) PostQuitMessage(0);
    return 0;
  };
  HWND bar = ToolBarOf(frame);
  wxToolBar* tools = As<wxToolBar>(bar);
  ASSERT_TRUE(tools);
  // The separator counts as a tool and the wx ids follow position from 1: kAdd is 1, kRemove 3 and
  // kMono 4.
  ASSERT_EQ(tools->GetToolsCount(), 4u);
  EXPECT_EQ(tools->GetToolShortHelp(1), "Add...");
  EXPECT_EQ(tools->GetToolShortHelp(4), "Mono");
  EXPECT_FALSE(tools->GetToolEnabled(3));
  EXPECT_EQ(tools->GetToolBitmapSize(), wxSize(16, 15));
  // Column 8 of the third image is column 40 of the strip, pure blue from row 1 down; row 0 is
  // button face and must come out transparent.
  const wxImage image = tools->FindById(4)->GetNormalBitmap().ConvertToImage();
  EXPECT_EQ(image.GetBlue(8, 7), 0xFF) << "the third image of the strip";
  EXPECT_EQ(image.GetRed(8, 7), 0);
  ASSERT_TRUE(image.HasAlpha()) << "the button face lets the bar's own background through";
  EXPECT_EQ(image.GetAlpha(8, 0), 0);
  EXPECT_EQ(image.GetAlpha(8, 7), 255);
  RECT rect;
  GetWindowRect(bar, &rect);
  EXPECT_GE(rect.bottom - rect.top, tools->GetBestSize().y) << "the core's bar is as high as the widget needs";

  SendMessage(bar, TB_ENABLEBUTTON, kRemove, TRUE);
  EXPECT_TRUE(tools->GetToolEnabled(3));
  // The event carries no checked state, so the TRUE read back comes from the core toggling its own
  // button. This also puts kMono first in commands.
  wxCommandEvent toggled(wxEVT_TOOL, 4);
  toggled.SetEventObject(tools);
  tools->ProcessWindowEvent(toggled);
  EXPECT_EQ(SendMessage(bar, TB_ISBUTTONCHECKED, kMono, 0), TRUE);
  EXPECT_TRUE(tools->GetToolState(4));
  SendMessage(bar, TB_CHECKBUTTON, kMono, FALSE);
  EXPECT_FALSE(tools->GetToolState(4));

  // A real click on the first tool, at the bar's left end, once the frame is on the screen (the
  // first paint of a child below the bar).
  wxUIActionSimulator simulator;
  OnFirstPaint(Create(WS_CHILD | WS_VISIBLE, 360, 160, 20, 20, frame), [&] {
    const wxRect area = tools->GetScreenRect();
    simulator.MouseMove(area.x + tools->GetToolSize().x / 2 + 2, area.y + area.height / 2);
    simulator.MouseClick();
  });
  EXPECT_EQ(Run(frame), 0);
  EXPECT_EQ(commands, (std::vector<int>{kMono, kAdd}));
}

TEST_F(NativeBarsTest, TheStatusBarShowsThePartsAndTheSimpleText) {
  HWND frame = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 240);
  HWND bar = Bar(STATUSCLASSNAME, SBARS_SIZEGRIP, 0xE801, frame);
  wxStatusBar* status = As<wxStatusBar>(bar);
  ASSERT_TRUE(status);
  // These are right edges, not widths: the parts are 200, 260 - 200 = 60, and the rest of the bar,
  // which wx gives as -1.
  const int edges[] = {200, 260, -1};
  SendMessage(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
  SendMessage(bar, SB_SETTEXT, 0, reinterpret_cast<LPARAM>("Ready"));
  SendMessage(bar, SB_SETTEXT, 1 | SBT_NOBORDERS, reinterpret_cast<LPARAM>("CAP"));
  ASSERT_EQ(status->GetFieldsCount(), 3);
  EXPECT_EQ(status->GetStatusWidth(0), 200);
  EXPECT_EQ(status->GetStatusWidth(1), 60);
  EXPECT_EQ(status->GetStatusWidth(2), -1);
  EXPECT_EQ(status->GetStatusText(0), "Ready");
  EXPECT_EQ(status->GetStatusText(1), "CAP");
  EXPECT_EQ(status->GetStatusStyle(1), wxSB_FLAT);

  SendMessage(bar, SB_SIMPLE, TRUE, 0);
  // The simple text is kept apart from the parts, so "Ready" is back once simple mode ends.
  SendMessage(bar, SB_SETTEXT, SB_SIMPLEID, reinterpret_cast<LPARAM>("Open an existing conversion list..."));
  ASSERT_EQ(status->GetFieldsCount(), 1);
  EXPECT_EQ(status->GetStatusText(0), "Open an existing conversion list...");
  SendMessage(bar, SB_SIMPLE, FALSE, 0);
  EXPECT_EQ(status->GetFieldsCount(), 3);
  EXPECT_EQ(status->GetStatusText(0), "Ready");

  RECT rect, client;
  GetWindowRect(bar, &rect);
  GetClientRect(frame, &client);
  POINT origin{rect.left, rect.top};
  ScreenToClient(frame, &origin);
  EXPECT_GE(rect.bottom - rect.top, status->GetBestSize().y);
  EXPECT_EQ(origin.y + rect.bottom - rect.top, client.bottom) << "along the bottom";
  EXPECT_EQ(status->GetPosition().y + status->GetSize().y, Peer(frame)->GetClientSize().y);
}

}  // namespace
