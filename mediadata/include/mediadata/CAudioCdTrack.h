#pragma once
// One track of an audio CD: its number, kind, place and length on the disc, and whether it is
// chosen for conversion. As an audio input it has the CD's format, 44100 Hz stereo 16-bit PCM,
// and a duration that follows its length.
#include "mediadata/CAudioInput.h"

// 'acdu' and 'acdv' mean other properties in CAudioCaptureDetection: listeners check the sender.
constexpr LONG kAudioCdTrackTrackNumberCode = MakeFourCharCode("acdu");
constexpr LONG kAudioCdTrackIsAudioTrackCode = MakeFourCharCode("acdv");
constexpr LONG kAudioCdTrackStartAddressCode = MakeFourCharCode("acdw");
constexpr LONG kAudioCdTrackBlockCountCode = MakeFourCharCode("acdx");
constexpr LONG kAudioCdTrackCheckedCode = MakeFourCharCode("acdy");

// Shares its type code with CAudioCaptureDetection, which registers first: the code creates a
// detection, so a track is only ever loaded as a member of a known class.
class CAudioCdTrack : public CPersistClass<CAudioCdTrack, CAudioInput> {
 public:
  static constexpr LONG kType = MakeFourCharCode("acdt");
  static const CMetaClass sMetaClass;
  static constexpr double kBlocksPerSecond = 75.0;

  CAudioCdTrack();

  // Counted from 0.
  bool SetTrackNumber(unsigned char number);
  unsigned char GetTrackNumber() const { return mTrackNumber; }
  // False for a data track. A track that becomes an audio track is checked, one that stops
  // being one unchecked.
  bool SetIsAudioTrack(bool audio);
  bool GetIsAudioTrack() const { return mIsAudioTrack; }
  // The first block on the disc.
  bool SetStartAddress(ULONG block);
  ULONG GetStartAddress() const { return mStartAddress; }
  // In blocks of 1/75 s; sets the duration.
  bool SetBlockCount(ULONG count);
  ULONG GetBlockCount() const { return mBlockCount; }
  // Only an audio track can be checked.
  bool SetChecked(bool checked);
  bool GetChecked() const { return mChecked; }

  // The five track values; container, duration and audio format stay.
  void Clean() override;
  // Only the five track values: the rest of an audio input is not part of the record.
  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual unsigned char ValidateTrackNumber(unsigned char number) const { return number; }
  virtual void SideEffectTrackNumberChanged() {}
  virtual bool ValidateIsAudioTrack(bool audio) const { return audio; }
  virtual void SideEffectIsAudioTrackChanged();
  virtual ULONG ValidateStartAddress(ULONG block) const { return block; }
  virtual void SideEffectStartAddressChanged() {}
  virtual ULONG ValidateBlockCount(ULONG count) const { return count; }
  virtual void SideEffectBlockCountChanged();
  virtual bool ValidateChecked(bool checked) const;
  virtual void SideEffectCheckedChanged() {}

 private:
  unsigned char mTrackNumber = 0;
  bool mIsAudioTrack = false;
  ULONG mStartAddress = 0;
  ULONG mBlockCount = 0;
  bool mChecked = false;
};
