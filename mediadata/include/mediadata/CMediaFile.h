/*
 * Keeps what is known about one media file as plain values in a single object, without nested
 * model objects. Every value has a setter, a notify code and a validate and side-effect pair for
 * subclasses. The values are independent here: the side effects are empty, so setting one never
 * adjusts another.
 */
#pragma once
// A flat description of a media file: its path, container, compression types, duration and
// audio format in one record.
#include "mediadata/CPersistClass.h"
#include "mediatypes/MediaTypes.h"

// Each property announces itself under its own code, so a listener can tell which value changed
// without comparing the whole record.
constexpr LONG kMediaFileFilePathCode = MakeFourCharCode("mdfm");
constexpr LONG kMediaFileSplitterTypeCode = MakeFourCharCode("mdfn");
constexpr LONG kMediaFileVideoTypeCode = MakeFourCharCode("mdfo");
constexpr LONG kMediaFileAudioTypeCode = MakeFourCharCode("mdfp");
constexpr LONG kMediaFileDurationCode = MakeFourCharCode("mdfq");
constexpr LONG kMediaFileSampleRateCode = MakeFourCharCode("mdfr");
constexpr LONG kMediaFileChannelCountCode = MakeFourCharCode("mdfs");
constexpr LONG kMediaFileBitsPerSampleCode = MakeFourCharCode("mdft");

class CMediaFile : public CPersistClass<CMediaFile, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("mdfl");
  static const CMetaClass sMetaClass;

  bool SetFilePath(const char* path);
  // Refers to the stored string itself, so a caller that needs the old path after a later
  // SetFilePath must copy it first.
  const CString& GetFilePath() const { return mFilePath; }
  // The text after the path's last '/'.
  CString GetFileNameOnly() const;
  bool SetSplitterType(ESplitterType type);
  ESplitterType GetSplitterType() const { return mSplitterType; }
  bool SetVideoType(EVideoType type);
  EVideoType GetVideoType() const { return mVideoType; }
  bool SetAudioType(EAudioType type);
  EAudioType GetAudioType() const { return mAudioType; }
  // Seconds.
  bool SetDuration(double seconds);
  double GetDuration() const { return mDuration; }
  // Setting 44100 on a new record leaves the channel count and the bits per sample at 0; each has
  // to be set separately.
  bool SetSampleRate(ULONG rate);
  ULONG GetSampleRate() const { return mSampleRate; }
  bool SetBitsPerSample(unsigned short bits);
  unsigned short GetBitsPerSample() const { return mBitsPerSample; }
  bool SetChannelCount(unsigned short count);
  unsigned short GetChannelCount() const { return mChannelCount; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  // Turns the pointer into a CString, so paths are compared by content, not by address.
  // ChangeProperty refuses a text with a line break, since the saved form keeps one value per
  // line.
  virtual CString ValidateFilePath(const char* path) const { return path; }
  // Runs after the new path is stored and announced, so an override already sees it through
  // GetFilePath.
  virtual void SideEffectFilePathChanged() {}
  virtual ESplitterType ValidateSplitterType(ESplitterType type) const { return type; }
  virtual void SideEffectSplitterTypeChanged() {}
  virtual EVideoType ValidateVideoType(EVideoType type) const { return type; }
  virtual void SideEffectVideoTypeChanged() {}
  virtual EAudioType ValidateAudioType(EAudioType type) const { return type; }
  virtual void SideEffectAudioTypeChanged() {}
  virtual double ValidateDuration(double seconds) const { return seconds; }
  virtual void SideEffectDurationChanged() {}
  virtual ULONG ValidateSampleRate(ULONG rate) const { return rate; }
  virtual void SideEffectSampleRateChanged() {}
  virtual unsigned short ValidateBitsPerSample(unsigned short bits) const { return bits; }
  virtual void SideEffectBitsPerSampleChanged() {}
  virtual unsigned short ValidateChannelCount(unsigned short count) const { return count; }
  virtual void SideEffectChannelCountChanged() {}

 private:
  CString mFilePath;
  // The types start as the auto values and the numbers as 0 until they are set or loaded.
  ESplitterType mSplitterType = kSplitterAuto;
  EVideoType mVideoType = kVideoAuto;
  EAudioType mAudioType = kAudioAuto;
  double mDuration = 0;
  ULONG mSampleRate = 0;
  unsigned short mBitsPerSample = 0;
  unsigned short mChannelCount = 0;
};
