/*
 * Runs each audio conversion by copying the list's and the item's settings into an audio
 * converter.
 */
#include "mediaui/CAudioBatchLoop.h"

#include "mediadata/CAudioBatch.h"
#include "mediaruntime/CAudioConverterAdministrator.h"

CDirectShowAdministrator* CAudioBatchLoop::CreateAdministrator() { return new CAudioConverterAdministrator; }

bool CAudioBatchLoop::ProcessItem() {
  const CMediaBatch* list = GetRunBatch();
  // This test is what makes the cast to CAudioBatch in the callback valid.
  if (!list || !list->IsInstanceOf(CAudioBatch::kType)) return false;
  return RunItem([this](CMediaBatch& batch, CAudioReader& item) {
    UDirectShowBridge::Apply(static_cast<CAudioBatch&>(batch), item,
                             static_cast<CAudioConverterAdministrator&>(*GetAdministrator()));
  });
}
