/*
 * Adds six numbers, all 0 at first, to the path, extension and target name that
 * CConversionMediaFile keeps. The side effect hooks here are empty, so a new size, rate or ratio
 * leaves the target name alone, unlike a new extension, which rebuilds it. Only the frame rate has
 * a validation that alters its value.
 */
#pragma once
// A video file to convert, with its picture size, frame rate and aspect ratios.
#include "mediadata/CConversionMediaFile.h"

constexpr LONG kConversionVideoFileWidthCode = MakeFourCharCode("cvvg");
constexpr LONG kConversionVideoFileHeightCode = MakeFourCharCode("cvvh");
constexpr LONG kConversionVideoFileFrameRateCode = MakeFourCharCode("cvvi");
constexpr LONG kConversionVideoFileOriginalAspectRatioCode = MakeFourCharCode("cvvj");
constexpr LONG kConversionVideoFileInputAspectRatioCode = MakeFourCharCode("cvvk");
constexpr LONG kConversionVideoFileOutputAspectRatioCode = MakeFourCharCode("cvvl");

class CConversionVideoFile : public CPersistClass<CConversionVideoFile, CConversionMediaFile> {
 public:
  static constexpr LONG kType = MakeFourCharCode("cvvf");
  static const CMetaClass sMetaClass;

  // The 16-bit parameter holds 0 to 65535; a larger integer wraps on the way in, so 65536 arrives
  // as 0.
  bool SetWidth(unsigned short width);
  unsigned short GetWidth() const { return mWidth; }
  bool SetHeight(unsigned short height);
  unsigned short GetHeight() const { return mHeight; }
  // A rate not above 0 becomes 0.
  bool SetFrameRate(double rate);
  double GetFrameRate() const { return mFrameRate; }
  bool SetOriginalAspectRatio(double ratio);
  double GetOriginalAspectRatio() const { return mOriginalAspectRatio; }
  bool SetInputAspectRatio(double ratio);
  double GetInputAspectRatio() const { return mInputAspectRatio; }
  bool SetOutputAspectRatio(double ratio);
  double GetOutputAspectRatio() const { return mOutputAspectRatio; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual unsigned short ValidateWidth(unsigned short width) const { return width; }
  virtual void SideEffectWidthChanged() {}
  virtual unsigned short ValidateHeight(unsigned short height) const { return height; }
  virtual void SideEffectHeightChanged() {}
  // 25 stays 25 and -5 becomes 0. NaN also becomes 0, because a comparison with NaN is false;
  // testing for rate < 0 instead would let it through.
  virtual double ValidateFrameRate(double rate) const { return rate > 0 ? rate : 0; }
  virtual void SideEffectFrameRateChanged() {}
  // The three ratio hooks accept 0, negative numbers and NaN as given, and none of them ties a
  // ratio to another or to the width and height.
  virtual double ValidateOriginalAspectRatio(double ratio) const { return ratio; }
  virtual void SideEffectOriginalAspectRatioChanged() {}
  virtual double ValidateInputAspectRatio(double ratio) const { return ratio; }
  virtual void SideEffectInputAspectRatioChanged() {}
  virtual double ValidateOutputAspectRatio(double ratio) const { return ratio; }
  virtual void SideEffectOutputAspectRatioChanged() {}

 private:
  unsigned short mWidth = 0;
  unsigned short mHeight = 0;
  double mFrameRate = 0;
  double mOriginalAspectRatio = 0;
  double mInputAspectRatio = 0;
  double mOutputAspectRatio = 0;
};
