// The screen capture source's page over a host window that holds its controls: what it shows of
// the source, which edits it keeps and marks dirty, and what Apply hands the source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TComPtr.h"
#include "filtertests/PageSite.h"
#include "qtfilters/CScreenCapturePage.h"
#include "qtfilters/CScreenCaptureSource.h"
#include "win32/CommonControls.h"
#include "win32/Windows.h"

namespace {

// The page that HostProcedure forwards to. A plain window procedure has no access to the fixture,
// hence the global; it is null while no page should hear from the host.
CScreenCapturePage* sPage = nullptr;

// The host passes its controls' notifications to the page, as a page frame does.
LRESULT HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && sPage) return sPage->OnReceiveMessage(window, message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

// Holds a real source, a page and a plain window that stands in for the page's dialog. Tests set
// the source up through mSettings, call Open, and then act on the controls by their ids.
class CScreenCapturePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &HostProcedure;
    windowClass.lpszClassName = "ScreenPageHost";
    RegisterClass(&windowClass);
    mHost = CreateWindowEx(0, "ScreenPageHost", "", 0, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    // Counts on the four edit ids being consecutive, as the page's own message handling does.
    for (int id = CScreenCapturePage::kXEdit; id <= CScreenCapturePage::kHeightEdit; ++id) Control(WC_EDIT, 0, id);
    Control(WC_BUTTON, BS_AUTOCHECKBOX, CScreenCapturePage::kCursorBox);
    Control(WC_COMBOBOX, CBS_DROPDOWNLIST, CScreenCapturePage::kModeCombo);
    HRESULT hr = S_OK;
    mSource = TComPtr<CScreenCaptureSource>(static_cast<CScreenCaptureSource*>(CScreenCaptureSource::CreateInstance(nullptr, &hr)));
    ASSERT_EQ(hr, S_OK);
    // This reference is held raw and released in TearDown. The tests use it to look at the source
    // without going through the page.
    ASSERT_EQ(mSource->QueryInterface(IID_IScreenCaptureSettings, reinterpret_cast<void**>(&mSettings)), S_OK);
    mPage = TComPtr<CScreenCapturePage>(new CScreenCapturePage(nullptr));
    // Set after the controls exist, so notifications raised while they are created never reach the
    // page.
    sPage = mPage.Get();
    mPage->SetPageSite(&mSite);
  }
  void TearDown() override {
    // Empties the page's object list while the source is still alive, so the page gives up its
    // settings interface first.
    mPage->SetObjects(0, nullptr);
    mPage->SetPageSite(nullptr);
    // Cleared before the window goes, so notifications sent during its destruction end in
    // DefWindowProc.
    sPage = nullptr;
    if (mSettings) mSettings->Release();
    DestroyWindow(mHost);
    UnregisterClass("ScreenPageHost", nullptr);
  }
  // For a child window the menu argument is the control's id, which is how the dialog item
  // functions find it.
  void Control(LPCSTR className, DWORD style, int id) {
    CreateWindowEx(0, className, "", WS_CHILD | style, 0, 0, 80, 20, mHost,
                   reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr, nullptr);
  }
  // The order matters: SetObjects connects the page, which reads the source's settings then and
  // not later, and Activate gives it its window. The host is no real dialog, so WM_INITDIALOG is
  // sent by hand to fill the combo and show the values.
  void Open() {
    IUnknown* object = static_cast<IBaseFilter*>(mSource.Get());
    ASSERT_EQ(mPage->SetObjects(1, &object), S_OK);
    ASSERT_EQ(mPage->Activate(mHost, nullptr, FALSE), S_OK);
    mPage->OnReceiveMessage(mHost, WM_INITDIALOG, 0, 0);
  }
  std::string Shown(int id) const {
    char text[64] = {};
    GetDlgItemText(mHost, id, text, sizeof text);
    return text;
  }
  int SelectedMode() const {
    return static_cast<int>(SendDlgItemMessage(mHost, CScreenCapturePage::kModeCombo, CB_GETCURSEL, 0, 0));
  }
  // The user's choice, told to the host as the control would.
  void ChooseMode(int index) {
    // CB_SETCURSEL raises no CBN_SELCHANGE of its own, so the notification has to be sent
    // separately.
    SendDlgItemMessage(mHost, CScreenCapturePage::kModeCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(mHost, WM_COMMAND, MAKEWPARAM(CScreenCapturePage::kModeCombo, CBN_SELCHANGE), 0);
  }
  // Sets the state first and then sends BN_CLICKED, because CheckDlgButton does not notify and the
  // page reads the box when it hears of the click.
  void ClickCursorBox(bool ticked) {
    CheckDlgButton(mHost, CScreenCapturePage::kCursorBox, ticked ? BST_CHECKED : BST_UNCHECKED);
    SendMessage(mHost, WM_COMMAND, MAKEWPARAM(CScreenCapturePage::kCursorBox, BN_CLICKED), 0);
  }

  HWND mHost = nullptr;
  CPageSite mSite;
  TComPtr<CScreenCaptureSource> mSource;
  IScreenCaptureSettings* mSettings = nullptr;
  TComPtr<CScreenCapturePage> mPage;
};

TEST_F(CScreenCapturePageTest, ShowsTheSourcesSettings) {
  // The values are all in place before Open, since the page reads them while connecting.
  mSettings->SetX(16);
  mSettings->SetY(8);
  mSettings->SetWidth(320);
  mSettings->SetHeight(240);
  mSettings->SetWantCursor(false);
  mSettings->SetCapture(kCaptureRect);
  Open();
  std::vector<std::string> modes;
  for (int i = 0; i < 4; ++i) {
    char text[32] = {};
    SendDlgItemMessage(mHost, CScreenCapturePage::kModeCombo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(text));
    modes.emplace_back(text);
  }
  EXPECT_EQ(modes, (std::vector<std::string>{"Screen", "Rect", "Window", "Cursor"}));
  // Index 1 is "Rect", the mode set above.
  EXPECT_EQ(SelectedMode(), 1);
  EXPECT_EQ(Shown(CScreenCapturePage::kXEdit), "16");
  EXPECT_EQ(Shown(CScreenCapturePage::kYEdit), "8");
  EXPECT_EQ(Shown(CScreenCapturePage::kWidthEdit), "320");
  EXPECT_EQ(Shown(CScreenCapturePage::kHeightEdit), "240");
  EXPECT_EQ(IsDlgButtonChecked(mHost, CScreenCapturePage::kCursorBox), static_cast<UINT>(BST_UNCHECKED));
  EXPECT_EQ(mPage->IsPageDirty(), S_FALSE) << "showing the settings changes nothing";
  // Filling the edits did raise EN_CHANGE, but with values equal to the page's copies, so the site
  // was told of no change.
  EXPECT_TRUE(mSite.changes.empty());
}

// Follows edits from the controls into the page and, after Apply, into the source, then applies a
// second mode to show that the page stays connected.
TEST_F(CScreenCapturePageTest, EditsAreKeptUntilApplyHandsThemToTheSourceTheModeLast) {
  mSettings->SetCapture(kCaptureScreen);
  Open();
  SetDlgItemText(mHost, CScreenCapturePage::kXEdit, "abc");
  EXPECT_EQ(mPage->IsPageDirty(), S_FALSE) << "text that is no number is not taken";
  // Setting the text of an edit raises EN_CHANGE, so each of these lines is taken by the page at
  // once.
  SetDlgItemText(mHost, CScreenCapturePage::kXEdit, "40");
  SetDlgItemText(mHost, CScreenCapturePage::kYEdit, "24");
  SetDlgItemText(mHost, CScreenCapturePage::kWidthEdit, "200");
  SetDlgItemText(mHost, CScreenCapturePage::kHeightEdit, "96");
  ClickCursorBox(false);
  ChooseMode(1);
  EXPECT_EQ(mPage->EditedMode(), kCaptureRect);
  EXPECT_EQ(mPage->EditedX(), 40);
  EXPECT_FALSE(mPage->EditedWantCursor());
  EXPECT_EQ(mPage->IsPageDirty(), S_OK);
  // Starts at a value that no mode check here expects, so a getter that wrote nothing would be
  // noticed.
  LONG mode = -1;
  mSettings->GetCapture(&mode);
  EXPECT_EQ(mode, kCaptureScreen) << "nothing reaches the source before Apply";

  ASSERT_EQ(mPage->Apply(), S_OK);
  USHORT x = 0, y = 0, width = 0, height = 0;
  // Starts as the opposite of what is expected, so the false below has to come from the source.
  bool cursor = true;
  mSettings->GetCapture(&mode);
  mSettings->GetX(&x);
  mSettings->GetY(&y);
  mSettings->GetWidth(&width);
  mSettings->GetHeight(&height);
  mSettings->GetWantCursor(&cursor);
  EXPECT_EQ(mode, kCaptureRect);
  // The rectangle in effect: set before the mode, so the rectangle mode takes it as it is.
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 24);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 96);
  EXPECT_FALSE(cursor);
  EXPECT_EQ(mPage->IsPageDirty(), S_FALSE);
  // Apply shows the values again, and the choice must survive that.
  EXPECT_EQ(SelectedMode(), 1);

  ChooseMode(2);
  ASSERT_EQ(mPage->Apply(), S_OK);
  mSettings->GetCapture(&mode);
  EXPECT_EQ(mode, kCaptureWindow);
}

TEST_F(CScreenCapturePageTest, ConnectsOnlyToTheScreenCaptureSettings) {
  // The page has not been opened here, so there is no connection to end.
  EXPECT_EQ(mPage->OnDisconnect(), E_UNEXPECTED);
  // An object that offers no capture settings. The reference taken on the next line is given back
  // at the end of the test, and the one from the query by object's own Release.
  CUnknown* plain = new CUnknown("plain", nullptr);
  plain->NonDelegatingAddRef();
  IUnknown* object = nullptr;
  plain->NonDelegatingQueryInterface(IID_IUnknown, reinterpret_cast<void**>(&object));
  EXPECT_EQ(mPage->OnConnect(object), E_NOINTERFACE);
  object->Release();
  plain->NonDelegatingRelease();
}

}  // namespace
