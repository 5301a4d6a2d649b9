// Image lists keep their own 32-bit copies of the strips they were given, with 1-bit masks.
#include <vector>

#include "../THandleTable.h"
#include "../gdi/BitmapStore.h"
#include "win32/Icon.h"

namespace {

struct SStrip {
  HBITMAP colour;
  HBITMAP mask;  // null in a list without masks
};

// An image is a window as wide as the list, starting at `x` in `strips[strip]`. Several images can
// share one strip and name it by position, so taking a strip out of the vector would shift the
// numbers held by the images after it.
struct SImage {
  int strip;
  int x;
};

struct SImageList {
  int width;
  int height;
  bool masked;
  std::vector<SStrip> strips;
  std::vector<SImage> images;
  // The list owns the bitmaps of its strips. A copy of a filled list would hold the same handles
  // and delete them a second time, so lists are passed by pointer or reference.
  ~SImageList() {
    for (const SStrip& strip : strips) {
      DeleteObject(strip.colour);
      DeleteObject(strip.mask);
    }
  }
};

THandleTable<SImageList> sLists;

// A DC holding one bitmap for as long as it lives.
class CHeld {
 public:
  explicit CHeld(HBITMAP bitmap) : mDc(CreateCompatibleDC(nullptr)), mOld(SelectObject(mDc, bitmap)) {}
  // The previous bitmap goes back before the DC is deleted, which frees the held one to be
  // selected elsewhere or deleted. GDI lets a bitmap sit in only one DC at a time.
  ~CHeld() {
    SelectObject(mDc, mOld);
    DeleteDC(mDc);
  }
  operator HDC() const { return mDc; }

 private:
  // Must stay declared before `mOld`: members are initialised in declaration order, and the
  // initialiser of `mOld` selects into this DC.
  HDC mDc;
  HGDIOBJ mOld;
};

SIZE SizeOf(HBITMAP bitmap) {
  BITMAP description{};
  GetObjectA(bitmap, sizeof description, &description);
  return {description.bmWidth, description.bmHeight};
}

// Where the mask is 1 the image turns black, so that drawing it ORs nothing there.
void Blacken(HBITMAP colour, HBITMAP mask) {
  const SIZE size = SizeOf(colour);
  CHeld image(colour), holes(mask);
  // A monochrome source takes the target's text colour for 0 and its background colour for 1. Mask
  // 0 therefore ANDs with white and keeps the pixel, while mask 1 ANDs with black and clears it.
  SetTextColor(image, RGB(255, 255, 255));
  SetBkColor(image, RGB(0, 0, 0));
  BitBlt(image, 0, 0, size.cx, size.cy, holes, 0, 0, SRCAND);
}

// Takes a strip the list owns from now on; the first index of its images.
int AddStrip(SImageList& list, HBITMAP colour, HBITMAP mask) {
  const SIZE size = SizeOf(colour);
  if (!list.masked) {
    DeleteObject(mask);
    mask = nullptr;
  } else {
    if (!mask) mask = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);  // every pixel shows
    Blacken(colour, mask);
  }
  const int first = static_cast<int>(list.images.size());
  list.strips.push_back({colour, mask});
  // Only whole images count: a strip 70 wide in a list of width 32 gives images at x = 0 and 32,
  // and the last 6 columns are ignored.
  for (int x = 0; x + list.width <= size.cx; x += list.width)
    list.images.push_back({static_cast<int>(list.strips.size()) - 1, x});
  return first;
}

// The height has to match exactly, and there must be room for at least one image, so that the
// index AddStrip returns refers to an image that exists.
bool Fits(const SImageList& list, HBITMAP image) {
  const SIZE size = SizeOf(image);
  return size.cy == list.height && size.cx >= list.width;
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int, int) {
  // A positive width is also what makes the loop in AddStrip advance and end.
  if (width <= 0 || height <= 0) return nullptr;
  // The temporary is copied into the heap object while its strips are still empty, so its
  // destructor has nothing to delete.
  return reinterpret_cast<HIMAGELIST>(
      sLists.Add(std::make_unique<SImageList>(SImageList{width, height, (flags & ILC_MASK) != 0, {}, {}})));
}

