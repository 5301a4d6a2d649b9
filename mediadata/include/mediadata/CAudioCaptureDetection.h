#pragma once
// A sound source with the outcome of a level test on it.
#include "mediadata/CAudioSource.h"

// No status is named: whatever 32-bit value the test gives is kept.
enum ETestStatus : LONG {};

// These two codes mean other properties in CAudioCdTrack: listeners check the sender too.
constexpr LONG kAudioCaptureDetectionTestStatusCode = MakeFourCharCode("acdu");
constexpr LONG kAudioCaptureDetectionAudioVolumeCode = MakeFourCharCode("acdv");

// Shares its type code with CAudioCdTrack and registers first, so the code creates this class.
class CAudioCaptureDetection : public CPersistClass<CAudioCaptureDetection, CAudioSource> {
 public:
  static constexpr LONG kType = MakeFourCharCode("acdt");
  static const CMetaClass sMetaClass;

  bool SetTestStatus(ETestStatus status);
  ETestStatus GetTestStatus() const { return mTestStatus; }
  // The level the test found.
  bool SetAudioVolume(unsigned char volume);
  unsigned char GetAudioVolume() const { return mAudioVolume; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual ETestStatus ValidateTestStatus(ETestStatus status) const { return status; }
  virtual void SideEffectTestStatusChanged() {}
  virtual unsigned char ValidateAudioVolume(unsigned char volume) const { return volume; }
  virtual void SideEffectAudioVolumeChanged() {}

 private:
  ETestStatus mTestStatus{};
  unsigned char mAudioVolume = 0;
};
