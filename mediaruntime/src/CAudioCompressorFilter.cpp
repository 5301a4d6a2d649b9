/*
 * Creates an audio compressor filter by looking up its device in the system's audio compressor
 * category.
 */
#include "mediaruntime/CAudioCompressorFilter.h"

#include "DeviceSearch.h"
#include "dshow/Devices.h"

CAudioCompressorFilter::CAudioCompressorFilter(CDirectShowGraph* graph, const char* name)
    : CAudioEncoderFilter(graph, name) {}

bool CAudioCompressorFilter::Create() {
  // With a filter already held, no lookup runs and FinishCreate gets false.
  return FinishCreate(!mFilter &&
                      (mFilter = BindByNames(CLSID_AudioCompressorCategory, mFriendlyName,
                                             mDisplayName)) != nullptr);
}
