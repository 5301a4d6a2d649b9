#pragma once
// The audio decoder wrappers: each names one decoder filter, or a DMO run inside the DMO wrapper
// filter, and the message a failed creation shows; the pins are CAudioDecoderFilter's.
#include "dshow/ClassIds.h"
#include "dshow/Codecs.h"
#include "mediaruntime/CAudioDecoderFilter.h"
#include "mediaruntime/TFixedFilter.h"

template <const CLSID& ClassId, EPromptKind Prompt>
using TAudioDecoder = TFixedFilter<CAudioDecoderFilter, ClassId, Prompt>;
template <const CLSID& Dmo>
using TAudioDecoderDmo = TFixedFilter<CAudioDecoderFilter, Dmo, EPromptKind::kDirectX, DMOCATEGORY_AUDIO_DECODER>;

// Decodes by format tag; also converts PCM between rates, channels and sample sizes.
class CAcmConverter : public TAudioDecoder<CLSID_AcmWrapper, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CMp3AudioDecoder : public TAudioDecoder<CLSID_Mp3Decoder, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CAceLpNetAudioDecoder : public TAudioDecoder<CLSID_AceLpNetDecoder, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
// Made by nothing in the system: the factory uses the DMO.
class CWMAudioDecoder : public TAudioDecoder<CLSID_WMAudioDecoder, EPromptKind::kDirectX> {
  using TFixedFilter::TFixedFilter;
};
class CWMAudioDecoderDmo : public TAudioDecoderDmo<CLSID_WMAudioDecoderDmo> {
  using TFixedFilter::TFixedFilter;
};
class CWMSpeechDecoderDmo : public TAudioDecoderDmo<CLSID_WMSpeechDecoderDmo> {
  using TFixedFilter::TFixedFilter;
};
class COggVorbisDecoder : public TAudioDecoder<CLSID_VorbisDecoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CAc3Decoder : public TAudioDecoder<CLSID_Ac3Decoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
class CInterVideoAudioDecoder : public TAudioDecoder<CLSID_InterVideoAudioDecoder, EPromptKind::kNone> {
  using TFixedFilter::TFixedFilter;
};
