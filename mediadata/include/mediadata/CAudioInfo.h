/*
 * Four format values start as kAudioAuto and zeros, are read inline and change through setters.
 * CAudioCodec extends the class with encoder choices, while CAudioInput keeps one as a member to
 * describe a source. Subclasses can override the Validate and SideEffect hooks.
 */
#pragma once
// An audio format: compression type, sample rate, channels and sample size.
#include "mediadata/CPersistClass.h"
#include "mediatypes/MediaTypes.h"

constexpr LONG kAudioInfoAudioTypeCode = MakeFourCharCode("aing");
constexpr LONG kAudioInfoSampleRateCode = MakeFourCharCode("ainl");
constexpr LONG kAudioInfoChannelCountCode = MakeFourCharCode("ainm");
constexpr LONG kAudioInfoBitsPerSampleCode = MakeFourCharCode("ainn");

class CAudioInfo : public CPersistClass<CAudioInfo, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("ainf");
  static const CMetaClass sMetaClass;

  bool SetAudioType(EAudioType type);
  EAudioType GetAudioType() const { return mAudioType; }
  // Hz.
  bool SetSampleRate(ULONG rate);
  ULONG GetSampleRate() const { return mSampleRate; }
  bool SetChannelCount(unsigned short count);
  unsigned short GetChannelCount() const { return mChannelCount; }
  bool SetBitsPerSample(unsigned short bits);
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  // Returns its argument unchanged, so neither this hook nor its three siblings refuses 0 or an
  // odd value; a restriction has to come from an override.
  virtual EAudioType ValidateAudioType(EAudioType type) const { return type; }
  virtual void SideEffectAudioTypeChanged() {}
  virtual ULONG ValidateSampleRate(ULONG rate) const { return rate; }
  virtual void SideEffectSampleRateChanged() {}
  virtual unsigned short ValidateChannelCount(unsigned short count) const { return count; }
  virtual void SideEffectChannelCountChanged() {}
  virtual unsigned short ValidateBitsPerSample(unsigned short bits) const { return bits; }
  virtual void SideEffectBitsPerSampleChanged() {}

 private:
  // Until it is set, the format reads as 0 Hz, 0 channels and 0 bits, so code that divides by
  // these values must allow for zero.
  EAudioType mAudioType = kAudioAuto;
  ULONG mSampleRate = 0;
  unsigned short mChannelCount = 0;
  unsigned short mBitsPerSample = 0;
};
