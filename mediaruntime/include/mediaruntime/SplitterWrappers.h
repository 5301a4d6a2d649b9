#pragma once
// The splitter wrappers: each names one splitter or parser filter by its class id and says
// which message a failed creation shows; the pins are CSplitterFilter's.
#include "dshow/ClassIds.h"
#include "mediaruntime/CSplitterFilter.h"
#include "mediaruntime/TFixedFilter.h"

template <const CLSID& ClassId, EPromptKind Prompt>
using TSplitter = TFixedFilter<CSplitterFilter, ClassId, Prompt>;

// Names its output pins by stream: "Stream Out" is the pin tagged "Stream".
class CAviSplitter : public TSplitter<CLSID_AviSplitter, EPromptKind::kDirectX> {
 public:
  CAviSplitter(CDirectShowGraph* graph, const char* name);
};
class CDvLiveSplitter : public TSplitter<CLSID_DvSplitter, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg1Splitter : public TSplitter<CLSID_Mpeg1Splitter, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg2Splitter : public TSplitter<CLSID_Mpeg2Splitter, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg2Demuxer : public TSplitter<CLSID_Mpeg2Demultiplexer, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CWavParser : public TSplitter<CLSID_WavParser, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class COggVorbisSplitter : public TSplitter<CLSID_OggSplitter, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CAc3Splitter : public TSplitter<CLSID_Ac3Splitter, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class COpenMgSplitter : public TSplitter<CLSID_OpenMgSplitter, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
// Made by nothing in the system: QuickTime files go through the own QuickTime source.
class CQuickTimeSplitter : public TSplitter<CLSID_QuickTimeParser, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg2PixelaSplitter : public TSplitter<CLSID_PixelaMpeg2Splitter, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
