#pragma once
// A video picture: size and aspect ratio, compression type, frame rate, and the aspect ratio of
// the source picture, which the displayed one follows.
#include "mediadata/CImageInfo.h"
#include "mediatypes/MediaTypes.h"

// The notify code of the video type equals the class's type code: listeners check the sender too.
constexpr LONG kVideoInfoVideoTypeCode = MakeFourCharCode("vinf");
constexpr LONG kVideoInfoFrameRateCode = MakeFourCharCode("vini");
constexpr LONG kVideoInfoOriginalAspectRatioCode = MakeFourCharCode("vinj");

class CVideoInfo : public CPersistClass<CVideoInfo, CImageInfo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vinf");
  static const CMetaClass sMetaClass;

  bool SetVideoType(EVideoType type);
  EVideoType GetVideoType() const { return mVideoType; }
  // Frames per second; a rate not above 0 becomes 0.
  bool SetFrameRate(double rate);
  double GetFrameRate() const { return mFrameRate; }
  // Snaps like the aspect ratio, and sets the aspect ratio to it.
  bool SetOriginalAspectRatio(double ratio);
  double GetOriginalAspectRatio() const { return mOriginalAspectRatio; }

  void SaveSelf(CPersistStorage& storage) const override;
  // The original aspect ratio loads as stored; the frame rate as LoadedFrameRate holds it.
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual EVideoType ValidateVideoType(EVideoType type) const { return type; }
  virtual void SideEffectVideoTypeChanged() {}
  virtual double ValidateFrameRate(double rate) const { return rate > 0 ? rate : 0; }
  // The rate a loaded record keeps: as stored here.
  virtual double LoadedFrameRate(double rate) const { return rate; }
  virtual void SideEffectFrameRateChanged() {}
  virtual double ValidateOriginalAspectRatio(double ratio) const { return SnapAspectRatio(ratio); }
  virtual void SideEffectOriginalAspectRatioChanged() { SetAspectRatio(mOriginalAspectRatio); }

 private:
  EVideoType mVideoType = kVideoAuto;
  double mFrameRate = 0;
  double mOriginalAspectRatio = 0;
};
