#pragma once
// The platform's Smart Tee: outputs "Preview" and "Capture"; it is of no use without the capture
// pin's stream control.
#include "mediaruntime/CTeeFilter.h"

class CSmartTeeFilter : public CTeeFilter {
 public:
  CSmartTeeFilter(CDirectShowGraph* graph, const char* name);

  // False, released, when the capture pin has no stream control.
  bool Create() override { return CreateTee(true); }
};
