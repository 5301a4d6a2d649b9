#pragma once
// An owned pixel buffer of one pixel format and size. The contents start uninitialised.
#include <memory>

#include "enginebase/EColorFormat.h"
#include "win32/Types.h"

class CBitmapImage {
 public:
  // A negative height counts its lines by its absolute value; a bitmap width of 0 means the width.
  CBitmapImage(EColorFormat color, SHORT width, SHORT height, SHORT bitmapWidth);
  CBitmapImage(const CBitmapImage&) = delete;
  CBitmapImage& operator=(const CBitmapImage&) = delete;
  virtual ~CBitmapImage();

  // Bytes of one line (24-bit lines padded to 4 bytes); the buffer holds |height| of them.
  USHORT GetInputLineSize() const;
  EColorFormat GetColor() const { return mColor; }
  SHORT GetWidth() const { return mWidth; }
  SHORT GetHeight() const { return mHeight; }
  SHORT GetBitmapWidth() const { return mBitmapWidth; }
  unsigned char* GetBuffer() const { return mBuffer.get(); }

 private:
  EColorFormat mColor;
  SHORT mWidth;
  SHORT mHeight;
  SHORT mBitmapWidth;
  std::unique_ptr<unsigned char[]> mBuffer;
};
