/*
 * Lets the user mark a rectangle on a frozen picture of the screen. At its start the dialog
 * captures the screen, covers it with the picture and takes the mouse. A button press creates the
 * drag indicator, mouse moves update it, and the release stores the rectangle and ends the dialog
 * with IDOK.
 */
#include "uikit/CDesktopDialog.h"

#include "mfc/CPaintDC.h"
#include "uikit/ResourceIds.h"

BEGIN_MESSAGE_MAP(CDesktopDialog, CDialog)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDesktopDialog::CDesktopDialog(CWnd* parent) : CDialog(uikit::kDesktopDialogId, parent) {}

CDesktopDialog::~CDesktopDialog() { Reset(); }

BOOL CDesktopDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  mCapture.SetWantCursor(false);
  mCapture.SetCapture(kCaptureScreen);
  mCapture.Capture();
  // The result starts at the size of the whole screen, and a release without a drag leaves it so.
  // The capture has to come first, as it supplies this size.
  mWidth = mCapture.GetScreenWidth();
  mHeight = mCapture.GetScreenHeight();
  MoveWindow(0, 0, mWidth, mHeight, FALSE);
  StartTracking();
  mSelectCursor = std::make_unique<StSelectCursor>();
  return TRUE;
}

void CDesktopDialog::StartTracking() {
  if (mTracking) return;
  SetCapture();
  mTracking = true;
}

void CDesktopDialog::StopTracking() {
  // The flag records that this dialog took the mouse, so a capture it does not hold is not
  // released.
  if (mTracking) ::ReleaseCapture();
  mTracking = false;
}

void CDesktopDialog::Reset() {
  // The rectangle is taken off the screen while the indicator that drew it still exists.
  if (mIndicator) mIndicator->Undraw();
  mIndicator.reset();
}

CPoint CDesktopDialog::OnScreen(CPoint point) const {
  ClientToScreen(&point);
  return point;
}

void CDesktopDialog::OnLButtonDown(UINT, CPoint point) {
  // A second press during a drag keeps the running indicator, and with it the drag already begun.
  if (mTracking && !mIndicator) {
    mIndicator = std::make_unique<CDragIndicator>(m_hWnd);
    const CPoint screen = OnScreen(point);
    mIndicator->Drag(static_cast<short>(screen.x), static_cast<short>(screen.y));
  }
  Default();
}

void CDesktopDialog::OnMouseMove(UINT, CPoint point) {
  if (mIndicator) {
    const CPoint screen = OnScreen(point);
    mIndicator->Drag(static_cast<short>(screen.x), static_cast<short>(screen.y));
  }
  Default();
}

void CDesktopDialog::OnLButtonUp(UINT, CPoint point) {
  Default();
  if (mIndicator) {
    const CPoint screen = OnScreen(point);
    mIndicator->Drag(static_cast<short>(screen.x), static_cast<short>(screen.y));
    RECT drawn{};
    // Read before Reset destroys the indicator. Sizes are differences of the edges: left 100 and
    // right 340 give a width of 240.
    mIndicator->GetDrawRect(drawn);
    mX = static_cast<unsigned short>(drawn.left);
    mY = static_cast<unsigned short>(drawn.top);
    mWidth = static_cast<unsigned short>(drawn.right - drawn.left);
    mHeight = static_cast<unsigned short>(drawn.bottom - drawn.top);
    Reset();
    StopTracking();
  }
  mSelectCursor.reset();
  EndDialog(IDOK);
}

// Escape leaves the screen as it was: no rectangle, the mouse and the cursor given back.
void CDesktopDialog::OnCancel() {
  Reset();
  StopTracking();
  mSelectCursor.reset();
  CDialog::OnCancel();
}

void CDesktopDialog::OnPaint() {
  CPaintDC dc(this);
  HDC picture = mCapture.GetDc();
  // Without a captured picture nothing is drawn, but the CPaintDC above has still validated the
  // window.
  if (!picture || !mCapture.GetBitmap()) return;
  HGDIOBJ saved = ::SelectObject(picture, mCapture.GetBitmap());
  ::BitBlt(dc, 0, 0, mCapture.GetBitmapWidth(), mCapture.GetBitmapHeight(), picture, 0, 0, SRCCOPY);
  ::SelectObject(picture, saved);
}

// The frozen picture covers the whole dialog: erasing first would only flicker.
BOOL CDesktopDialog::OnEraseBkgnd(HDC) { return TRUE; }
