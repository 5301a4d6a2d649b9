/*
 * Gives a picture file scaled to the feeder's size and colour. Nothing is read or scaled until
 * GetBitmap or GetDc asks for it; mLoaded and mScaled then keep the work from being repeated. A
 * new path clears both flags, a new size only mScaled, so resizing does not read the file again.
 */
#include "winkit/CBitmapResizer.h"

#include <cstdlib>

void CBitmapResizer::SetFilePath(const char* path) {
  const std::string given = path ? path : "";
  if (given == mPath) return;
  mPath = given;
  ResetBitmap();
}

void CBitmapResizer::SetBitmapWidth(unsigned short width) {
  if (width == GetBitmapWidth()) return;
  CDcBitmapFeeder::SetBitmapWidth(width);
  ResetScaler();
}

void CBitmapResizer::SetBitmapHeight(unsigned short height) {
  if (height == GetBitmapHeight()) return;
  CDcBitmapFeeder::SetBitmapHeight(height);
  ResetScaler();
}

void CBitmapResizer::ResetBitmap() {
  mLoaded = false;
  ResetScaler();
}

void CBitmapResizer::ResetScaler() {
  ResetBuffer();
  mScaled = false;
}

void CBitmapResizer::LoadBitmapA() {
  if (mLoaded) return;
  mLoader.Load(mPath.c_str());
  // Set even when loading fails, so a bad file is not tried again until the path changes.
  mLoaded = true;
}

void CBitmapResizer::ScaleBitmap() {
  LoadBitmapA();
  if (mScaled) return;
  const int height = mLoader.GetHeight();
  mConverter.SetOriginalWidth(static_cast<USHORT>(mLoader.GetWidth()));
  mConverter.SetOriginalHeight(static_cast<USHORT>(std::abs(height)));
  // The loader tells the row order by the sign of its height, while the converter wants a positive
  // height and a flag.
  mConverter.SetInputTopDown(height < 0);
  mConverter.SetInputColor(mLoader.GetColor());
  mConverter.SetTargetWidth(GetBitmapWidth());
  mConverter.SetTargetHeight(GetBitmapHeight());
  mConverter.SetOutputColor(GetColor());
  mConverter.SetOutputTopDown(GetNegativeHeight());
  if (unsigned char* data = mLoader.GetData())
    if (unsigned char* buffer = GetBuffer()) mConverter.Convert(data, buffer, 0.0);
  mScaled = true;
}

HBITMAP CBitmapResizer::GetBitmap() {
  ScaleBitmap();
  return CDcBitmapFeeder::GetBitmap();
}

HDC CBitmapResizer::GetDc() {
  ScaleBitmap();
  return CDcBitmapFeeder::GetDc();
}
