// The regulator's page over a host window that holds its edit control: what it shows, what an
// edit makes of it and what Apply hands the regulator.
#include <gtest/gtest.h>

#include <vector>

#include "TComPtr.h"
#include "filtertests/PageSite.h"
#include "pulsefilters/CPulseRegulatorFilter.h"
#include "pulsefilters/CPulseRegulatorPage.h"
#include "win32/CommonControls.h"
#include "win32/Edit.h"
#include "win32/Windows.h"

namespace {

// A window procedure is a plain function without access to the fixture, so the page is reached
// through this pointer. While it is null, notifications go to DefWindowProc.
CPulseRegulatorPage* sPage = nullptr;

// The host passes its controls' notifications to the page, as a page frame does.
LRESULT HostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && sPage) return sPage->OnReceiveMessage(window, message, wParam, lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

// Puts a page and a real regulator together with a recording site. The host window stands in for
// the dialog: it owns the edit control and forwards its WM_COMMAND, so setting the text in a test
// acts like typing.
class CPulseRegulatorPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &HostProcedure;
    windowClass.lpszClassName = "RegulatorPageHost";
    RegisterClass(&windowClass);
    mHost = CreateWindowEx(0, "RegulatorPageHost", "", 0, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument is the control's ID, the one the page looks for in the
    // low word of wParam.
    mEdit = CreateWindowEx(0, WC_EDIT, "", WS_CHILD, 10, 10, 80, 20, mHost,
                           reinterpret_cast<HMENU>(static_cast<LONG_PTR>(CPulseRegulatorPage::kRateEdit)), nullptr,
                           nullptr);
    HRESULT hr = S_OK;
    mRegulator = TComPtr<CPulseRegulatorFilter>(
        static_cast<CPulseRegulatorFilter*>(CPulseRegulatorFilter::CreateInstance(nullptr, &hr)));
    mPage = TComPtr<CPulseRegulatorPage>(new CPulseRegulatorPage(nullptr));
    sPage = mPage.Get();
    mPage->SetPageSite(&mSite);
  }
  // The page lets go of the regulator and the site first, as mSite is a member and dies with the
  // fixture. sPage is cleared before the windows go, so late messages do not reach the page, and
  // the class can be unregistered once its window is gone.
  void TearDown() override {
    mPage->SetObjects(0, nullptr);
    mPage->SetPageSite(nullptr);
    sPage = nullptr;
    DestroyWindow(mHost);
    UnregisterClass("RegulatorPageHost", nullptr);
  }
  // The rate is set before SetObjects because OnConnect reads it there. WM_INITDIALOG comes last
  // and makes the page show it.
  void Open(double rate) {
    ASSERT_EQ(static_cast<IPulseRegulator*>(mRegulator.Get())->SetFrameRate(rate), S_OK);
    IUnknown* object = static_cast<IPulseRegulator*>(mRegulator.Get());
    ASSERT_EQ(mPage->SetObjects(1, &object), S_OK);
    ASSERT_EQ(mPage->Activate(mHost, nullptr, FALSE), S_OK);
    mPage->OnReceiveMessage(mHost, WM_INITDIALOG, 0, 0);
  }
  std::string Shown() const {
    char text[64] = {};
    GetWindowText(mEdit, text, sizeof text);
    return text;
  }

  HWND mHost = nullptr;
  HWND mEdit = nullptr;
  CPageSite mSite;
  TComPtr<CPulseRegulatorFilter> mRegulator;
  TComPtr<CPulseRegulatorPage> mPage;
};

// Filling the control raises EN_CHANGE as an edit does. The text reads back as 29.97, equal to the
// page's rate, so neither the dirty flag nor the site is touched.
TEST_F(CPulseRegulatorPageTest, ShowsTheRateWithTwoDecimals) {
  Open(29.97);
  EXPECT_EQ(Shown(), "29.97");
  EXPECT_EQ(mPage->IsPageDirty(), S_FALSE) << "showing the rate changes nothing";
  EXPECT_TRUE(mSite.changes.empty());
}

// The text reads as 0, which differs from 25, so the page turns dirty and tells the site exactly
// once.
TEST_F(CPulseRegulatorPageTest, TextThatIsNoNumberIsZeroAndDirty) {
  Open(25);
  SetWindowText(mEdit, "fast");
  EXPECT_EQ(mPage->EditedRate(), 0);
  EXPECT_EQ(mPage->IsPageDirty(), S_OK);
  EXPECT_EQ(mSite.changes, std::vector<DWORD>{PROPPAGESTATUS_DIRTY});
}

TEST_F(CPulseRegulatorPageTest, ApplyHandsTheRateToTheRegulator) {
  Open(25);
  SetWindowText(mEdit, "23.976");
  ASSERT_EQ(mPage->Apply(), S_OK);
  double rate = 0;
  static_cast<IPulseRegulator*>(mRegulator.Get())->GetFrameRate(&rate);
  // Exact equality shows that the regulator got the rate as typed, not the two decimals displayed.
  EXPECT_EQ(rate, 23.976);
  EXPECT_EQ(Shown(), "23.98");
  // Showing 23.98 for 23.976 counts as an edit, so this holds because the flag is cleared after
  // the text is set.
  EXPECT_EQ(mPage->IsPageDirty(), S_FALSE);

  SetWindowText(mEdit, "0");
  ASSERT_EQ(mPage->Apply(), S_OK);
  static_cast<IPulseRegulator*>(mRegulator.Get())->GetFrameRate(&rate);
  EXPECT_EQ(rate, 23.976) << "a rate the regulator refuses leaves its rate";
  EXPECT_EQ(Shown(), "23.98") << "and the page shows the rate it has";
}

TEST_F(CPulseRegulatorPageTest, ConnectsOnlyToARegulator) {
  EXPECT_EQ(mPage->OnDisconnect(), E_UNEXPECTED);
  CUnknown* plain = new CUnknown("plain", nullptr);
  // A CUnknown starts with a count of zero, so the test takes its own reference. The query adds a
  // second one, and the last of the two releases deletes the object.
  plain->NonDelegatingAddRef();
  IUnknown* object = nullptr;
  plain->NonDelegatingQueryInterface(IID_IUnknown, reinterpret_cast<void**>(&object));
  EXPECT_EQ(mPage->OnConnect(object), E_NOINTERFACE);
  object->Release();
  plain->NonDelegatingRelease();
}

}  // namespace
