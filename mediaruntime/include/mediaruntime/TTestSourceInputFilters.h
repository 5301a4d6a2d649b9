#pragma once
// The input sets of the codec probes' test sources: one source and its output pin, nothing to
// connect inside the set. A subclass hands the pin out as its video or its audio pin.
#include "mediaruntime/CDirectShowInputFilters.h"
#include "mediaruntime/CFilterPin.h"

template <typename Source>
class TTestSourceInputFilters : public CDirectShowInputFilters {
 public:
  TTestSourceInputFilters(CDirectShowGraph* graph, const char* name) : CDirectShowInputFilters(graph), mSource(graph, name) {}
  ~TTestSourceInputFilters() override { mSource.Release(); }

  // The source is made with the set.
  bool CreateWrappers() override { return true; }
  // Creates the source; a failure releases it.
  bool CreateFilters() override {
    if (mSource.Create()) return true;
    Release();
    return false;
  }
  void Release() override { mSource.Release(); }
  // Nothing inside the set to connect.
  bool ConnectFilters() override { return true; }

 protected:
  // The source's output pin once it has one.
  CFilterPin* GetSourcePin() {
    CFilterPin* pin = mSource.GetOutputPin();
    return pin && pin->GetPin() ? pin : nullptr;
  }

  Source mSource;
};
