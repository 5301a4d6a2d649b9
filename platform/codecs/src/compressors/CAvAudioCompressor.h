#pragma once
// An audio compressor over one of FFmpeg's encoders (UCompressorKinds): 8- or 16-bit PCM in, at
// the rates and channel counts its encoder takes; out, the formats the encoder really writes
// for that input (each one opened to learn its block size and byte rate, once: the answers are
// kept in "codecs.ini"). The output pin answers IAMStreamConfig: the format set is the one
// offered and written.
#include <vector>

#include "CAvCompressorFilter.h"
#include "CEncoderAnswers.h"
#include "UCompressorKinds.h"
#include "avlayer/CAvAudioFramer.h"
#include "dshow/Codecs.h"

class CAvAudioCompressor : public CAvCompressorFilter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);

  CBasePin* GetPin(int n) override;

  HRESULT CheckInputType(const CMediaType* type) override;
  // The format set, else every format of the input.
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;
  HRESULT BreakConnect(PIN_DIRECTION direction) override;

  // IAMStreamConfig of the output pin. Only with the input connected and the output free.
  HRESULT SetFormat(const AM_MEDIA_TYPE* type);
  HRESULT GetFormat(AM_MEDIA_TYPE** type);

 protected:
  int OpenStream() override;
  int EncodeSample(BYTE* data, int size, std::optional<REFERENCE_TIME> start) override;
  int DrainStream() override;
  LONG PacketBufferSize() const override;

 private:
  struct SPcm {
    DWORD rate = 0;
    WORD channels = 0;
    WORD bits = 0;
  };
  struct SFormat {
    CMediaType type;
    SAvAudioSettings settings;
  };

  CAvAudioCompressor(LPUNKNOWN outer, REFCLSID clsid, const SAudioCompressorKind* kind);
  static bool ReadPcm(const CMediaType& type, SPcm* pcm);
  // The formats the encoder writes from `pcm`, each one opened once ever (the answers are kept);
  // none when it takes no such PCM.
  std::vector<SFormat> FormatsOf(const SPcm& pcm);
  // The encoder's settings for `pcm` at `bitrate` (0: the codec's own).
  SAvAudioSettings Settings(const SPcm& pcm, int bitrate) const;
  const SFormat* Find(const AM_MEDIA_TYPE& type) const;

  const SAudioCompressorKind* const mKind;
  CEncoderAnswers mAnswers{true};
  SPcm mInput;
  std::vector<SFormat> mFormats;    // of the connected input
  const SFormat* mSet = nullptr;    // by SetFormat
  const SFormat* mOutput = nullptr; // of the output connection
  CAvAudioFramer mFramer;
};
