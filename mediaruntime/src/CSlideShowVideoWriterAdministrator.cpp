/*
 * Writes a slide show to a video file and reports progress as the part of the input duration
 * already written.
 */
#include "mediaruntime/CSlideShowVideoWriterAdministrator.h"

void CSlideShowVideoWriterAdministrator::ConfigInputFilters(CSlideShowInputFilters& set) {
  if (IsWindowsMedia()) set.RegulateFrameRate(GetFrameRate());
}

void CSlideShowVideoWriterAdministrator::ConfigOutputFilters() {
  SVideoOutputSettings video = GetVideoSettings();
  // Makes the output follow the frame rate in the settings instead of the input's.
  video.useInputFrameRate = false;
  HandOutputSettings(video, !mAudioFile.IsEmpty());
}

bool CSlideShowVideoWriterAdministrator::Play() {
  StartProgress();
  return PlayFreeRunning();
}

CString CSlideShowVideoWriterAdministrator::GetText() { return "Writing Slides..."; }

double CSlideShowVideoWriterAdministrator::GetProgress() { return GetWrittenFraction(mInputDuration); }
