// An owner-drawn combo box on the display: a click on it drops a list whose rows its parent
// draws, and a click on a row chooses it.
#include <string>
#include <vector>

#include "Screen.h"
#include "WxTest.h"

#include <wx/choice.h>
#include <wx/uiaction.h>

namespace {

constexpr int kId = 10067;
constexpr COLORREF kNavy = RGB(0, 0, 128);
const char* const kFaces[] = {"Courier", "Helvetica", "Times", "Utopia", "Verdana", "Zapf"};

using DroppedListTest = wxtest::WxTest;

TEST_F(DroppedListTest, AClickDropsAListOfDrawnRowsAndAClickOnARowChoosesIt) {
  HWND top = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 320, 260);
  // The parent draws each row: navy with white text when selected, else white with black.
  std::vector<std::pair<HWND, UINT>> drawn;  // the window drawn into, the row
  handlers[WM_DRAWITEM] = [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
    const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    HBRUSH brush = CreateSolidBrush(selected ? kNavy : RGB(255, 255, 255));
    FillRect(draw->hDC, &draw->rcItem, brush);
    DeleteObject(brush);
    if (draw->itemID < 6) {
      SetTextColor(draw->hDC, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
      SetBkMode(draw->hDC, TRANSPARENT);
      RECT text = draw->rcItem;
      DrawTextA(draw->hDC, kFaces[draw->itemID], -1, &text, DT_SINGLELINE | DT_VCENTER);
    }
    drawn.emplace_back(WindowFromDC(draw->hDC), draw->itemID);
    return TRUE;
  };
  std::vector<WORD> commands;
  handlers[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
    if (LOWORD(wParam) == kId) commands.push_back(HIWORD(wParam));
    return 0;
  };
  HWND combo = wxtest::Control(WC_COMBOBOX, "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP,
                               kId, 20, 20, 200, 160, top);
  for (const char* face : kFaces) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  const auto run = [&](const std::function<bool()>& done) {
    SetTimer(top, wxtest::kWatchdog, 20000, nullptr);
    const bool ended = RunModalLoop(done);
    KillTimer(top, wxtest::kWatchdog);
    return ended && done();
  };
  ASSERT_TRUE(run([&] { return !drawn.empty(); })) << "the field is drawn";
  EXPECT_FALSE(wxtest::As<wxChoice>(combo)) << "an owner-drawn combo box is drawn, not a native one";

  // A click on the combo box's button drops the list below it.
  wxUIActionSimulator simulator;
  RECT field;
  GetWindowRect(combo, &field);
  const wxPoint origin = Peer(combo)->GetScreenPosition();
  simulator.MouseMove(origin + wxPoint(field.right - field.left - 10, (field.bottom - field.top) / 2));
  simulator.MouseClick();
  HWND list = nullptr;
  ASSERT_TRUE(run([&] {
    list = FindWindow("ComboLBox", nullptr);
    return list && std::count_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.first == list; }) >= 6;
  })) << "every row is drawn by the parent into the dropped list";
  EXPECT_EQ(std::count(commands.begin(), commands.end(), CBN_DROPDOWN), 1);
  ASSERT_TRUE(Peer(list));
  EXPECT_TRUE(Peer(list)->IsShownOnScreen());
  RECT dropped;
  GetWindowRect(list, &dropped);
  EXPECT_EQ(dropped.top, field.bottom);
  const wxPoint listOrigin = Peer(list)->GetScreenPosition();
  const int height = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
  ASSERT_TRUE(run([&] { return wxtest::ScreenPixel(listOrigin + wxPoint(150, 1 + height + height / 2)) == kNavy; }))
      << "the selected row shows highlighted under the field";
  EXPECT_TRUE(wxtest::SaveScreenshot(Peer(top)->GetParent()->GetScreenRect().Union(Peer(list)->GetScreenRect()),
                                     "owner-drawn-combo"));

  // A click on the fourth row chooses it and closes the list.
  simulator.MouseMove(listOrigin + wxPoint(60, 1 + 3 * height + height / 2));
  simulator.MouseClick();
  ASSERT_TRUE(run([&] { return std::count(commands.begin(), commands.end(), CBN_SELCHANGE) == 1; }));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_TRUE(run([&] { return !IsWindow(list); })) << "the list goes";
  EXPECT_EQ(GetFocus(), combo) << "the keyboard stayed with the combo box";
  EXPECT_TRUE(run([&] { return wxWindow::FindFocus() == Peer(combo); }));

  // The keys: F4 drops the list, Down moves the highlight, Enter chooses.
  simulator.Char(WXK_F4);
  ASSERT_TRUE(run([&] { return SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  simulator.Char(WXK_DOWN);
  simulator.Char(WXK_RETURN);
  ASSERT_TRUE(run([&] { return std::count(commands.begin(), commands.end(), CBN_SELCHANGE) == 2; }));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 4);
}

}  // namespace
