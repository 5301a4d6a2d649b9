#pragma once
// Common ground of the scalers between single-plane RGB layouts (16, 24 and 32 bits): one x map and
// one y map over the input pixels, whole-line copies where nothing but the height changes, and a pixel
// loop per pair of layouts that the subclass chooses. None has a grey path.
#include "enginebase/CResizeMap.h"
#include "enginebase/CVideoScaler.h"

namespace rgbframe {
struct SRgbFrame;
}

class CRgbFrameScaler : public CVideoScaler {
 public:
  ~CRgbFrameScaler() override;

 protected:
  using FrameFunction = void (*)(const rgbframe::SRgbFrame&);

  CRgbFrameScaler() = default;

  // The pixel loop for the current input and output colours; null for a pair the class does not
  // convert, which then leaves the output rectangle as it is.
  virtual FrameFunction GetFrameFunction() const = 0;

  void InitializeTempData() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;

 private:
  // Same layout and width without a mask: each output line is its source line's pixels.
  bool CanCopyLines() const;
  void CopyLines() const;

  CResizeMap mXMap;  // gap: input bytes per pixel
  CResizeMap mYMap;  // gap: input line size, negative when flipped
  FrameFunction mFrameFunction = nullptr;
};
