#pragma once
// The compression-manager handlers that decompress the streams of a Windows Media file read
// through the Windows Media source: pins "In" and "Out", any type.
#include "dshow/ClassIds.h"
#include "mediaruntime/CProcessingFilter.h"
#include "mediaruntime/TFixedFilter.h"

// The handlers' pins.
class CHandlerFilter : public CProcessingFilter {
 public:
  CHandlerFilter(CDirectShowGraph* graph, const char* name);
};

class CIcmHandler : public TFixedFilter<CHandlerFilter, CLSID_IcmHandler, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CAcmHandler : public TFixedFilter<CHandlerFilter, CLSID_AcmHandler, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
