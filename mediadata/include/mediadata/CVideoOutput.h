#pragma once
// The output picture: size, frame rate and aspect ratio, whether the input's size and rate are
// kept instead, whether the timecode is regulated, and how the picture is scaled. The disc
// presets set the size and rate of a disc format.
#include "enginebase/TVideoScaling.h"
#include "mediadata/CVideoInfo.h"

// Disc formats of the size presets.
enum EDiscType : LONG { kDiscDvd = 1, kDiscSvcd = 2, kDiscVcd = 3, kDiscDv = 4 };
// TV standard of a preset: NTSC at 29.97 frames per second; any other value is PAL at 25.
enum ETvType : LONG { kTvNtsc = 0, kTvPal = 1 };

constexpr LONG kVideoOutputKeepSizeCode = MakeFourCharCode("voux");
constexpr LONG kVideoOutputKeepFrameRateCode = MakeFourCharCode("vouy");
constexpr LONG kVideoOutputRegulateTimecodeCode = MakeFourCharCode("vouz");
constexpr LONG kVideoOutputScalingCode = MakeFourCharCode("vou{");

class CVideoOutput : public CPersistClass<CVideoOutput, CVideoInfo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vout");
  static const CMetaClass sMetaClass;
  // The bounds of the output picture: a larger frame would only exhaust the memory of the
  // scalers, a faster rate no player shows.
  static constexpr unsigned short kLargestSide = 8192;
  static constexpr double kFastestFrameRate = 120;

  // 320 x 240, aspect ratio 4/3, 29.97 frames per second, regulated, letterboxed.
  CVideoOutput();

  bool SetKeepSize(bool keep);
  bool GetKeepSize() const { return mKeepSize; }
  bool SetKeepFrameRate(bool keep);
  bool GetKeepFrameRate() const { return mKeepFrameRate; }
  bool SetRegulateTimecode(bool regulate);
  bool GetRegulateTimecode() const { return mRegulateTimecode; }
  bool SetScaling(TVideoScaling scaling);
  TVideoScaling GetScaling() const { return mScaling; }

  // A disc preset: the output's own size and rate, regulated, at the disc's frame rate, then the
  // disc's size for the standard (DVD by quality 0 to 3; another quality, or another disc, keeps
  // the size). Aspect ratio, scaling, container and codecs stay.
  void ShortCut(EDiscType disc, ETvType tv, int quality);

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  // Sizes below 32 become 32 and rates not above 2.5 become 2.5. A size above kLargestSide, a
  // rate above kFastestFrameRate (or no number) and an aspect ratio not above 0 are refused: the
  // stored value stays, also when a settings file is loaded.
  unsigned short ValidateWidth(unsigned short width) const override;
  unsigned short ValidateHeight(unsigned short height) const override;
  double ValidateFrameRate(double rate) const override;
  double LoadedFrameRate(double rate) const override { return ValidateFrameRate(rate); }
  bool AcceptsAspectRatio(double ratio) const override;

  virtual bool ValidateKeepSize(bool keep) const { return keep; }
  virtual void SideEffectKeepSizeChanged() {}
  virtual bool ValidateKeepFrameRate(bool keep) const { return keep; }
  virtual void SideEffectKeepFrameRateChanged() {}
  virtual bool ValidateRegulateTimecode(bool regulate) const { return regulate; }
  virtual void SideEffectRegulateTimecodeChanged() {}
  virtual TVideoScaling ValidateScaling(TVideoScaling scaling) const { return scaling; }
  virtual void SideEffectScalingChanged() {}

 private:
  bool mKeepSize = false;
  bool mKeepFrameRate = false;
  bool mRegulateTimecode = true;
  TVideoScaling mScaling = kLetterBox;
};
