// Drawing icons through their masks.
#include "win32/Icon.h"

namespace {

// Blits one of the icon's bitmaps onto the DC with `rop`, stretched to the rectangle.
void Blit(HDC dc, const RECT& to, HBITMAP bitmap, DWORD rop) {
  BITMAP size{};
  GetObjectA(bitmap, sizeof size, &size);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(source, bitmap);
  StretchBlt(dc, to.left, to.top, to.right - to.left, to.bottom - to.top, source, 0, 0, size.bmWidth,
             size.bmHeight, rop);
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH brush,
                UINT flags) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return FALSE;
  BITMAP size{};
  GetObjectA(info.hbmColor, sizeof size, &size);
  const RECT to{x, y, x + (width > 0 ? width : size.bmWidth), y + (height > 0 ? height : size.bmHeight)};
  if (brush) FillRect(dc, &to, brush);
  // The mask's 0 and 1 become black and white whatever the DC's colours are.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
  const bool image = (flags & DI_IMAGE) != 0;
  if (flags & DI_MASK) Blit(dc, to, info.hbmMask, SRCAND);
  if (image) Blit(dc, to, info.hbmColor, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
  SetTextColor(dc, text);
  SetBkColor(dc, background);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return TRUE;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
