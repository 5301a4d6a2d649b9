#include "mediadata/CAudioCdBatchFileNameMonitor.h"

#include "FileExtensions.h"

// Two digits at least: Track01 to Track99, then Track100 on.
void CAudioCdBatchFileNameMonitor::UpdateFile(CAudioCdReader* track) {
  if (!track) return;
  CString name;
  name.Format("Track%02d.%s", track->GetAudioCdTrack().GetTrackNumber() + 1,
              static_cast<const char*>(GetExtension()));
  track->GetOutputFile().SetFilePath(name);
}

CString CAudioCdBatchFileNameMonitor::GetExtension() const {
  return AudioFileExtension(GetOutputType());
}
