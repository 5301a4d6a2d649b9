/*
 * Paints an owner-drawn button from one bitmap per state. LoadBitmaps reads them from resources,
 * SizeToContent fits the window to the up bitmap, and DrawItem chooses one that DrawFace copies to
 * the message's DC. A state without its own bitmap shows the up one.
 */
#include "mfc/CBitmapButton.h"

#include "mfc/CDC.h"

namespace {

// Loads `id` into `bitmap` when an id is named; FALSE when a named one is missing.
bool LoadIf(CBitmap& bitmap, UINT id) {
  bitmap.DeleteObject();
  return id == 0 || bitmap.LoadBitmap(id);
}

}  // namespace

BOOL CBitmapButton::LoadBitmaps(UINT up, UINT down, UINT focus, UINT disabled) {
  // Evaluation stops at the first failure, so the bitmaps after it keep what they held.
  const bool loaded = up != 0 && LoadIf(m_bitmap, up) && LoadIf(m_bitmapSel, down) &&
                      LoadIf(m_bitmapFocus, focus) && LoadIf(m_bitmapDisabled, disabled);
  return loaded ? TRUE : FALSE;
}

void CBitmapButton::SizeToContent() {
  BITMAP size{};
  if (!m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&size)) return;
  SetWindowPos(nullptr, 0, 0, size.bmWidth, size.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT item) {
  CBitmap* shown = &m_bitmap;
  // Selected wins over focus, and focus over disabled.
  if ((item->itemState & ODS_SELECTED) && m_bitmapSel.GetSafeHandle()) shown = &m_bitmapSel;
  else if ((item->itemState & ODS_FOCUS) && m_bitmapFocus.GetSafeHandle()) shown = &m_bitmapFocus;
  else if ((item->itemState & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle()) shown = &m_bitmapDisabled;
  DrawFace(item, *shown);
}

void CBitmapButton::DrawFace(LPDRAWITEMSTRUCT item, CBitmap& face) {
  if (!face.GetSafeHandle()) return;
  CDC target;
  target.Attach(item->hDC);
  CDC source;
  source.CreateCompatibleDC(&target);
  const HGDIOBJ previous = source.SelectObject(&face);
  const RECT& area = item->rcItem;
  target.BitBlt(area.left, area.top, area.right - area.left, area.bottom - area.top, &source, 0, 0,
                SRCCOPY);
  // A bitmap cannot be deleted while selected into a DC.
  source.SelectObject(previous);
  // The DC belongs to the message's sender and goes back undeleted.
  target.Detach();
}
