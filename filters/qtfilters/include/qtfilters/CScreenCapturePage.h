#pragma once
// The screen capture source's settings page (dialog 101, "Screen Capture"): the mode in combo
// 1005, x, y, width and height in edits 1000 to 1003 and the cursor in check box 1004. Edits are
// kept by the page until Apply hands them to the source, the mode last. The page draws nothing
// itself; its host passes it the dialog's messages.
#include "dshowbase/CBasePropertyPage.h"
#include "filters/QtFilters.h"
#include "winkit/EScreenCapture.h"

class CScreenCapturePage : public CBasePropertyPage {
 public:
  static constexpr int kDialogId = 101;
  static constexpr int kTitleId = 100;
  static constexpr int kXEdit = 1000, kYEdit = 1001, kWidthEdit = 1002, kHeightEdit = 1003;
  static constexpr int kCursorBox = 1004, kModeCombo = 1005;

  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  explicit CScreenCapturePage(LPUNKNOWN outer);
  ~CScreenCapturePage() override;

  // The object's screen capture settings (E_NOINTERFACE without them), read into the page.
  HRESULT OnConnect(IUnknown* object) override;
  // E_UNEXPECTED when nothing is connected.
  HRESULT OnDisconnect() override;
  // The rectangle and the cursor, then the mode, to the source; the controls show the page's
  // values again.
  HRESULT OnApplyChanges() override;
  // WM_INITDIALOG fills the controls; a change of one of them is kept and marks the page dirty.
  INT_PTR OnReceiveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  EScreenCapture EditedMode() const { return mMode; }
  USHORT EditedX() const { return mX; }
  USHORT EditedY() const { return mY; }
  USHORT EditedWidth() const { return mWidth; }
  USHORT EditedHeight() const { return mHeight; }
  bool EditedWantCursor() const { return mWantCursor; }

 private:
  void ShowValues();
  // The edit's number, when it holds one that differs from the value, becomes the value.
  void ReadEdit(int id, USHORT& value);
  void ReadCursorBox();
  void ReadModeCombo();

  IScreenCaptureSettings* mSettings = nullptr;  // one reference while connected
  EScreenCapture mMode = kCaptureScreen;
  USHORT mX = 0;
  USHORT mY = 0;
  USHORT mWidth = 320;
  USHORT mHeight = 240;
  bool mWantCursor = true;
};
