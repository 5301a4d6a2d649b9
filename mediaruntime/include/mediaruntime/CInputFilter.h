#pragma once
// Base of the source wrappers: one output pin "Output", the first free output pin of the filter.
#include <memory>

#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/CFilterPin.h"

class CInputFilter : public CDirectShowFilter {
 public:
  CInputFilter(CDirectShowGraph* graph, const char* name);
  ~CInputFilter() override;

  // The pin, then the filter.
  void Release() override;
  virtual CFilterPin* GetOutputPin() { return mOutputPin.get(); }

 protected:
  std::unique_ptr<CFilterPin> mOutputPin;
};
