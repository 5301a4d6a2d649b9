#pragma once
// Bitmap helpers for drawing disabled buttons.
#include "win32/Bitmap.h"

class UBitmapUtils {
 public:
  // 2 for 15 and 16 bits, 3 for 24, 4 for 32, else 0.
  static unsigned char GetBytesPerPixel(unsigned short bitsPerPixel);

  // Greys a 15-, 16-, 24- or 32-bit bitmap in place, the look of a disabled icon: pixels of luma
  // up to 30 (outlines) stay, every other pixel becomes the neutral grey of its luma raised to at
  // least 128. The fourth byte of 32-bit pixels is kept. Other bitmaps are left alone.
  static void MakeMonochrome(HBITMAP& bitmap);
};
