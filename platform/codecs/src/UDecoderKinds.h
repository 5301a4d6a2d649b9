#pragma once
// The decoders this module realises: for each class id (or DMO) the codecs it takes, its output
// and its pins. Creation and the DMO wrapper's Init find their decoder here.
#include "avlayer/TAvPtr.h"
#include "com/Guid.h"
#include "dshow/Types.h"

struct SDecoderKind {
  const CLSID* clsid;
  AVMediaType media;
  // Terminated by AV_CODEC_ID_NONE; null takes every codec of the media FFmpeg decodes.
  const AVCodecID* codecs;
  // A DMO, reached only through the DMO wrapper, in this DMO category.
  const GUID* dmoCategory;
  // Pin names; null for the transform defaults.
  LPCWSTR inputPin;
  LPCWSTR outputPin;
  // Offers PCM at the usual rates, channels and sizes besides the stream's own.
  bool pcmChoices;
  // Answers IMpegAudioDecoder (the dual-mono channel).
  bool dualMono;
};

class UDecoderKinds {
 public:
  // Every kind, filters and DMOs.
  static const SDecoderKind* Begin();
  static const SDecoderKind* End();
  // The filter (not DMO) of this class id; null when none.
  static const SDecoderKind* Filter(REFCLSID clsid);
  // The DMO of this class id in this category; null when none.
  static const SDecoderKind* Dmo(REFCLSID clsid, REFGUID category);
  // The kind decodes the codec, and FFmpeg has a decoder for it.
  static bool Takes(const SDecoderKind& kind, AVCodecID codec);
};
