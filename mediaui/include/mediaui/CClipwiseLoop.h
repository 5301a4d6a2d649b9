#pragma once
// The slicing editor's export: every slice of a job converted in turn, each into a file of its
// own in the job's output folder, named after the input and the slice's number from 1
// ("holiday_2.avi"; "wmv" for Windows Media). The job's settings apply to every slice, trimmed
// to the slice. As the batch loops do, it converts a copy of the job taken at Start, asks before
// overwriting a file, and names the slices that were not written in one message at the end.
#include "mediadata/CSliceVideo.h"
#include "mediaui/TBatchLoop.h"

class CClipwiseLoop : public TBatchLoop<CSliceVideo, CSliceDuration> {
 public:
  // The job exported at the next Start; not owned.
  void SetVideo(CSliceVideo* video) { SetBatch(video); }
  CSliceVideo* GetVideo() const { return GetBatch(); }

  CDirectShowAdministrator* CreateAdministrator() override;
  // The job and the slice into the converter, written to GetEncodingFilePath; Create and Play.
  bool ProcessItem() override;

  // "<input name>_<number>.<avi or wmv>"; empty without a job.
  static CString GetEncodingFileName(const CSliceVideo* video, int number);
  // The current slice's output; empty between runs.
  CString GetEncodingFilePath() const;

 protected:
  void CollectItems(CSliceVideo& video, std::vector<CSliceDuration*>& slices) override;
  double GetItemDuration(const CSliceDuration& slice) const override { return slice.GetDuration(); }
  CString GetItemInput(const CSliceDuration&) const override { return GetRunBatch()->GetInputFile().GetFilePath(); }
  CString GetItemOutputPath(const CSliceDuration& slice) const override;
  const char* GetItemNoun() const override { return "slice"; }
  CString GetFailureHeading() const override;
  // The slice's output file and its times.
  CString GetFailureLine(const CSliceDuration& slice) const override;
};
