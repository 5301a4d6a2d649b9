#pragma once
// Base of the wrappers of video decoders: "Video In" (any type) and "Video Out" (MEDIATYPE_Video).
#include "mediaruntime/CProcessingFilter.h"

class CVideoDecoderFilter : public CProcessingFilter {
 public:
  CVideoDecoderFilter(CDirectShowGraph* graph, const char* name);
};
