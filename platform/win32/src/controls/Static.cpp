// The static control keeps its picture; texts are the window's own text.
#include <cstdlib>
#include <utility>

#include "ControlSupport.h"
#include "win32/Resource.h"
#include "win32/Static.h"

namespace {

// Keeps a static control's bitmap and icon, in separate slots that the STM_ messages read and
// exchange. WM_CREATE may fill the bitmap slot from the template; that bitmap is also held in
// ownBitmap and deleted with the state, even if another picture has replaced it by then. Pictures
// set by message are not deleted here and stay the caller's to free. Painting draws only
// owner-drawn statics, through their owner.
struct SStaticState : wincore::CControlState {
  ~SStaticState() override {
    if (ownBitmap) DeleteObject(ownBitmap);
  }
  HANDLE bitmap = nullptr;
  HANDLE icon = nullptr;
  HBITMAP ownBitmap = nullptr;  // the template's picture, which goes with the control
};

// A picture static of a template names its bitmap as "#id": the bitmap of the module that made
// the control.
void LoadTemplatePicture(HWND window, const CREATESTRUCT& create) {
  // Only a name such as "#101" is taken, giving resource 101; other bitmap statics start without a
  // picture. If the load fails, both slots stay null and the destructor has nothing to delete.
  if ((create.style & SS_TYPEMASK) != SS_BITMAP || !create.lpszName || create.lpszName[0] != '#') return;
  HBITMAP bitmap = LoadBitmapA(create.hInstance, MAKEINTRESOURCE(std::atoi(create.lpszName + 1)));
  SStaticState& state = controls::State<SStaticState>(window);
  state.bitmap = state.ownBitmap = bitmap;
}

// Answers a reference, so that SetPicture can exchange the slot in place. Any kind other than
// IMAGE_ICON means the bitmap slot.
HANDLE& Picture(HWND window, UINT kind) {
  SStaticState& state = controls::State<SStaticState>(window);
  return kind == IMAGE_ICON ? state.icon : state.bitmap;
}

HANDLE SetPicture(HWND window, UINT kind, HANDLE picture) {
  HANDLE previous = std::exchange(Picture(window, kind), picture);
  InvalidateRect(window, nullptr, TRUE);
  return previous;
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  // Needed for the other types too: without BeginPaint the window stays marked for painting and
  // WM_PAINT keeps coming.
  BeginPaint(window, &paint);
  if ((controls::Style(window) & SS_TYPEMASK) == SS_OWNERDRAW) {
    RECT client;
    GetClientRect(window, &client);
    controls::DrawOwnerItem(window, ODT_STATIC, 0, IsWindowEnabled(window) ? 0 : ODS_DISABLED,
                            paint.hdc, client, 0);
  }
  EndPaint(window, &paint);
}

}  // namespace

LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case STM_SETIMAGE:
      return reinterpret_cast<LRESULT>(SetPicture(window, static_cast<UINT>(wParam),
                                                  reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(Picture(window, static_cast<UINT>(wParam)));
    case STM_SETICON:
      return reinterpret_cast<LRESULT>(SetPicture(window, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
      return reinterpret_cast<LRESULT>(Picture(window, IMAGE_ICON));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Without SS_NOTIFY the parent hears nothing of clicks, though the message still counts as
      // handled.
      if (controls::Style(window) & SS_NOTIFY)
        controls::NotifyCommand(window, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
      return 0;
    case WM_NCCREATE:
      if (controls::Style(window) & SS_SUNKEN) {
        SetWindowLongPtr(window, GWL_EXSTYLE, GetWindowLongPtr(window, GWL_EXSTYLE) | WS_EX_STATICEDGE);
        // A changed edge style takes effect only once the frame is worked out again, which
        // SWP_FRAMECHANGED asks for; the other flags make the zeros for place and size ignored.
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      }
      return DefWindowProc(window, message, wParam, lParam);
    case WM_CREATE:
      LoadTemplatePicture(window, *reinterpret_cast<const CREATESTRUCT*>(lParam));
      return DefWindowProc(window, message, wParam, lParam);
    case WM_SETTEXT:
      InvalidateRect(window, nullptr, TRUE);
      return DefWindowProc(window, message, wParam, lParam);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_PAINT:
      Paint(window);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
