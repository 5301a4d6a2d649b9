#pragma once
// A loader that keeps a 32-bit copy of what it loaded (rows bottom-up) and hands that out: its
// DIB, its format and its bits, which the loader owns.
#include "winkit/CBitmapLoader.h"
#include "winkit/CDcBitmap.h"

class CDcBitmapLoader : public CBitmapLoader {
 public:
  // Detach, the base load, then the copy; false when the base load fails.
  bool Load(const char* module, unsigned short id) override;
  bool Load(const char* file) override;
  // Frees the copy, then the base's bitmap.
  void Detach() override;
  // The bitmap's height, positive.
  int GetHeight() override;
  // The copy's DIB.
  HBITMAP GetBitmap() override { return mCopy.GetBitmap(); }
  // kRgb32: the copy's format.
  EColorFormat GetColor() override { return kRgb32; }
  // The copy's bits, valid until the next Load or Detach (not the caller's to free).
  unsigned char* GetData() override { return mCopy.GetBuffer(); }

 private:
  bool Copy(bool loaded);

  CDcBitmap mCopy;
};
