#pragma once
// The settings of a recording from a video device: the output, the picture and the sound source.
#include "mediadata/CAudioSource.h"
#include "mediadata/CAudioWriter.h"
#include "mediadata/CVideoSource.h"

class CVideoRecorder : public CPersistClass<CVideoRecorder, CAudioWriter> {
 public:
  static constexpr LONG kType = MakeFourCharCode("vcap");
  static const CMetaClass sMetaClass;

  // Windows Media.
  CVideoRecorder();

  CVideoSource& GetVideoSource() { return mVideoSource; }
  const CVideoSource& GetVideoSource() const { return mVideoSource; }
  CAudioSource& GetAudioSource() { return mAudioSource; }
  const CAudioSource& GetAudioSource() const { return mAudioSource; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CVideoSource mVideoSource;
  CAudioSource mAudioSource;
};
