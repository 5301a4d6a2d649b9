/*
 * Each class here adds little beyond a type: its template arguments reach Describe in the
 * constructor of TFixedFilter, once the CVideoDecoderFilter base is built. Two alias templates
 * split the family into plain filters, which pick their own prompt, and DMO codecs, which share
 * one prompt and one category. Most classes inherit the constructor taking graph and name;
 * CInterVideoVideoDecoder declares its own.
 */
#pragma once
// The video decoder wrappers: each names one decoder filter, or a DMO run inside the DMO wrapper
// filter, and the message a failed creation shows; the pins are CVideoDecoderFilter's.
#include "dshow/ClassIds.h"
#include "dshow/Codecs.h"
#include "mediaruntime/CVideoDecoderFilter.h"
#include "mediaruntime/TFixedFilter.h"

// The category stays at its GUID_NULL default, which marks the class id as that of an ordinary
// filter.
template <const CLSID& ClassId, EPromptKind Prompt>
using TVideoDecoder = TFixedFilter<CVideoDecoderFilter, ClassId, Prompt>;
// The class id alone does not describe a DMO, so the decoder category is passed along with it.
template <const CLSID& Dmo>
using TVideoDecoderDmo = TFixedFilter<CVideoDecoderFilter, Dmo, EPromptKind::kDirectX, DMOCATEGORY_VIDEO_DECODER>;

// The inherited constructor keeps the public access it has in TFixedFilter, although the using
// line stands in a private section.
class CAviDecoder : public TVideoDecoder<CLSID_AviDecompressor, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CDivxDecoder : public TVideoDecoder<CLSID_DivxDecoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CDvDecoder : public TVideoDecoder<CLSID_DvVideoDecoder, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
// Indeo 3.2 and 4.4 are one decoder.
class CIndeo32Decoder : public TVideoDecoder<CLSID_IndeoDecoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
// Has the same template arguments as CIndeo32Decoder, so both derive from one TFixedFilter
// instance and differ only in C++ type and in the name passed at construction.
class CIndeo44Decoder : public TVideoDecoder<CLSID_IndeoDecoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CIndeo51Decoder : public TVideoDecoder<CLSID_Indeo5Decoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CMjpegDecoder : public TVideoDecoder<CLSID_MjpegDecompressor, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg1Decoder : public TVideoDecoder<CLSID_Mpeg1VideoDecoder, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg2Decoder : public TVideoDecoder<CLSID_Mpeg2VideoDecoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
// This wrapper and the next three differ from each other in class id alone, so a caller chooses an
// MPEG-4 decoder by choosing the class.
class CMpeg4Decoder : public TVideoDecoder<CLSID_Mpeg4Decoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CDivxMpeg4Decoder : public TVideoDecoder<CLSID_DivxMpeg4Decoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CffdMpeg4Decoder : public TVideoDecoder<CLSID_FfdMpeg4Decoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CXvidMpeg4Decoder : public TVideoDecoder<CLSID_XvidDecoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
// Its input and output pins are both found by the tag "Video".
class CInterVideoVideoDecoder : public TVideoDecoder<CLSID_InterVideoVideoDecoder, EPromptKind::kNone> {
 public:
  CInterVideoVideoDecoder(CDirectShowGraph* graph, const char* name);
};
// The Windows Media decoder filters; the factory uses the DMO instead.
class CWMVideoDecoder : public TVideoDecoder<CLSID_WMVideoDecoder, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CWMVideoDecoder8 : public TVideoDecoder<CLSID_WMVideoDecoder8, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CWMVideoDecoderDmo : public TVideoDecoderDmo<CLSID_WMVideoDecoderDmo> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg4DecoderDmo : public TVideoDecoderDmo<CLSID_Mpeg4DecoderDmo> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg43DecoderDmo : public TVideoDecoderDmo<CLSID_Mpeg43DecoderDmo> {
  using TFixedFilter::TFixedFilter;
};
class CMpeg4sDecoderDmo : public TVideoDecoderDmo<CLSID_Mpeg4sDecoderDmo> {
  using TFixedFilter::TFixedFilter;
};
