/*
 * Base for filters with one input pin, which it creates with the object and releases before the
 * filter itself.
 */
#include "mediaruntime/COutputFilter.h"

COutputFilter::COutputFilter(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name), mInputPin(std::make_unique<CFilterPin>(this, "Input", true)) {}

COutputFilter::~COutputFilter() { COutputFilter::Release(); }

void COutputFilter::Release() {
  mInputPin->Release();
  CDirectShowFilter::Release();
}
