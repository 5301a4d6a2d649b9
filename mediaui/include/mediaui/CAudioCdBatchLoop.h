#pragma once
// The checked tracks of an audio CD, read from one drive and converted one after another; their
// outputs are checked and asked about as files are.
#include "mediadata/CAudioCdBatch.h"
#include "mediaui/TBatchLoop.h"

class CAudioCdBatchLoop : public TBatchLoop<CAudioCdBatch, CAudioCdReader> {
 public:
  // The drive of every track.
  void SetAdapterId(unsigned char id) { mAdapterId = id; }
  void SetScsiId(unsigned char id) { mScsiId = id; }

  CDirectShowAdministrator* CreateAdministrator() override;
  bool ProcessItem() override;

 protected:
  // The checked tracks, in the list's order.
  void CollectItems(CAudioCdBatch& batch, std::vector<CAudioCdReader*>& items) override;
  double GetItemDuration(const CAudioCdReader& track) const override { return track.GetAudioCdTrack().GetDuration(); }
  CString GetItemInput(const CAudioCdReader&) const override { return CString(); }
  CString GetItemOutputPath(const CAudioCdReader& track) const override {
    return UDirectShowBridge::GetOutputPath(*GetRunBatch(), track.GetOutputFile());
  }
  CString GetFailureHeading() const override;
  // "Track01" for the first track.
  CString GetFailureLine(const CAudioCdReader& track) const override;

 private:
  unsigned char mAdapterId = 0;
  unsigned char mScsiId = 0;
};
