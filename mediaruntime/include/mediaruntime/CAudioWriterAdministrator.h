#pragma once
// The administrator of every task that writes a file: the output container, file, audio
// compressor and format, Windows Media profile and a trim range for one run. It makes the output
// set of the container, hands it the settings and tells the user when the graph cannot be
// connected or started.
//
// Subclass guide: SetupOutputFilters runs after the output set is made and before it is created;
// the video writer configures its own set instead (ConfigOutputFilters). A trim range applies to
// the next Play only: Stop with a graph clears it, and Create begins with Release, which stops.
// A converter, whose run has an end, calls DiscardUnfinishedOutput: a run stopped before its
// graph completed (cancelled, or failed) then leaves no half-written file behind.
#include "mediaruntime/CDirectShowAdministrator.h"
#include "mediaruntime/SAudioOutputSettings.h"
#include "mediatypes/MediaTypes.h"
#include "mfc/CString.h"

class CAudioOutputFilters;

class CAudioWriterAdministrator : public CDirectShowAdministrator {
 public:
  CAudioWriterAdministrator() = default;
  // Stops first: a converter destroyed in the middle of a run leaves no half-written file.
  ~CAudioWriterAdministrator() override;

  // Each stores its value only; the sound's go into the settings the output set gets whole.
  virtual void SetSplitterType(ESplitterType type) { mSplitterType = type; }
  virtual void SetAudioCodecDisplayName(const char* name) { mAudioCodecDisplayName = name; }
  virtual void SetFilePath(const char* path) { mFilePath = path; }
  virtual void SetUseOriginal(bool useOriginal) { mAudio.useOriginal = useOriginal; }
  virtual void SetSampleRate(ULONG rate) { mAudio.sampleRate = rate; }
  virtual void SetBitsPerSample(USHORT bits) { mAudio.bitsPerSample = bits; }
  virtual void SetChannelCount(USHORT channels) { mAudio.channelCount = channels; }
  virtual void SetAudioBitrate(ULONG bitrate) { mAudio.bitrate = bitrate; }
  virtual void SetProfile(const char* profile) { mProfile = profile; }
  // A range with stop after start replaces the range for the next Play; any other keeps it.
  virtual void Trim(double start, double stop);

  ESplitterType GetSplitterType() const { return mSplitterType; }
  const CString& GetAudioCodecDisplayName() const { return mAudioCodecDisplayName; }
  const CString& GetFilePath() const { return mFilePath; }
  const SAudioOutputSettings& GetAudioSettings() const { return mAudio; }
  bool GetUseOriginal() const { return mAudio.useOriginal; }
  ULONG GetSampleRate() const { return mAudio.sampleRate; }
  USHORT GetBitsPerSample() const { return mAudio.bitsPerSample; }
  USHORT GetChannelCount() const { return mAudio.channelCount; }
  ULONG GetAudioBitrate() const { return mAudio.bitrate; }
  const CString& GetProfile() const { return mProfile; }
  bool IsTrimmed() const { return mTrim; }
  double GetTrimStart() const { return mTrimStart; }
  double GetTrimStop() const { return mTrimStop; }

  // Makes the output file's folders, then the set of the container (AVI, MP3, Windows Media,
  // WAV, Ogg), SetupOutputFilters, and creates the set. False without a dialog when the folders
  // cannot be made or the container has no audio set; false with an error box when the set
  // needs an audio compressor and none is named.
  bool CreateOutputFilters() override;
  // With a trim range, seeks to its start and stops at its end; then runs.
  bool Play() override;
  // With a graph the trim range goes; then stops. The file of a discarded unfinished run goes.
  bool Stop() override;
  // 1002 marks the run finished (and complete) before it is handled.
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override;
  // The error box of the connection or the start, with the download offer where one helps.
  void PromptConnectFailure() override;
  void PromptPlayFailure() override;
  // Hands the output set the file, the sound (use-original included) and the profile.
  virtual void SetupOutputFilters();

 protected:
  // From now on a run that stops before its graph completes deletes its output file.
  void DiscardUnfinishedOutput() { mDiscardUnfinished = true; }
  // The output set as the audio writer sets share it; null without one.
  CAudioOutputFilters* GetAudioOutputFilters() const;
  bool IsWindowsMedia() const { return mSplitterType == kSplitterWindowsMedia; }
  // The seconds the output set has written over `seconds`; 1 once the run completed (until the
  // next Play), else 0 when `seconds` is 0 or the set cannot tell.
  double GetWrittenFraction(double seconds) const;
  // This class's Play with the reference clock off: a conversion runs as fast as its filters
  // allow.
  bool PlayFreeRunning();
  // Creates the folders of the output file (a bare file name is in the current folder); false
  // when they cannot be made.
  bool EstablishOutputFolder() const;
  // The error box with the button that opens the Windows Media or the DirectX download.
  static void PromptWithDownload(const char* text, bool windowsMedia);
  // Whether the output set made writes its sound through an audio compressor: every audio set
  // but Windows Media's.
  virtual bool NeedsAudioCompressor() const;
  // True, after an error box that says why, when the output set needs an audio compressor and
  // none is named.
  bool RefusesWithoutAudioCompressor() const;

 private:
  ESplitterType mSplitterType = kSplitterWav;
  CString mAudioCodecDisplayName;
  CString mFilePath;
  SAudioOutputSettings mAudio;
  CString mProfile;
  bool mTrim = false;
  double mTrimStart = 0;
  double mTrimStop = 0;
  bool mDiscardUnfinished = false;
  bool mWriting = false;  // from Play until the graph completes or stops
  bool mCompleted = false;  // from the graph's completion until the next Play
};
