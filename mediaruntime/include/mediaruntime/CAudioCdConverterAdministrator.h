#pragma once
// One track of an audio CD written by the audio writer's set of the output container, run
// without a reference clock, with its text and progress for the progress dialog. Where no CD
// track source is installed, Create fails.
#include "mediaruntime/CAudioWriterAdministrator.h"
#include "winkit/CWindowsProgressAction.h"

class CAudioCdConverterAdministrator : public CAudioWriterAdministrator, public CWindowsProgressAction {
 public:
  // A cancelled or failed conversion leaves no half-written file.
  CAudioCdConverterAdministrator() { DiscardUnfinishedOutput(); }

  // The drive (host adapter and target id) and the track; 0 each.
  virtual void SetAdapterId(unsigned char id) { mAdapterId = id; }
  virtual void SetScsiId(unsigned char id) { mScsiId = id; }
  virtual void SetTrackNumber(unsigned char track) { mTrackNumber = track; }
  // The track's length in seconds; the progress denominator.
  virtual void SetInputDuration(double seconds) { mInputDuration = seconds; }

  unsigned char GetAdapterId() const { return mAdapterId; }
  unsigned char GetScsiId() const { return mScsiId; }
  unsigned char GetTrackNumber() const { return mTrackNumber; }
  double GetInputDuration() const { return mInputDuration; }

  // The CD input set of the drive and track, created.
  bool CreateInputFilters() override;
  // The progress timing starts, the reference clock goes, then the writer's Play.
  bool Play() override;

  // "Converting to <output file name>".
  CString GetText() override;
  // Seconds written over the track's length, not limited to 1; 0 without a length.
  double GetProgress() override;

 private:
  unsigned char mAdapterId = 0;
  unsigned char mScsiId = 0;
  unsigned char mTrackNumber = 0;
  double mInputDuration = 0;
};
