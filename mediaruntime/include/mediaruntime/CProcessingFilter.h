#pragma once
// Base of the two-pin wrappers (decoders, encoders, converters, the program's own processing
// filters). The subclass makes both pins in its constructor; this base releases and deletes them.
#include <memory>

#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/CFilterPin.h"

class CProcessingFilter : public CDirectShowFilter {
 public:
  CProcessingFilter(CDirectShowGraph* graph, const char* name);
  ~CProcessingFilter() override;

  // The output pin, the input pin, then the filter.
  void Release() override;
  virtual CFilterPin* GetInputPin() { return mInputPin.get(); }
  virtual CFilterPin* GetOutputPin() { return mOutputPin.get(); }

 protected:
  // An input and an output pin, found by media type (GUID_NULL: any).
  void MakePins(const char* input, const char* output, const GUID& outputMajorType);

  std::unique_ptr<CFilterPin> mInputPin;
  std::unique_ptr<CFilterPin> mOutputPin;
};
