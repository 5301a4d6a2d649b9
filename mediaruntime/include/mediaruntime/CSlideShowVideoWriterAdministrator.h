#pragma once
// Writes a slide show to a video file (AVI or Windows Media, as any video writer does), without a
// reference clock, with its text and progress for the progress dialog. The output has audio only
// when the show has a background audio file. A cancelled or failed run leaves no file behind.
#include "mediaruntime/CVideoWriterAdministrator.h"
#include "mediaruntime/TSlideShowAdministrator.h"
#include "winkit/CWindowsProgressAction.h"

class CSlideShowVideoWriterAdministrator : public TSlideShowAdministrator<CVideoWriterAdministrator>,
                                           public CWindowsProgressAction {
 public:
  CSlideShowVideoWriterAdministrator() { DiscardUnfinishedOutput(); }

  // The whole show's length in seconds; the progress denominator.
  void SetInputDuration(double seconds) { mInputDuration = seconds; }
  double GetInputDuration() const { return mInputDuration; }

  // Windows Media stores a frame for each sample it gets, so the pictures are re-timed onto the
  // writer's frame rate first: else the last picture would last no time.
  void ConfigInputFilters(CSlideShowInputFilters& set) override;
  // The video writer's settings at the writer's frame rate (pictures have none of their own),
  // with has-audio only for a background audio file.
  void ConfigOutputFilters() override;
  // The progress timing starts, the reference clock goes, then the writer's Play.
  bool Play() override;

  // "Writing Slides...".
  CString GetText() override;
  // Seconds written over the show's length, not limited to 1; 0 without a length.
  double GetProgress() override;

 private:
  double mInputDuration = 0;
};
