/*
 * Holds at most one image list handle: Create and Attach refuse while one is held, and Detach
 * gives it up without destroying it.
 */
#include "mfc/CImageList.h"

#include "win32/Resource.h"

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow) {
  if (m_hImageList) return FALSE;
  m_hImageList = ImageList_Create(width, height, flags, initial, grow);
  return m_hImageList ? TRUE : FALSE;
}

BOOL CImageList::Create(UINT bitmapId, int width, int grow, COLORREF mask) {
  CBitmap strip;
  if (m_hImageList || !strip.LoadBitmap(bitmapId)) return FALSE;
  BITMAP description{};
  strip.GetBitmap(&description);
  const bool masked = mask != CLR_NONE;
  if (!Create(width, description.bmHeight, ILC_COLOR24 | (masked ? ILC_MASK : 0), 0, grow)) return FALSE;
  // Add answers the first new index, so 0 is a success and -1 a failure. The new list is then
  // destroyed, which lets a later Create run.
  if ((masked ? Add(&strip, mask) : Add(&strip, static_cast<CBitmap*>(nullptr))) >= 0) return TRUE;
  DeleteImageList();
  return FALSE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  ImageList_Destroy(Detach());
  return TRUE;
}

BOOL CImageList::Attach(HIMAGELIST list) {
  if (m_hImageList || !list) return FALSE;
  m_hImageList = list;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST list = m_hImageList;
  m_hImageList = nullptr;
  return list;
}
