#pragma once
// A picture producer's output picture: its width, height, pixel format and row order, and the
// pixel buffer it hands out. The buffer is made at the first GetBuffer for the layout of then and
// stays until ResetBuffer, or until a GetBuffer finds the layout changed (a new size, colour or
// row order, set or followed by a subclass), which makes it anew: a buffer never serves a size it
// was not made for.
#include "enginebase/EColorFormat.h"
#include "win32/Types.h"

class CBitmapFeeder {
 public:
  CBitmapFeeder() = default;
  CBitmapFeeder(const CBitmapFeeder&) = delete;
  CBitmapFeeder& operator=(const CBitmapFeeder&) = delete;
  // Frees the buffer.
  virtual ~CBitmapFeeder();

  virtual void SetBitmapWidth(unsigned short width) { mWidth = width; }
  virtual void SetBitmapHeight(unsigned short height) { mHeight = height; }
  // True: the rows are top-down (a bitmap of negative height).
  virtual void SetNegativeHeight(bool negative) { mNegativeHeight = negative; }
  virtual void SetColor(EColorFormat color) { mColor = color; }
  virtual unsigned short GetBitmapWidth() { return mWidth; }
  virtual unsigned short GetBitmapHeight() { return mHeight; }
  // The buffer of GetBufferSize() bytes, made at the first call and again whenever the layout
  // changed since; null when it cannot be made.
  virtual unsigned char* GetBuffer();
  // Frees the buffer; the next GetBuffer makes a new one.
  virtual void ResetBuffer();

  EColorFormat GetColor() const { return mColor; }
  bool GetNegativeHeight() const { return mNegativeHeight; }
  // 16 for RGB555 and RGB565, 24 for RGB24, 32 for every other format.
  unsigned short GetColorDepth() const;
  // An explicit size in bytes; 0 computes it.
  void SetBufferSize(ULONG size) { mBufferSize = size; }
  // The explicit size, else the image size of the colour depth at GetBitmapWidth() x
  // GetBitmapHeight() (24-bit lines padded to 4 bytes).
  ULONG GetBufferSize();

 protected:
  // Whether the buffer was made for the layout the feeder has now; RememberLayout records the
  // layout a buffer is made for.
  bool BufferFitsLayout();
  void RememberLayout();

  unsigned char* mBuffer = nullptr;  // owned here; a derived feeder's may be another's memory

 private:
  EColorFormat mColor = kRgb32;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  bool mNegativeHeight = false;
  ULONG mBufferSize = 0;
  struct SLayout {
    unsigned short width = 0;
    unsigned short height = 0;
    unsigned short depth = 0;
    bool negativeHeight = false;
    ULONG bytes = 0;
    bool operator==(const SLayout&) const = default;
  };
  SLayout CurrentLayout();
  SLayout mMadeFor;
};
