#pragma once
// The page frame's part for the settings pages' tests: a frame window titled as the page with an
// "Apply" button, the page's controls made from its template in a child window of it, whose
// messages go to the page once it is active, and a page site that keeps the status changes the
// page reported.
#include <algorithm>
#include <string>
#include <vector>

#include "TComPtr.h"
#include "dshowbase/CBasePropertyPage.h"
#include "filtertests/PageSite.h"
#include "win32/Windows.h"

template <class TPage>
class TPageHost {
 public:
  explicit TPageHost(const char* title = "Page") : mPage(new TPage(nullptr)) {
    mPage->SetPageSite(&site);
    static const ATOM frameClass = [] {
      WNDCLASS windowClass{};
      windowClass.lpfnWndProc = &FrameProcedure;
      windowClass.lpszClassName = "LxPageFrame";
      return RegisterClass(&windowClass);
    }();
    (void)frameClass;
    mFrame = CreateWindowEx(0, "LxPageFrame", title, WS_OVERLAPPEDWINDOW, 60, 60, 400, 300, nullptr, nullptr, nullptr,
                            nullptr);
    SetWindowLongPtr(mFrame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    mDialog = CreateDialogParamA(nullptr, MAKEINTRESOURCE(mPage->GetDialogId()), mFrame, &Procedure,
                                 reinterpret_cast<LPARAM>(this));
    // The page at the top left, "Apply" below its right end, the frame around both.
    RECT page{};
    GetWindowRect(mDialog, &page);
    const int width = page.right - page.left, height = page.bottom - page.top;
    SetWindowPos(mDialog, nullptr, kMargin, kMargin, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const int right = kMargin + std::max(width, kApplyWidth), bottom = 2 * kMargin + height + kApplyHeight;
    CreateWindowEx(0, WC_BUTTON, "Apply", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, right - kApplyWidth,
                   kMargin + height + kMargin / 2, kApplyWidth, kApplyHeight, mFrame,
                   reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kApplyId)), nullptr, nullptr);
    RECT frame{0, 0, right + kMargin, bottom + kMargin};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    SetWindowPos(mFrame, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(mDialog, SW_SHOW);
    ShowWindow(mFrame, SW_SHOW);
  }
  ~TPageHost() {
    if (mActive) mPage->Deactivate();
    mPage->SetObjects(0, nullptr);
    mPage->SetPageSite(nullptr);
    DestroyWindow(mFrame);
  }
  TPageHost(const TPageHost&) = delete;
  TPageHost& operator=(const TPageHost&) = delete;

  // Connects the page to the object and shows its values in the controls.
  HRESULT Open(IUnknown* object) {
    const HRESULT hr = mPage->SetObjects(1, &object);
    if (FAILED(hr)) return hr;
    mActive = SUCCEEDED(mPage->Activate(mDialog, nullptr, FALSE));
    mPage->OnReceiveMessage(mDialog, WM_INITDIALOG, 0, 0);
    return S_OK;
  }
  TPage& Page() { return *mPage.Get(); }
  HWND Frame() const { return mFrame; }
  HWND Dialog() const { return mDialog; }
  HWND Item(int id) const { return GetDlgItem(mDialog, id); }

  // What a user's choice, click or typing makes the controls tell the dialog.
  void Choose(int combo, int index) {
    SendMessage(Item(combo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(mDialog, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(combo)));
  }
  void Click(int button) { SendMessage(Item(button), BM_CLICK, 0, 0); }
  void Type(int edit, const char* text) { SetWindowText(Item(edit), text); }

  int Selection(int combo) const { return static_cast<int>(SendMessage(Item(combo), CB_GETCURSEL, 0, 0)); }
  int Count(int combo) const { return static_cast<int>(SendMessage(Item(combo), CB_GETCOUNT, 0, 0)); }
  std::string Entry(int combo, int index) const {
    char text[128] = "";
    SendMessage(Item(combo), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  std::string Text(int id) const {
    char text[128] = "";
    GetWindowText(Item(id), text, sizeof text);
    return text;
  }
  bool Shows(int id) const { return (GetWindowLongPtr(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
  bool Dirty() { return mPage->IsPageDirty() == S_OK; }

  static constexpr int kApplyId = 9001;
  static constexpr int kMargin = 12, kApplyWidth = 90, kApplyHeight = 30;
  CPageSite site;
  int applied = 0;

 private:
  // The frame's "Apply" applies the page.
  static LRESULT FrameProcedure(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* host = reinterpret_cast<TPageHost*>(GetWindowLongPtr(frame, GWLP_USERDATA));
    if (host && message == WM_COMMAND && LOWORD(wParam) == kApplyId && HIWORD(wParam) == BN_CLICKED) {
      if (host->mPage->Apply() == S_OK) ++host->applied;
      return 0;
    }
    return DefWindowProc(frame, message, wParam, lParam);
  }

  static INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      return TRUE;
    }
    auto* host = reinterpret_cast<TPageHost*>(GetWindowLongPtr(dialog, DWLP_USER));
    if (host && host->mActive && message == WM_COMMAND) return host->mPage->OnReceiveMessage(dialog, message, wParam, lParam);
    return FALSE;
  }

  TComPtr<TPage> mPage;
  HWND mFrame = nullptr;
  HWND mDialog = nullptr;
  bool mActive = false;
};
