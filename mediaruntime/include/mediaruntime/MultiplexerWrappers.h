#pragma once
// The multiplexer wrappers other than the AVI one: each names one multiplexer filter and the
// message a failed creation shows. The audio-only ones take any free input pin for "Audio In".
#include "dshow/ClassIds.h"
#include "mediaruntime/CMultiplexerFilter.h"
#include "mediaruntime/TFixedFilter.h"

// The multiplexer pins with "Audio In" as the first free input pin, whatever it offers.
class CAudioMultiplexerFilter : public CMultiplexerFilter {
 public:
  CAudioMultiplexerFilter(CDirectShowGraph* graph, const char* name);
};

class CDvMux : public TFixedFilter<CMultiplexerFilter, CLSID_DvMux, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CMp3Mux : public TFixedFilter<CAudioMultiplexerFilter, CLSID_Mp3Mux, EPromptKind::kReinstall> {
  using TFixedFilter::TFixedFilter;
};
class COggVorbisMux : public TFixedFilter<CAudioMultiplexerFilter, CLSID_OggMux, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CWavMux : public TFixedFilter<CAudioMultiplexerFilter, CLSID_WavMux, EPromptKind::kReinstall> {
  using TFixedFilter::TFixedFilter;
};
