#pragma once
// The settings of a sound recording: the output and the sound source. WAV with PCM audio.
#include "mediadata/CAudioSource.h"
#include "mediadata/CAudioWriter.h"

class CAudioCaptureSetting2 : public CPersistClass<CAudioCaptureSetting2, CAudioWriter> {
 public:
  static constexpr LONG kType = MakeFourCharCode("aucp");
  static const CMetaClass sMetaClass;

  CAudioCaptureSetting2();

  CAudioSource& GetAudioSource() { return mAudioSource; }
  const CAudioSource& GetAudioSource() const { return mAudioSource; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 private:
  CAudioSource mAudioSource;
};
