#pragma once
// A 32-bit copy of a bitmap in a DIB section with a memory device context (bytes blue, green,
// red, unused).
#include "win32/Gdi.h"

class CDcBitmap {
 public:
  // Takes the desktop's device context.
  CDcBitmap();
  CDcBitmap(const CDcBitmap&) = delete;
  CDcBitmap& operator=(const CDcBitmap&) = delete;
  // Frees the copy; gives the desktop's DC back.
  virtual ~CDcBitmap();

  // Nothing when a copy exists. Else a 32-bit DIB of width x |height| (a negative height makes
  // it top-down) on a memory DC, into which width x |height| pixels of `source` from its origin
  // are copied; the DC is left with the object it had before.
  virtual void CopyBitmap(HBITMAP source, int width, int height);
  // Deletes the DC and the DIB; the bits become null.
  virtual void ResetBuffer();
  virtual HBITMAP GetBitmap() { return mDib; }
  virtual HDC GetDc() { return mMemoryDc; }
  // The copy's pixels, null without a copy.
  virtual unsigned char* GetBuffer() { return mBits; }

 private:
  unsigned char* mBits = nullptr;
  const HWND mDesktop;
  const HDC mDesktopDc;
  HBITMAP mDib = nullptr;
  HDC mMemoryDc = nullptr;
  HGDIOBJ mSavedObject = nullptr;
};
