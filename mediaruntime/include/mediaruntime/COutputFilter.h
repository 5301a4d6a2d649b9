#pragma once
// Base of the renderer and writer wrappers: one input pin "Input", the first free input pin.
#include <memory>

#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/CFilterPin.h"

class COutputFilter : public CDirectShowFilter {
 public:
  COutputFilter(CDirectShowGraph* graph, const char* name);
  ~COutputFilter() override;

  // The pin, then the filter.
  void Release() override;
  CFilterPin* GetInputPin() const { return mInputPin.get(); }

 protected:
  std::unique_ptr<CFilterPin> mInputPin;
};
