#pragma once
// The audio compressor probe's source: the "Audio Test" tone, whose pin offers the PCM formats
// to test.
#include "mediaruntime/TTestSourceInputFilters.h"
#include "mediaruntime/TestSourceFilters.h"

class CAudioTestInputFilters : public TTestSourceInputFilters<CAudioTestFilter> {
 public:
  explicit CAudioTestInputFilters(CDirectShowGraph* graph) : TTestSourceInputFilters(graph, "Audio Test") {}

  CFilterPin* GetAudioOutPin() override { return GetSourcePin(); }
};
