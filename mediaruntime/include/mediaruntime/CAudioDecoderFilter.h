#pragma once
// Base of the wrappers of decoders of compressed audio into PCM: "Audio In" (any type) and "Audio Out" (MEDIATYPE_Audio).
#include "mediaruntime/CProcessingFilter.h"

class CAudioDecoderFilter : public CProcessingFilter {
 public:
  CAudioDecoderFilter(CDirectShowGraph* graph, const char* name);
  // Settings that need the input connected; nothing here.
  virtual void Configure() {}
};
