#pragma once
// Owns an image list: equal-sized images cut from bitmap strips, by index. The list is
// destroyed with the object unless it was detached.
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

class CImageList {
 public:
  CImageList() = default;
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;
  ~CImageList() { DeleteImageList(); }

  // An empty list of images `width` x `height` (ILC_ flags); FALSE when it already has one.
  BOOL Create(int width, int height, UINT flags, int initial, int grow);
  // The images of the program's bitmap `bitmapId`, each `width` wide, pixels of the colour `mask`
  // transparent (CLR_NONE: none); FALSE when there is no such bitmap.
  BOOL Create(UINT bitmapId, int width, int grow, COLORREF mask);
  BOOL DeleteImageList();
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach();
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  operator HIMAGELIST() const { return m_hImageList; }

  // Adds every image of the strip; the index of the first, -1 when it does not fit the list.
  int Add(CBitmap* strip, CBitmap* mask) {
    return ImageList_Add(m_hImageList, *strip, mask ? static_cast<HBITMAP>(*mask) : nullptr);
  }
  int Add(CBitmap* strip, COLORREF mask) { return ImageList_AddMasked(m_hImageList, *strip, mask); }
  int Add(HICON icon) { return ImageList_AddIcon(m_hImageList, icon); }
  // Draws image `index` with its top left at `point` (ILD_ style).
  BOOL Draw(CDC* dc, int index, POINT point, UINT style) {
    return ImageList_Draw(m_hImageList, index, dc->GetSafeHdc(), point.x, point.y, style);
  }
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  BOOL GetIconSize(int* width, int* height) const {
    return ImageList_GetIconSize(m_hImageList, width, height);
  }

  HIMAGELIST m_hImageList = nullptr;
};
