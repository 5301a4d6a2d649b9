/*
 * Gives the batch loop its items, in batch order and still owned by the batch, and the heading for
 * a list of failures.
 */
#include "mediaui/CMediaBatchLoop.h"

void CMediaBatchLoop::CollectItems(CMediaBatch& batch, std::vector<CAudioReader*>& items) {
  for (int i = 0; i < batch.GetFileCount(); ++i) items.push_back(batch.GetFile(i));
}

CString CMediaBatchLoop::GetFailureHeading() const {
  return "The following files are not converted. Please make sure they exist, and the input file name is "
         "different from the output file name.\n";
}
