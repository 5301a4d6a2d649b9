#pragma once
// What a video source holds: everything of an audio source and its picture.
#include "mediadata/CAudioInput.h"
#include "mediadata/CVideoInfo.h"

constexpr LONG kVideoInputDurationCode = MakeFourCharCode("vipv");

class CVideoInput : public CPersistClass<CVideoInput, CAudioInput> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vipt");
  static const CMetaClass sMetaClass;

  // The inherited duration, announced as this class's: which code a change sends depends on the
  // class the setter is called through.
  bool SetDuration(double seconds);

  CVideoInfo& GetVideoInfo() { return mVideoInfo; }
  const CVideoInfo& GetVideoInfo() const { return mVideoInfo; }

  void Clean() override;
  // The record holds the duration twice, the second time after the audio part; the second one
  // is the one that stays on load.
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CVideoInfo mVideoInfo;
};
