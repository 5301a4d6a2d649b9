#pragma once
// Device-dependent bitmaps held in memory, with their description and whole-bits access.
// Rows are stored top-down, each padded to a multiple of 2 bytes.
#include "win32/BitmapInfo.h"
#include "win32/Types.h"

using HGDIOBJ = void*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;  // null: the bits are reached through GetBitmapBits
};

// One plane of 1, 4, 8, 15, 16, 24 or 32 bits per pixel (15 is stored in 16-bit words); bits may
// be null for a black bitmap. Null for other formats or sizes.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// A DIB section's description: its header as made (a negative height for top-down rows) and,
// for 16 and 32 bits, the masks of red, green and blue.
struct DIBSECTION {
  BITMAP dsBm;
  BITMAPINFOHEADER dsBmih;
  DWORD dsBitfields[3];
  HANDLE dshSection;
  DWORD dsOffset;
};

// Fills a BITMAP for a bitmap, or a DIBSECTION for a DIB section when there is room for one;
// returns the bytes written, 0 for an unknown object or small room.
int GetObjectA(HGDIOBJ object, int size, LPVOID description);

// Pixels per layout pixel: 2 for the double-size drawing of a resource loaded for a double-size
// display, which shows at half its pixel size; 1 for every other bitmap and for what is none.
int GetBitmapScale(HBITMAP bitmap);

// Copy at most size bytes of the bits out of / into the bitmap; return the bytes copied.
LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);

BOOL DeleteObject(HGDIOBJ object);
