#pragma once
// Base of the codec probes' sets: the one compressor they test, found by the friendly name and
// the moniker's display name the catalogue gives.
#include "mediaruntime/CDirectShowOutputFilters.h"
#include "mfc/CString.h"

template <typename Compressor>
class TCompressorProbeFilters : public CDirectShowOutputFilters {
 public:
  TCompressorProbeFilters(CDirectShowGraph* graph, const char* compressorName)
      : CDirectShowOutputFilters(graph), mCompressor(graph, compressorName) {}

  // The compressor's names; the display name may stay empty.
  void SetFriendlyName(const char* name) { mFriendlyName = name; }
  void SetDisplayName(const char* name) { mDisplayName = name; }

  // Gives the compressor its names.
  bool CreateWrappers() override {
    mCompressor.SetFriendlyName(mFriendlyName);
    mCompressor.SetDisplayName(mDisplayName);
    return true;
  }
  // The compressor's output pin.
  CFilterPin* GetCompressorOutPin() { return mCompressor.GetOutputPin(); }

 protected:
  CString mFriendlyName;
  CString mDisplayName;
  Compressor mCompressor;
};
