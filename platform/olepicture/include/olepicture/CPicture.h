#pragma once
// A picture decoded from a picture file held in memory: BMP, JPEG, PNG, GIF (its first picture),
// TIFF, icon files and the other still formats that FFmpeg's image decoders read. Its bitmap is a
// 32-bit DIB section (bytes blue, green, red, unused) with its rows top-down, which belongs to
// the picture and goes with it. Metafiles are not read.
#include <cstddef>
#include <memory>

#include "win32/Bitmap.h"

class CPicture {
 public:
  CPicture(const CPicture&) = delete;
  CPicture& operator=(const CPicture&) = delete;
  // Deletes the bitmap.
  ~CPicture();

  // The picture in `size` bytes; null when they hold no picture of a format read here, or one
  // too large for a bitmap.
  static std::unique_ptr<CPicture> Load(const void* data, size_t size);

  HBITMAP Bitmap() const { return mBitmap; }

 private:
  explicit CPicture(HBITMAP bitmap) : mBitmap(bitmap) {}

  const HBITMAP mBitmap;
};
