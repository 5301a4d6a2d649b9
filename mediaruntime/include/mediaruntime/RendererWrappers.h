#pragma once
// The renderers, the platform's colour space converter, and the program's own filters that take
// no settings: each names one filter and the message a failed creation shows.
#include "dshow/ClassIds.h"
#include "filters/PulseFilters.h"
#include "filters/VideoFilters.h"
#include "mediaruntime/COutputFilter.h"
#include "mediaruntime/CProcessingFilter.h"
#include "mediaruntime/TFixedFilter.h"

class CDirectSoundRenderer : public TFixedFilter<COutputFilter, CLSID_DSoundRender, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
// The default video renderer where there is one, else the plain video renderer.
class CDefaultVideoRenderer : public TFixedFilter<COutputFilter, CLSID_VideoRendererDefault, EPromptKind::kDirectX> {
 public:
  CDefaultVideoRenderer(CDirectShowGraph* graph, const char* name);
};
class CVideoRenderer : public TFixedFilter<COutputFilter, CLSID_VideoRenderer, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};

// Two-pin filters with the given pin names: input any type, output of the major type.
template <const char* Input, const char* Output, const GUID& OutputType>
class TTwoPinFilter : public CProcessingFilter {
 public:
  TTwoPinFilter(CDirectShowGraph* graph, const char* name) : CProcessingFilter(graph, name) {
    MakePins(Input, Output, OutputType);
  }
};
inline constexpr char kVideoInPin[] = "Video In";
inline constexpr char kVideoOutPin[] = "Video Out";
inline constexpr char kAudioInPin[] = "Audio In";
inline constexpr char kInputPin[] = "Input";
inline constexpr char kOutputPin[] = "Output";
using CVideoProcessingFilter = TTwoPinFilter<kVideoInPin, kVideoOutPin, MEDIATYPE_Video>;

class CRgbConverter : public TFixedFilter<CVideoProcessingFilter, CLSID_ColorSpaceConverter, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
// PCM in, a picture of the sound's level out.
class CAudioIndicatorWrapper
    : public TFixedFilter<TTwoPinFilter<kAudioInPin, kVideoOutPin, MEDIATYPE_Video>, CLSID_AudioIndicatorFilter,
                          EPromptKind::kReinstall> {
  using TFixedFilter::TFixedFilter;
};
// Delivers on a thread of its own.
class CDoubleBufferWrapper : public TFixedFilter<TTwoPinFilter<kInputPin, kOutputPin, GUID_NULL>,
                                                 CLSID_DoubleBufferFilter, EPromptKind::kReinstall> {
  using TFixedFilter::TFixedFilter;
};
