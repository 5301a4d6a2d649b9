#include <string>
#include <vector>

#include "WxTest.h"

#include <wx/notebook.h>
#include <wx/uiaction.h>

namespace {

using NativeTabsTest = wxtest::WxTest;

void AddTab(HWND tabs, int index, LPCSTR text) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<LPSTR>(text);
  SendMessage(tabs, TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

TEST_F(NativeTabsTest, TheTabControlIsANotebookUnderItsPagesAndTheCoreDecidesTheSelection) {
  HWND frame = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 420, 300);
  HWND tabs = CreateWindowEx(0, WC_TABCONTROL, nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 380, 240, frame,
                             reinterpret_cast<HMENU>(1010), nullptr, nullptr);
  AddTab(tabs, 0, "Video");
  AddTab(tabs, 1, "Audio");
  RECT display{0, 0, 380, 240};
  SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  HWND page = Create(WS_CHILD | WS_VISIBLE, display.left, display.top, display.right - display.left,
                     display.bottom - display.top, tabs);
  auto* book = dynamic_cast<wxNotebook*>(Peer(tabs)->GetChildren().front());
  ASSERT_TRUE(book);
  ASSERT_EQ(book->GetPageCount(), 2u);
  EXPECT_EQ(book->GetPageText(1), "Audio");
  EXPECT_EQ(book->GetSelection(), 0);
  EXPECT_EQ(Peer(page)->GetParent(), Peer(tabs)) << "the page lies over the notebook, in the tab control's panel";

  // Once the frame is on the screen (the first paint of a child of its own), the program selects
  // "Audio"; the user then clicks on "Video" (taken), and once the parent has heard of that, on
  // "Audio" (refused by the parent).
  wxUIActionSimulator simulator;
  const auto clickOnTab = [&](int index) {
    simulator.MouseMove(wxtest::PointOnTab(book, index));
    simulator.MouseClick();
  };
  OnFirstPaint(Create(WS_CHILD | WS_VISIBLE, 395, 255, 10, 10, frame), [&] {
    EXPECT_GE(display.top, book->GetPage(0)->GetPosition().y) << "the display area is below the native tabs";
    SendMessage(tabs, TCM_SETCURSEL, 1, 0);
    EXPECT_EQ(book->GetSelection(), 1);
    clickOnTab(0);
  });
  std::vector<UINT> notices;
  bool refuse = false;
  handlers[WM_NOTIFY] = [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
    const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
    notices.push_back(code);
    if (code == TCN_SELCHANGE) {
      refuse = true;
      PostMessage(frame, wxtest::WM_TEST, 0, 0);
    }
    if (code == TCN_SELCHANGING && refuse) PostQuitMessage(0);
    return code == TCN_SELCHANGING && refuse;
  };
  handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
    clickOnTab(1);
    return 0;
  };
  EXPECT_EQ(Run(frame), 0);
  EXPECT_EQ(notices, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE, TCN_SELCHANGING}));
  EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(book->GetSelection(), 0);
}

// A page the program draws over the tab control's notebook, the only window of the frame that
// the program draws, is painted: whether the frame was shown before its windows were made or
// after, and the tabs added before the page or after it; and painted again when asked once a tab
// added while it shows has made the notebook's own pages anew.
TEST_F(NativeTabsTest, APageOverTheNotebookIsPaintedHoweverItsTabsCame) {
  const struct {
    const char* what;
    bool shownFirst, tabsFirst;
  } cases[] = {{"shown last, tabs first", false, true},
               {"shown last, tabs after the page", false, false},
               {"shown first, tabs first", true, true},
               {"shown first, tabs after the page", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND frame = Create(WS_OVERLAPPEDWINDOW | (c.shownFirst ? WS_VISIBLE : 0), 40, 40, 420, 300);
    HWND tabs = CreateWindowEx(0, WC_TABCONTROL, nullptr, WS_CHILD | WS_VISIBLE, 10, 10, 380, 240, frame,
                               reinterpret_cast<HMENU>(1010), nullptr, nullptr);
    if (c.tabsFirst) AddTab(tabs, 0, "Video");
    RECT display{0, 0, 380, 240};
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    HWND page = Create(WS_CHILD | WS_VISIBLE, display.left, display.top, display.right - display.left,
                       display.bottom - display.top, tabs);
    if (!c.tabsFirst) AddTab(tabs, 0, "Video");
    // The desktop may expose the page more often than asked: what counts is a first paint and one
    // after the page was invalidated.
    int paints = 0, paintsAsked = 0;
    bool asked = false;
    handlers[WM_PAINT] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      if (window != page) return 0;
      if (++paints == 1) {
        AddTab(tabs, 1, "Audio");
        PostMessage(frame, wxtest::WM_TEST, 0, 0);  // once the tab has reached the notebook
      } else if (asked && ++paintsAsked == 1) {
        PostQuitMessage(0);
      }
      return 0;
    };
    handlers[wxtest::WM_TEST] = [&](HWND, WPARAM, LPARAM) -> LRESULT {
      asked = true;
      InvalidateRect(page, nullptr, TRUE);
      return 0;
    };
    ShowWindow(frame, SW_SHOW);
    EXPECT_EQ(Run(frame), 0) << "the page was not painted";
    EXPECT_EQ(paintsAsked, 1) << "painted again when asked";
    EXPECT_TRUE(wxtest::SaveScreenshot(Peer(frame)->GetParent()->GetScreenRect(),
                                       std::string("tabs-page-") + (c.shownFirst ? "shown-first" : "shown-last") +
                                           (c.tabsFirst ? "-tabs-first" : "-tabs-after")));
    DestroyWindow(frame);
  }
}

}  // namespace
