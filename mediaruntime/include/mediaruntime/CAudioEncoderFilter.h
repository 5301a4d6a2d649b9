#pragma once
// Base of the wrappers of audio encoders: "Audio In" (any type) and "Audio Out" (MEDIATYPE_Audio).
#include "mediaruntime/CProcessingFilter.h"

class CAudioEncoderFilter : public CProcessingFilter {
 public:
  CAudioEncoderFilter(CDirectShowGraph* graph, const char* name);
};
