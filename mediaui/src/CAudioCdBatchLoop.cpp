/*
 * Converts the checked tracks of a CD, each with the drive's address and the batch's and track's
 * settings copied into the converter first. Tracks that fail are listed by number.
 */
#include "mediaui/CAudioCdBatchLoop.h"

#include "mediaruntime/CAudioCdConverterAdministrator.h"

CDirectShowAdministrator* CAudioCdBatchLoop::CreateAdministrator() { return new CAudioCdConverterAdministrator; }

bool CAudioCdBatchLoop::ProcessItem() {
  return RunItem([this](CAudioCdBatch& batch, CAudioCdReader& track) {
    auto& converter = static_cast<CAudioCdConverterAdministrator&>(*GetAdministrator());
    UDirectShowBridge::Apply(mAdapterId, mScsiId, converter);
    UDirectShowBridge::Apply(batch, track, converter);
  });
}

void CAudioCdBatchLoop::CollectItems(CAudioCdBatch& batch, std::vector<CAudioCdReader*>& items) {
  for (int i = 0; i < batch.GetTrackCount(); ++i)
    if (CAudioCdReader* track = batch.GetTrack(i); track->GetAudioCdTrack().GetChecked()) items.push_back(track);
}

CString CAudioCdBatchLoop::GetFailureHeading() const {
  return "The following tracks are not converted. Please make sure they exist, and the input file name is "
         "different from the output file name.\n";
}

CString CAudioCdBatchLoop::GetFailureLine(const CAudioCdReader& track) const {
  const int number = track.GetAudioCdTrack().GetTrackNumber();
  CString line;
  // The stored number counts from zero, so 8 gives "Track09" and 9 gives "Track10".
  line.Format(number <= 8 ? "Track0%d" : "Track%d", number + 1);
  return line;
}
