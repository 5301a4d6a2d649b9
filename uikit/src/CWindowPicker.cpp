/*
 * Lets the user pick a window by dragging from this control onto it. Pressing the left button
 * captures the mouse, changes the cursor and creates an indicator, whose presence tells the other
 * handlers that a drag is on. Mouse moves update mPicked and move the indicator to that window's
 * rectangle. The release takes a last reading, puts the cursor back and broadcasts
 * kWindowPickedMessage.
 */
#include "uikit/CWindowPicker.h"

#include "mfc/CPaintDC.h"
#include "uikit/ResourceIds.h"
#include "win32/Cursor.h"
#include "win32/Icon.h"

namespace {

// Any address of this library: its resources are found by it.
const int kLibraryAnchor = 0;

HMODULE ThisLibrary() { return GetModuleOfAddress(&kLibraryAnchor); }

constexpr int kIconSize = 32;

}  // namespace

BEGIN_MESSAGE_MAP(CWindowPicker, CTooltipWindow)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CWindowPicker::CWindowPicker()
    : mIcon(LoadIconA(ThisLibrary(), MAKEINTRESOURCE(uikit::kPickerIconId))),
      mCursor(LoadCursorA(ThisLibrary(), MAKEINTRESOURCE(uikit::kPickerCursorId))) {}

CWindowPicker::~CWindowPicker() {
  Reset();
  if (mIcon) DestroyIcon(mIcon);
  if (mCursor) DestroyIcon(mCursor);
}

CPoint CWindowPicker::OnScreen(CPoint client) const {
  ClientToScreen(&client);
  return client;
}

void CWindowPicker::StartTracking() {
  if (!mDragging) {
    mPreviousCursor = SetCursor(mCursor);
    mDragging = true;
    // With the capture, mouse moves and the release arrive here even while the pointer is over
    // other windows.
    SetCapture();
  }
  if (!mIndicator) {
    mIndicator = std::make_unique<CDragIndicator>(::GetDesktopWindow());
    // Marks the window under the pointer at once, before the first mouse move.
    POINT cursor{};
    GetCursorPos(&cursor);
    ProcessDrag(cursor);
  }
}

void CWindowPicker::Reset() {
  // Undrawn before it is destroyed, because the indicator works on the desktop, which outlasts it.
  if (mIndicator) mIndicator->Undraw();
  mIndicator.reset();
}

void CWindowPicker::ProcessDrag(POINT screen) {
  // Stored before the checks, so a maximised window is picked too, though the indicator does not
  // move to it.
  mPicked = ::WindowFromPoint(screen);
  RECT rect{};
  if (!mIndicator || !mPicked || ::IsZoomed(mPicked) || !::GetWindowRect(mPicked, &rect)) return;
  mIndicator->Move(static_cast<short>(rect.left), static_cast<short>(rect.top), static_cast<short>(rect.right),
                   static_cast<short>(rect.bottom));
}

void CWindowPicker::OnLButtonDown(UINT, CPoint) {
  StartTracking();
  Default();
}

void CWindowPicker::OnMouseMove(UINT, CPoint point) {
  if (mIndicator) ProcessDrag(OnScreen(point));
  Default();
}

void CWindowPicker::OnLButtonUp(UINT, CPoint point) {
  if (mIndicator) {
    ProcessDrag(OnScreen(point));
    Reset();
    ::ReleaseCapture();
    mDragging = false;
    SetCursor(mPreviousCursor);
    // Sent after the capture and the indicator are gone, so listeners find the drag finished.
    Broadcast(kWindowPickedMessage, this, nullptr);
  }
  Default();
}

void CWindowPicker::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.Draw3dRect(&client, RGB(255, 255, 255), RGB(32, 32, 32));
  // Centres the icon: a client width of 40 gives x = (40 - 32) / 2 = 4.
  if (mIcon)
    DrawIconEx(dc, (client.Width() - kIconSize) / 2, (client.Height() - kIconSize) / 2, mIcon, kIconSize, kIconSize,
               0, nullptr, DI_NORMAL);
}
