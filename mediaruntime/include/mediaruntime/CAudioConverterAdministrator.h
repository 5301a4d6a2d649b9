#pragma once
// The audio of one media file written by the audio writer's set of the output container, run
// without a reference clock, with its text and progress for the progress dialog.
#include "mediaruntime/CAudioWriterAdministrator.h"
#include "winkit/CWindowsProgressAction.h"

class CAudioConverterAdministrator : public CAudioWriterAdministrator, public CWindowsProgressAction {
 public:
  // A cancelled or failed conversion leaves no half-written file.
  CAudioConverterAdministrator() { DiscardUnfinishedOutput(); }

  // The input path as the user gave it.
  virtual void SetInputFile(const char* path) { mInputFile = path; }
  virtual void SetInputSplitterType(ESplitterType type) { mInputSplitterType = type; }
  // Kept only: the input's video is never asked for.
  virtual void SetInputVideoType(EVideoType type) { mInputVideoType = type; }
  // kAudioAuto: the input set tries its candidate decoders.
  virtual void SetInputAudioType(EAudioType type) { mInputAudioType = type; }
  // Seconds; the progress denominator.
  virtual void SetInputDuration(double seconds) { mInputDuration = seconds; }

  const CString& GetInputFile() const { return mInputFile; }
  ESplitterType GetInputSplitterType() const { return mInputSplitterType; }
  EVideoType GetInputVideoType() const { return mInputVideoType; }
  EAudioType GetInputAudioType() const { return mInputAudioType; }
  double GetInputDuration() const { return mInputDuration; }

  // False, with nothing built, when the output is the input file (any spelling or link of it);
  // else the administrator's build.
  bool Create() override;
  // The file input set of the input container, opened by TestFileInputFilters.
  bool CreateInputFilters() override;
  // The input's audio alone to the output set: its video, which the set may still offer, is
  // never written.
  bool ConnectFilters() override;
  // The progress timing starts, the reference clock goes, then the writer's Play.
  bool Play() override;

  // Opens the input set for its audio only; a set that cannot be created is deleted (false);
  // false without one.
  bool TestFileInputFilters();

  // "Converting <input file name> to <output file name>".
  CString GetText() override;
  // Seconds written over the input duration, not limited to 1 and regardless of a trim; 0
  // without a duration or a written position.
  double GetProgress() override;

 private:
  CString mInputFile;
  ESplitterType mInputSplitterType = kSplitterAuto;
  EVideoType mInputVideoType = kVideoNone;
  EAudioType mInputAudioType = kAudioAuto;
  double mInputDuration = 0;
};