BOOL ImageList_Destroy(HIMAGELIST list) { return sLists.Delete(list) ? TRUE : FALSE; }

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  SImageList* list = sLists.Find(handle);
  if (!list || !gdi::FindBitmap(image) || !Fits(*list, image)) return -1;
  return AddStrip(*list, gdi::CopyAtDepth(image, 32), mask ? gdi::CopyAtDepth(mask, 1) : nullptr);
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF key) {
  SImageList* list = sLists.Find(handle);
  if (!list || !gdi::FindBitmap(image) || !Fits(*list, image)) return -1;
  HBITMAP colour = gdi::CopyAtDepth(image, 32);
  const SIZE size = SizeOf(colour);
  HBITMAP mask = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
  {
    // The inner scope ends both holders before AddStrip, which selects the same two bitmaps again
    // in Blacken.
    CHeld from(colour), to(mask);
    SetBkColor(from, key);  // the colour that becomes 1 in a monochrome copy
    BitBlt(to, 0, 0, size.cx, size.cy, from, 0, 0, SRCCOPY);
  }
  return AddStrip(*list, colour, mask);
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon) {
  SImageList* list = sLists.Find(handle);
  ICONINFO info{};
  // GetIconInfo comes last because it creates two bitmaps that the caller must delete; a failed
  // earlier check then leaves nothing to release.
  if (!list || index < -1 || index >= static_cast<int>(list->images.size()) || !GetIconInfo(icon, &info)) return -1;
  HBITMAP colour = CreateBitmap(list->width, list->height, 1, 32, nullptr);
  HBITMAP mask = CreateBitmap(list->width, list->height, 1, 1, nullptr);
  {
    CHeld toColour(colour), toMask(mask), fromColour(info.hbmColor), fromMask(info.hbmMask);
    const SIZE size = SizeOf(info.hbmColor);
    // Colour and mask are both scaled to the list's size, so AddStrip cuts exactly one image from
    // the result.
    StretchBlt(toColour, 0, 0, list->width, list->height, fromColour, 0, 0, size.cx, size.cy, SRCCOPY);
    StretchBlt(toMask, 0, 0, list->width, list->height, fromMask, 0, 0, size.cx, size.cy, SRCCOPY);
  }
  // The holders above are gone by now; a bitmap still selected into a DC could not be deleted.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  const int added = AddStrip(*list, colour, mask);
  if (index == -1) return added;
  // The new image was appended, so its record moves over the old one and the tail goes. With 5
  // images and index 2, it is added as 5, copied to 2 and popped, leaving 5. The replaced image's
  // strip stays, since other images may lie in it.
  list->images[static_cast<std::size_t>(index)] = list->images.back();
  list->images.pop_back();
  return index;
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

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info) {
  const SImageList* list = sLists.Find(handle);
  if (!list || !info || index < 0 || index >= static_cast<int>(list->images.size())) return FALSE;
  const SImage& image = list->images[static_cast<std::size_t>(index)];
  const SStrip& strip = list->strips[static_cast<std::size_t>(image.strip)];
  *info = IMAGEINFO{strip.colour, strip.mask, 0, 0, RECT{image.x, 0, image.x + list->width, list->height}};
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style) {
  IMAGEINFO info{};
  if (!ImageList_GetImageInfo(handle, index, &info)) return FALSE;
  const LONG width = info.rcImage.right - info.rcImage.left, height = info.rcImage.bottom;
  // A mask's 0 and 1 land as black and white whatever the DC's colours are.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF background = SetBkColor(dc, RGB(255, 255, 255));
  if (info.hbmMask) {
    CHeld mask(info.hbmMask);
    // ANDing clears the target where the mask is 0 and keeps it where the mask is 1. The colour
    // pass then ORs the image in, and because Blacken made it black under the 1s, the background
    // shows through there.
    BitBlt(dc, x, y, width, height, mask, info.rcImage.left, 0, (style & ILD_MASK) ? SRCCOPY : SRCAND);
  } else if (style & ILD_MASK) {
    PatBlt(dc, x, y, width, height, BLACKNESS);  // the whole image shows
  }
  if (!(style & ILD_MASK)) {
    CHeld colour(info.hbmImage);
    BitBlt(dc, x, y, width, height, colour, info.rcImage.left, 0, info.hbmMask ? SRCPAINT : SRCCOPY);
  }
  // The DC belongs to the caller, so its colours are put back.
  SetTextColor(dc, text);
  SetBkColor(dc, background);
  return TRUE;
}
