/*
 * Paints a bound object's child nodes over a background, passing each the window's scales and
 * origins.
 */
#include "objectviews/CObjectNodeWindow.h"

#include "mfc/CPaintDC.h"
#include "objectviews/CObjectNode.h"

BEGIN_MESSAGE_MAP(CObjectNodeWindow, CWnd)
  ON_WM_PAINT()
  ON_WM_LBUTTONUP()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CObjectNodeWindow::~CObjectNodeWindow() { CTopObjectDisplay::SetObject(nullptr); }

void CObjectNodeWindow::Draw(CDC* dc) {
  DrawBackground(dc);
  DrawDisplays(dc);
}

void CObjectNodeWindow::DrawDisplays(CDC* dc) {
  // Children of other display types are skipped; later nodes paint over earlier ones.
  for (int i = 0; i < GetChildDisplayCount(); ++i)
    if (auto* node = dynamic_cast<CObjectNode*>(GetChildDisplay(i))) DrawDisplay(dc, node);
}

void CObjectNodeWindow::DrawDisplay(CDC* dc, CObjectNode* node) {
  node->Draw(dc, GetXScale(), GetYScale(), GetXOrigin(), GetYOrigin());
}

void CObjectNodeWindow::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

void CObjectNodeWindow::OnDestroy() {
  // Unbinds before the default handling, so no node outlasts the native window.
  CTopObjectDisplay::SetObject(nullptr);
  Default();
}
