#pragma once
// Scales YUV and luma-only frames into 24- and 32-bit RGB (kRgb24 to kRgb32) by nearest neighbour,
// converting every output pixel from its own mapped luma and chroma samples (BT.601, UColorSpace).
// A luma-only input, and every input in grey mode, gives each pixel the RGB grey of its luma.
#include <vector>

#include "enginebase/CYuvInputVideoScaler.h"

struct SYuvToRgbFrame;

class CYuvtoRgbVideoScaler : public CYuvInputVideoScaler {
 public:
  CYuvtoRgbVideoScaler();
  ~CYuvtoRgbVideoScaler() override;

 protected:
  void InitializeTempData() override;
  void InitializeXMaps() override;
  USHORT GetMappedWidth(EPlane) const override { return GetOutputWidth(); }
  USHORT GetMappedHeight(EPlane) const override { return GetOutputHeight(); }

  void ColorScaleSelf() override;
  void GreyScaleScaleSelf() override;
  // Each pixel the RGB grey of its luma.
  virtual void ScaleSelfYtoRgb();
  // Each pixel converted from its luma and chroma.
  virtual void ColorScaleSelfYuvtoRgb();

 private:
  void Convert(bool grey);

  EYuvLineSteps mColorSteps = EYuvLineSteps::kMapped;
  EYuvLineSteps mGreySteps = EYuvLineSteps::kMapped;
  std::vector<unsigned char> mGathered;  // one line per plane for samples read through any map
  // The pixel loops for the output colour at the vector level of the setup; null: nothing is written.
  void (*mColourLoop)(const SYuvToRgbFrame&) = nullptr;
  void (*mGreyLoop)(const SYuvToRgbFrame&) = nullptr;
};
