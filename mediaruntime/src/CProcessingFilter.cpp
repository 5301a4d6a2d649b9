/*
 * Base for filters with one input and one output pin. The pins do not exist until MakePins has
 * run, so Release has to check for them.
 */
#include "mediaruntime/CProcessingFilter.h"

CProcessingFilter::CProcessingFilter(CDirectShowGraph* graph, const char* name) : CDirectShowFilter(graph, name) {}

CProcessingFilter::~CProcessingFilter() { CProcessingFilter::Release(); }

void CProcessingFilter::Release() {
  if (mOutputPin) mOutputPin->Release();
  if (mInputPin) mInputPin->Release();
  CDirectShowFilter::Release();
}

// Call before using either pin; a second call replaces both. Only the output is bound to a major
// type.
void CProcessingFilter::MakePins(const char* input, const char* output, const GUID& outputMajorType) {
  mInputPin = std::make_unique<CFilterPin>(this, input, true);
  mOutputPin = std::make_unique<CFilterPin>(this, output, false);
  mOutputPin->SetMediaType(outputMajorType, GUID_NULL);
}
