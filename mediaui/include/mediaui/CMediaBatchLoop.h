#pragma once
// The batch loop of a list of files (CMediaBatch): every item is converted, and a failed item is
// named by its input file.
#include "mediadata/CMediaBatch.h"
#include "mediaui/TBatchLoop.h"

class CMediaBatchLoop : public TBatchLoop<CMediaBatch, CAudioReader> {
 protected:
  void CollectItems(CMediaBatch& batch, std::vector<CAudioReader*>& items) override;
  double GetItemDuration(const CAudioReader& item) const override { return item.GetVideoInput().GetDuration(); }
  CString GetItemInput(const CAudioReader& item) const override { return item.GetInputFile().GetFilePath(); }
  CString GetItemOutputPath(const CAudioReader& item) const override {
    return UDirectShowBridge::GetOutputPath(*GetRunBatch(), item.GetOutputFile());
  }
  CString GetFailureHeading() const override;
  CString GetFailureLine(const CAudioReader& item) const override { return item.GetInputFile().GetFilePath(); }
};
