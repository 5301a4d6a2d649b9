#pragma once
// One item of a video conversion: the input file through the file input set of its container,
// written by the video writer's set, run without a reference clock, with its text and progress
// for the progress dialog. The batch loop makes one and runs it item after item: setters,
// SetVideoWindow, Create, Play; on 1002 it stops and releases it.
#include "mediaruntime/CVideoWriterAdministrator.h"
#include "winkit/CWindowsProgressAction.h"

class CVideoConverterAdministrator : public CVideoWriterAdministrator, public CWindowsProgressAction {
 public:
  // A cancelled or failed conversion leaves no half-written file.
  CVideoConverterAdministrator() { DiscardUnfinishedOutput(); }

  // The input path as the user gave it.
  virtual void SetInputFile(const char* path) { mInputFile = path; }
  virtual void SetInputSplitterType(ESplitterType type) { mInputSplitterType = type; }
  // Kept only: the converter always asks its input for video.
  virtual void SetInputVideoType(EVideoType type) { mInputVideoType = type; }
  // kAudioNone: the input's audio is not wanted and the output has none.
  virtual void SetInputAudioType(EAudioType type) { mInputAudioType = type; }
  // Seconds; the progress denominator.
  virtual void SetInputDuration(double seconds) { mInputDuration = seconds; }
  virtual void SetRegulateTimecode(bool regulate) { mRegulateTimecode = regulate; }
  // Kept only: the size that matters is read from the decoder's pin.
  virtual void SetInputWidth(USHORT width) { mInputWidth = width; }
  virtual void SetInputHeight(USHORT height) { mInputHeight = height; }
  // Used instead of the output rate when the output keeps the input's rate.
  virtual void SetInputFrameRate(double rate) { mInputFrameRate = rate; }

  const CString& GetInputFile() const { return mInputFile; }
  ESplitterType GetInputSplitterType() const { return mInputSplitterType; }
  EVideoType GetInputVideoType() const { return mInputVideoType; }
  EAudioType GetInputAudioType() const { return mInputAudioType; }
  double GetInputDuration() const { return mInputDuration; }
  bool GetRegulateTimecode() const { return mRegulateTimecode; }
  USHORT GetInputWidth() const { return mInputWidth; }
  USHORT GetInputHeight() const { return mInputHeight; }
  double GetInputFrameRate() const { return mInputFrameRate; }

  // AdjustVideoInfo; false, with nothing built, when the output is the input file (any spelling
  // or link of it); the administrator's build; then the seeker moves onto the input set's audio
  // pin, else its video pin, so that positions and the trim act on the source.
  bool Create() override;
  // The file input set of the input container, opened by TestFileInputFilters.
  bool CreateInputFilters() override;
  // The input's video, and its audio unless not wanted, to the output set.
  bool ConnectFilters() override;
  // The video writer's settings with the input's rate where it is kept and has-audio from the
  // input's audio type, then the timecode regulation.
  void ConfigOutputFilters() override;
  // Reference clock off, the progress timing starts, then the writer's Play (trim, run).
  bool Play() override;

  // Opens the input set: video, audio unless not wanted, the audio type, the file. A set that
  // cannot be created is deleted (false); false without one.
  bool TestFileInputFilters();
  // Nothing here; Create calls it first.
  virtual void AdjustVideoInfo() {}
  // size rounded up to a multiple of block (at least 1).
  static USHORT AdjustSize(USHORT size, USHORT block);

  // "Converting <input file name> to <output file name>".
  CString GetText() override;
  // Seconds written over the trim's length, or over the input duration; at most 1; 0 without a
  // duration or a written position.
  double GetProgress() override;

 private:
  // The input set's audio pin; null when the audio is not wanted, which the set may still offer.
  CFilterPin* GetWantedAudioPin() const;

  CString mInputFile;
  ESplitterType mInputSplitterType = kSplitterAuto;
  EVideoType mInputVideoType = kVideoAuto;
  EAudioType mInputAudioType = kAudioAuto;
  double mInputDuration = 0;
  bool mRegulateTimecode = true;
  USHORT mInputWidth = 0;
  USHORT mInputHeight = 0;
  double mInputFrameRate = 0;
};
