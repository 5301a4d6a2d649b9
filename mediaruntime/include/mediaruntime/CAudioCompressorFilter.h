#pragma once
// An installed audio codec, found by its friendly name among the audio compressors.
#include "mediaruntime/CAudioEncoderFilter.h"

class CAudioCompressorFilter : public CAudioEncoderFilter {
 public:
  CAudioCompressorFilter(CDirectShowGraph* graph, const char* name);

  // The friendly name to look for, exactly; the moniker's display name too when not empty.
  void SetFriendlyName(const char* name) { mFriendlyName = name; }
  void SetDisplayName(const char* name) { mDisplayName = name; }

  // Binds the first compressor with the names and adds it to the graph. False, released, when
  // none matches or a filter is held already (a second Create fails); no prompt.
  bool Create() override;

 private:
  CString mFriendlyName;
  CString mDisplayName;
};
