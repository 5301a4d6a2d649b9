#pragma once
// The video compressor probe's source: the "Video Test" pictures, whose pin offers the sizes of
// its test mode (0: the block-size test, 1: the fixed sizes).
#include "mediaruntime/TTestSourceInputFilters.h"
#include "mediaruntime/TestSourceFilters.h"

class CVideoTestInputFilters : public TTestSourceInputFilters<CVideoTestFilter> {
 public:
  explicit CVideoTestInputFilters(CDirectShowGraph* graph) : TTestSourceInputFilters(graph, "Video Test") {}

  CFilterPin* GetVideoOutPin() override { return GetSourcePin(); }
  // Switches the created source's mode; false without a source that takes one.
  bool SetTestMode(int mode) { return mSource.SetTestMode(mode); }
};
