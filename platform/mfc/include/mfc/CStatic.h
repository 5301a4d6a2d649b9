#pragma once
// A "Static" control: a label, a picture (bitmap or icon) or a frame. Owner-drawn statics
// (SS_OWNERDRAW) draw themselves in DrawItem.
#include "mfc/CWnd.h"
#include "win32/Static.h"

class CStatic : public CWnd {
 public:
  BOOL Create(LPCSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF) {
    return CreateControl(WC_STATIC, text, style, rect, parent, id);
  }
  // The previous picture of that kind; the static does not own either.
  HBITMAP SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
  }
  HBITMAP GetBitmap() const {
    return reinterpret_cast<HBITMAP>(::SendMessage(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
  }
  HICON SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
  }
  HICON GetIcon() const {
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, STM_GETICON, 0, 0));
  }

  // Draws an owner-drawn static; the base draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT item) {}

 protected:
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
