#pragma once
// The compressors this module realises over FFmpeg's encoders: for each class id the codec, the
// code its output is known by and what the encoder takes. Registration lists a compressor in its
// category only when the installed FFmpeg has its encoder.
#include <string>
#include <vector>

#include "avlayer/TAvPtr.h"
#include "com/Guid.h"
#include "dshow/Types.h"

struct SVideoCompressorKind {
  const CLSID* clsid;
  AVCodecID codec;
  DWORD fourCC;   // the subtype and biCompression written, and the instance name
  bool qscale;    // the encoder has a quantiser scale that the quality maps onto
  bool dv;        // answers IDVEnc
  // The encoder makes a key frame where asked and each picture's packet as it comes (without
  // B-frames): encoders can take groups of pictures in turn (CAvTurnEncoders).
  bool turns;
};

struct SAudioCompressorKind {
  const CLSID* clsid;
  AVCodecID codec;  // AV_CODEC_ID_NONE: PCM, the encoder chosen by the sample size
  WORD formatTag;
  // The format's sample size field has no meaning to decoders: it carries the input's size, so
  // that a setting is found by the size of the PCM it came from.
  bool inputBits;
  // Bitrates at a sample rate; none: the codec's own (one format per input).
  std::vector<int> (*bitrates)(int rate, int channels);
};

class UCompressorKinds {
 public:
  // The compressor of this class id; null when none.
  static const SVideoCompressorKind* Video(REFCLSID clsid);
  static const SAudioCompressorKind* Audio(REFCLSID clsid);
  // The installed FFmpeg has the encoder.
  static bool Installed(const SVideoCompressorKind& kind);
  static bool Installed(const SAudioCompressorKind& kind);
  // The instance name in the compressor category: the FOURCC, or the format tag's digits and
  // the friendly name.
  static std::u16string Instance(const SVideoCompressorKind& kind);
  static std::u16string Instance(const SAudioCompressorKind& kind, const std::u16string& friendlyName);
};

// Class ids of the compressors.
inline constexpr CLSID CLSID_LxXvidCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D01}");
inline constexpr CLSID CLSID_LxDivxCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D02}");
inline constexpr CLSID CLSID_LxMsMpeg4V2Compressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D03}");
inline constexpr CLSID CLSID_LxMsMpeg4V3Compressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D04}");
inline constexpr CLSID CLSID_LxMjpegCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D05}");
inline constexpr CLSID CLSID_LxDvCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D06}");
inline constexpr CLSID CLSID_LxHuffyuvCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D07}");
inline constexpr CLSID CLSID_LxCinepakCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D08}");
inline constexpr CLSID CLSID_LxMsVideo1Compressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D09}");
inline constexpr CLSID CLSID_LxPcmCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D21}");
inline constexpr CLSID CLSID_LxMp3Compressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D22}");
inline constexpr CLSID CLSID_LxImaAdpcmCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D23}");
inline constexpr CLSID CLSID_LxMsAdpcmCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D24}");
inline constexpr CLSID CLSID_LxALawCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D25}");
inline constexpr CLSID CLSID_LxMuLawCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D26}");
inline constexpr CLSID CLSID_LxWmaCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D27}");
inline constexpr CLSID CLSID_LxVorbisCompressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D28}");
inline constexpr CLSID CLSID_LxAc3Compressor = MakeGuid("{6C78A001-58D4-4B3A-9C21-0E5F3B7A1D29}");
