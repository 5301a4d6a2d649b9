// Image lists keep their own copies of the strips they were given.
#include <vector>

#include "../THandleTable.h"
#include "win32/CommonControls.h"

namespace {

struct SImage {
  HBITMAP strip;
  int x;
};

struct SImageList {
  int width;
  int height;
  std::vector<HBITMAP> strips;
  std::vector<SImage> images;
  ~SImageList() {
    for (HBITMAP strip : strips) DeleteObject(strip);
  }
};

THandleTable<SImageList> sLists;

HBITMAP Copy(HBITMAP bitmap, BITMAP& description) {
  if (!GetObjectA(bitmap, sizeof description, &description)) return nullptr;
  std::vector<BYTE> bits(static_cast<std::size_t>(description.bmWidthBytes) * static_cast<std::size_t>(description.bmHeight));
  GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
  return CreateBitmap(description.bmWidth, description.bmHeight, 1, description.bmBitsPixel, bits.data());
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT, int, int) {
  if (width <= 0 || height <= 0) return nullptr;
  return reinterpret_cast<HIMAGELIST>(sLists.Add(std::make_unique<SImageList>(SImageList{width, height, {}, {}})));
}

BOOL ImageList_Destroy(HIMAGELIST list) { return sLists.Delete(list) ? TRUE : FALSE; }

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP) {
  SImageList* list = sLists.Find(handle);
  BITMAP description{};
  if (!list) return -1;
  HBITMAP strip = Copy(image, description);
  if (!strip || description.bmHeight != list->height || description.bmWidth < list->width) {
    if (strip) DeleteObject(strip);
    return -1;
  }
  const int first = static_cast<int>(list->images.size());
  list->strips.push_back(strip);
  for (int x = 0; x + list->width <= description.bmWidth; x += list->width) list->images.push_back({strip, x});
  return first;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  const SImageList* list = sLists.Find(handle);
  return list ? static_cast<int>(list->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* width, int* height) {
  const SImageList* list = sLists.Find(handle);
  if (!list || !width || !height) return FALSE;
  *width = list->width;
  *height = list->height;
  return TRUE;
}

BOOL ImageList_GetImage(HIMAGELIST handle, int index, HBITMAP* strip, RECT* place) {
  const SImageList* list = sLists.Find(handle);
  if (!list || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  const SImage& image = list->images[static_cast<std::size_t>(index)];
  if (strip) *strip = image.strip;
  if (place) *place = RECT{image.x, 0, image.x + list->width, list->height};
  return TRUE;
}
