#pragma once
// A feeder whose buffer is the bits of a DIB section with a memory device context, so that the
// picture can be drawn into with GDI and drawn on screen. The DIB is not left selected into the
// memory DC: code that draws selects it, keeps the DC's previous object in mSavedObject and puts
// it back afterwards.
#include "win32/Gdi.h"
#include "winkit/CBitmapFeeder.h"

class CDcBitmapFeeder : public CBitmapFeeder {
 public:
  // Takes the desktop's device context, which the DIB's memory DC is made compatible with.
  CDcBitmapFeeder();
  // Deletes the DIB and its DC; gives the desktop's DC back.
  ~CDcBitmapFeeder() override;

  // At the first call: the memory DC and a DIB section of GetBitmapWidth() x GetBitmapHeight()
  // (top-down with the negative-height flag) at the colour depth, 16 bits as bit fields (5-6-5
  // for RGB565, 5-5-5 otherwise), of image size GetBufferSize(), made anew when that layout has
  // changed. The DIB's bits are the buffer; null when the DIB cannot be made.
  unsigned char* GetBuffer() override;
  // Deletes the DC and the DIB, forgets the buffer and sets the explicit buffer size to 0.
  void ResetBuffer() override;
  // The DIB and its memory DC; null before the first GetBuffer.
  virtual HBITMAP GetBitmap() { return mDib; }
  virtual HDC GetDc() { return mMemoryDc; }

 protected:
  HGDIOBJ mSavedObject = nullptr;

 private:
  const HWND mDesktop;
  const HDC mDesktopDc;
  HBITMAP mDib = nullptr;
  HDC mMemoryDc = nullptr;
};
