/*
 * Wraps a device context handle and the drawing calls made on it. mOwned separates a context
 * created here, which DeleteDC and the destructor delete, from an attached one, which they merely
 * let go.
 */
#include "mfc/CDC.h"

CDC::~CDC() { DeleteDC(); }

BOOL CDC::CreateCompatibleDC(CDC* dc) {
  // A context already held is not replaced: delete or detach it first.
  if (m_hDC) return FALSE;
  m_hDC = ::CreateCompatibleDC(dc ? dc->m_hDC : nullptr);
  mOwned = m_hDC != nullptr;
  return mOwned;
}

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  const BOOL deleted = mOwned ? ::DeleteDC(m_hDC) : TRUE;
  m_hDC = nullptr;
  mOwned = false;
  return deleted;
}

BOOL CDC::Attach(HDC dc) {
  if (m_hDC || !dc) return FALSE;
  m_hDC = dc;
  mOwned = false;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  mOwned = false;
  return dc;
}

HGDIOBJ CDC::SelectObject(CGdiObject* object) {
  // Answers the object selected before, which the caller needs to put it back; a null argument
  // changes nothing.
  return object ? ::SelectObject(m_hDC, object->GetSafeHandle()) : nullptr;
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour) {
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(m_hDC, rect, brush);
  ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour) {
  const RECT rect{x, y, x + width, y + height};
  FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  const LONG width = rect->right - rect->left, height = rect->bottom - rect->top;
  // For a rectangle from 0,0 to 10,5 the top line covers x 0 to 8 and the left line y 0 to 3. The
  // right and bottom lines run full length, so the top right and bottom left corners take
  // bottomRight.
  FillSolidRect(rect->left, rect->top, width - 1, 1, topLeft);
  FillSolidRect(rect->left, rect->top, 1, height - 1, topLeft);
  FillSolidRect(rect->right - 1, rect->top, 1, height, bottomRight);
  FillSolidRect(rect->left, rect->bottom - 1, width, 1, bottomRight);
}

POINT CDC::MoveTo(int x, int y) {
  POINT previous{0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return ::DrawTextA(m_hDC, text, text.GetLength(), rect, format);
}

SIZE CDC::GetTextExtent(LPCSTR text, int count) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(m_hDC, text, count, &size);
  return size;
}
