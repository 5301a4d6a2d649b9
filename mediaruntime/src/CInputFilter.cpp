/*
 * Base for filters with one output pin, which it creates with the object and releases before the
 * filter itself.
 */
#include "mediaruntime/CInputFilter.h"

CInputFilter::CInputFilter(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name), mOutputPin(std::make_unique<CFilterPin>(this, "Output", false)) {}

CInputFilter::~CInputFilter() { CInputFilter::Release(); }

void CInputFilter::Release() {
  mOutputPin->Release();
  CDirectShowFilter::Release();
}
