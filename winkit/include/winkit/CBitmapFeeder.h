#pragma once
// A picture producer's output picture: its width, height, pixel format and row order, and the
// pixel buffer it hands out. The buffer is made at the first GetBuffer for the size of then; the
// setters only store, so a buffer stays until ResetBuffer.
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
  // The buffer of GetBufferSize() bytes, made at the first call; null when it cannot be made.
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
  unsigned char* mBuffer = nullptr;  // owned here; a derived feeder's may be another's memory

 private:
  EColorFormat mColor = kRgb32;
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  bool mNegativeHeight = false;
  ULONG mBufferSize = 0;
};
