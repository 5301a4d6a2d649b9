#pragma once
// The platform's Infinite Pin Tee: its first two outputs ("Output1", "Output2") serve as the
// preview and the capture branch; the capture pin's stream control is taken when it has one.
#include "mediaruntime/CTeeFilter.h"

class CInfinitePinTeeFilter : public CTeeFilter {
 public:
  CInfinitePinTeeFilter(CDirectShowGraph* graph, const char* name);

  bool Create() override { return CreateTee(false); }
};
