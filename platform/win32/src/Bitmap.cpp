/*
 * Creates memory bitmaps, copies their bits in and out, and describes them to callers. They live
 * in one handle table, which also serves the gdi namespace through AddBitmap and FindBitmap. The
 * table owns each bitmap until DeleteObject removes it, and an unknown handle gives a neutral
 * result instead of an error code.
 */
#include "win32/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "THandleTable.h"
#include "gdi/BitmapStore.h"
#include "gdi/GdiObjects.h"

using gdi::SMemoryBitmap;

namespace {

// Bounds the size arithmetic: 32768 pixels of 32 bits make 1048576 bits a row, well inside a LONG.
constexpr LONG kMaxSide = 1 << 15;

THandleTable<SMemoryBitmap> sBitmaps;

bool IsKnownDepth(UINT bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: case 4: case 8: case 15: case 16: case 24: case 32: return true;
    default: return false;
  }
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || planes != 1 ||
      !IsKnownDepth(bitsPerPixel))
    return nullptr;
  // Depth 15 occupies 16 bits per pixel in memory, though the bitmap goes on reporting 15.
  const LONG stored = bitsPerPixel == 15 ? 16 : static_cast<LONG>(bitsPerPixel);
  // Rows are padded to whole 16-bit words: 17 pixels of 1 bit take 4 bytes, and 3 pixels of 24
  // bits take 10 rather than 9.
  const LONG rowBytes = (width * stored + 15) / 16 * 2;
  // The initialiser is positional and must follow the member order of SMemoryBitmap. The pixels
  // start as zero.
  auto bitmap = std::make_unique<SMemoryBitmap>(SMemoryBitmap{
      width, height, static_cast<WORD>(bitsPerPixel), rowBytes, false, bitsPerPixel == 16, false, {},
      std::vector<BYTE>(static_cast<std::size_t>(rowBytes) * height)});
  // Copies the full bitmap, so the caller's buffer must hold rowBytes * height bytes with the same
  // row padding.
  if (bits) std::memcpy(bitmap->bits.data(), bits, bitmap->bits.size());
  return reinterpret_cast<HBITMAP>(sBitmaps.Add(std::move(bitmap)));
}

int GetObjectA(HGDIOBJ object, int size, LPVOID description) {
  const SMemoryBitmap* bitmap = sBitmaps.Find(object);
  if (!bitmap || !description || size < static_cast<int>(sizeof(BITMAP))) return 0;
  const BITMAP out{0, bitmap->width, bitmap->height, bitmap->rowBytes, 1, bitmap->bitsPerPixel,
                   bitmap->dibSection ? const_cast<BYTE*>(bitmap->bits.data()) : nullptr};
  // A plain bitmap, or a buffer too small for a DIBSECTION, gets the BITMAP part alone. The
  // returned size tells the caller which structure was filled.
  if (!bitmap->dibSection || size < static_cast<int>(sizeof(DIBSECTION))) {
    std::memcpy(description, &out, sizeof out);
    return sizeof out;
  }
  DIBSECTION section{out, {}, {}, nullptr, 0};
  const WORD depth = bitmap->bitsPerPixel;
  // A negative height marks rows stored top-down, a positive one bottom-up.
  section.dsBmih = {sizeof(BITMAPINFOHEADER), bitmap->width, bitmap->bottomUp ? bitmap->height : -bitmap->height, 1,
                    depth, BI_RGB, static_cast<DWORD>(bitmap->bits.size()), 0, 0, 0, 0};
  // Sixteen-bit pixels come in two layouts. With six green bits (mask 0x07E0) the header must say
  // BI_BITFIELDS; the five-bit layout (0x03E0) is what BI_RGB means at this depth.
  if (depth == 16 && bitmap->rgb565) {
    section.dsBmih.biCompression = BI_BITFIELDS;
    section.dsBitfields[0] = 0xF800, section.dsBitfields[1] = 0x07E0, section.dsBitfields[2] = 0x001F;
  } else if (depth == 16) {
    section.dsBitfields[0] = 0x7C00, section.dsBitfields[1] = 0x03E0, section.dsBitfields[2] = 0x001F;
  } else if (depth == 32) {
    section.dsBitfields[0] = 0xFF0000, section.dsBitfields[1] = 0xFF00, section.dsBitfields[2] = 0xFF;
  }
  std::memcpy(description, &section, sizeof section);
  return sizeof section;
}

int GetBitmapScale(HBITMAP handle) {
  const SMemoryBitmap* bitmap = sBitmaps.Find(handle);
  return bitmap ? bitmap->scale : 1;
}

LONG GetBitmapBits(HBITMAP handle, LONG size, LPVOID bits) {
  const SMemoryBitmap* bitmap = sBitmaps.Find(handle);
  if (!bitmap || !bits || size <= 0) return 0;
  // Copies no more than the bitmap holds and returns the bytes really copied, which can be fewer
  // than asked for.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), bitmap->bits.size());
  std::memcpy(bits, bitmap->bits.data(), n);
  return static_cast<LONG>(n);
}

LONG SetBitmapBits(HBITMAP handle, DWORD size, const void* bits) {
  SMemoryBitmap* bitmap = sBitmaps.Find(handle);
  if (!bitmap || !bits) return 0;
  const std::size_t n = std::min<std::size_t>(size, bitmap->bits.size());
  std::memcpy(bitmap->bits.data(), bits, n);
  return static_cast<LONG>(n);
}

BOOL DeleteObject(HGDIOBJ object) {
  // The bitmap table is tried first; a handle it does not delete is passed on to the other GDI
  // objects.
  return sBitmaps.Delete(object) || gdi::DeleteGdiObject(object) ? TRUE : FALSE;
}

namespace gdi {

HBITMAP AddBitmap(std::unique_ptr<SMemoryBitmap> bitmap) {
  return reinterpret_cast<HBITMAP>(sBitmaps.Add(std::move(bitmap)));
}

// Lends the bitmap, or null for an unknown handle; ownership stays with the table.
SMemoryBitmap* FindBitmap(const void* handle) { return sBitmaps.Find(handle); }

}  // namespace gdi
