/*
 * Paints a picture file at the size of the client area. Loading, creation and resizing only hand
 * the path and size to the resizer; painting asks it for the bitmap and copies that.
 */
#include "uikit/CBitmapWindow.h"

#include "mfc/CPaintDC.h"

CBitmapWindow::CBitmapWindow() : mResizer(std::make_unique<CBitmapResizer>()) {}

CBitmapWindow::~CBitmapWindow() = default;

void CBitmapWindow::FitToClient() {
  RECT client{};
  GetClientRect(&client);
  mResizer->SetBitmapWidth(static_cast<unsigned short>(client.right));
  mResizer->SetBitmapHeight(static_cast<unsigned short>(client.bottom));
}

void CBitmapWindow::Load(const char* path) {
  FitToClient();
  mResizer->SetFilePath(path);
}

int CBitmapWindow::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  FitToClient();
  return 0;
}

void CBitmapWindow::OnSize(UINT, int width, int height) {
  Default();
  mResizer->SetBitmapWidth(static_cast<unsigned short>(width));
  mResizer->SetBitmapHeight(static_cast<unsigned short>(height));
}

void CBitmapWindow::OnPaint() {
  // Made before the early returns: its begin and end of painting validate the window, which would
  // otherwise get WM_PAINT again and again.
  CPaintDC dc(this);
  const int width = mResizer->GetBitmapWidth(), height = mResizer->GetBitmapHeight();
  if (width == 0 || height == 0) return;
  HBITMAP picture = mResizer->GetBitmap();
  HDC source = mResizer->GetDc();
  if (!picture || !source) return;
  const HGDIOBJ previous = SelectObject(source, picture);
  BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
  // The DC is the resizer's, and a bitmap can be selected into only one DC at a time, so the
  // earlier one goes back.
  SelectObject(source, previous);
}

BEGIN_MESSAGE_MAP(CBitmapWindow, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()
