#pragma once
// A feeder that shows a picture file at its own size and format: the file is loaded once (per
// path) and scaled to the feeder's picture, stretched, the first time its bitmap or DC is asked
// for; a new width or height scales again from the loaded picture.
#include <string>

#include "enginebase/CAutoVideoConverter.h"
#include "winkit/CDcBitmapFeeder.h"
#include "winkit/CDcBitmapLoader.h"

class CBitmapResizer : public CDcBitmapFeeder {
 public:
  // A new path forgets the loaded picture and the scaled one.
  void SetFilePath(const char* path);
  // A changed size frees the scaled picture (the next GetBitmap scales again).
  void SetBitmapWidth(unsigned short width) override;
  void SetBitmapHeight(unsigned short height) override;

  // The picture loaded and scaled (once each), then the feeder's DIB or DC: null when the file
  // could not be loaded.
  HBITMAP GetBitmap() override;
  HDC GetDc() override;

  // Forgets the loaded picture, then the scaled one.
  void ResetBitmap();
  // Frees the scaled picture.
  void ResetScaler();
  // Loads the path once, whether or not that succeeds.
  void LoadBitmapA();
  // Loads, then scales the picture into the feeder's buffer once (also when there was nothing
  // to scale).
  void ScaleBitmap();

 private:
  std::string mPath;
  CDcBitmapLoader mLoader;
  CAutoVideoConverter mConverter;
  bool mLoaded = false;
  bool mScaled = false;
};
