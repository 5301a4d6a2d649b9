#pragma once
// What an audio source holds, as far as a conversion needs to know it before it starts: its
// container, its audio format and its duration.
#include "mediadata/CAudioInfo.h"
#include "mediadata/CMediaInfo.h"

constexpr LONG kAudioInputDurationCode = MakeFourCharCode("aipv");

class CAudioInput : public CPersistClass<CAudioInput, CMediaInfo> {
 public:
  static constexpr LONG kType = MakeFourCharCode("aipt");
  static const CMetaClass sMetaClass;

  // Seconds.
  bool SetDuration(double seconds);
  double GetDuration() const { return mDuration; }

  CAudioInfo& GetAudioInfo() { return mAudioInfo; }
  const CAudioInfo& GetAudioInfo() const { return mAudioInfo; }

  void Clean() override;
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual double ValidateDuration(double seconds) const { return seconds; }
  virtual void SideEffectDurationChanged() {}

  // The one duration, announced with the code of the class whose setter is called.
  bool ChangeDuration(double seconds, LONG code);
  void SaveDuration(CPersistStorage& storage) const;
  void LoadDuration(CPersistStorage& storage);

 private:
  CAudioInfo mAudioInfo;
  double mDuration = 0;
};
