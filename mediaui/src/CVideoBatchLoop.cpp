/*
 * Runs a batch of video conversions, giving each item to a video converter administrator.
 */
#include "mediaui/CVideoBatchLoop.h"

#include "mediadata/CVideoBatch.h"
#include "mediaruntime/CVideoConverterAdministrator.h"

CDirectShowAdministrator* CVideoBatchLoop::CreateAdministrator() { return new CVideoConverterAdministrator; }

bool CVideoBatchLoop::ProcessItem() {
  const CMediaBatch* list = GetRunBatch();
  // The type test makes the batch cast below valid; the administrator cast relies on
  // CreateAdministrator.
  if (!list || !list->IsInstanceOf(CVideoBatch::kType)) return false;
  return RunItem([this](CMediaBatch& batch, CAudioReader& item) {
    UDirectShowBridge::Apply(static_cast<CVideoBatch&>(batch), item,
                             static_cast<CVideoConverterAdministrator&>(*GetAdministrator()));
  });
}
