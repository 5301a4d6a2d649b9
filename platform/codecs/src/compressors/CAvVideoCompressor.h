#pragma once
// A video compressor over one of FFmpeg's encoders (UCompressorKinds): uncompressed pictures of
// the sizes and layouts its encoder takes in, the kind's FOURCC out. The output pin answers
// IAMVideoCompression (quality onto the encoder's quantiser, key-frame rate); the filter answers
// IAMVfwCompressDialogs (it has no dialogs and no state) and, for DV, IDVEnc.
#include <atomic>

#include "CAvCompressorFilter.h"
#include "CEncoderAnswers.h"
#include "UCompressorKinds.h"
#include "avlayer/CAvVideoFramer.h"
#include "avlayer/UPixelLayouts.h"
#include "dshow/Codecs.h"

class CAvVideoCompressor : public CAvCompressorFilter, public IAMVfwCompressDialogs, public IDVEnc {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  CBasePin* GetPin(int n) override;

  // A picture of a layout and size the encoder takes (it opens with them).
  HRESULT CheckInputType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  // What the encoder writes from the input's type is the output type.
  HRESULT SetMediaType(PIN_DIRECTION direction, const CMediaType* type) override;
  HRESULT BreakConnect(PIN_DIRECTION direction) override;

  // IAMVfwCompressDialogs: queries answer S_FALSE, the rest E_NOTIMPL.
  HRESULT ShowDialog(int dialog, HWND parent) override;
  HRESULT GetState(LPVOID state, int* size) override;
  HRESULT SetState(LPVOID state, int size) override;

  // IDVEnc: takes NTSC or PAL, DVSD at full size, and nothing else; the encoder writes the
  // standard of the pictures' size (720x480 NTSC, 720x576 PAL), the only two it takes.
  HRESULT put_IFormatResolution(int videoFormat, int dvFormat, int resolution, BYTE hasDvInfo,
                                DVINFO* dvInfo) override;

  // IAMVideoCompression of the output pin; both settings apply from the next start.
  HRESULT SetQuality(double quality);
  double Quality() const { return mQuality; }
  HRESULT SetKeyFrameRate(LONG rate);
  LONG KeyFrameRate() const { return mKeyFrameRate; }

 protected:
  int OpenStream() override;
  int EncodeSample(BYTE* data, int size, std::optional<REFERENCE_TIME> start) override;
  LONG PacketBufferSize() const override;

 private:
  struct SPicture {
    const SPixelLayout* layout = nullptr;
    LONG width = 0;
    LONG height = 0;  // negative: top-down RGB
    REFERENCE_TIME frameTime = 0;
  };

  CAvVideoCompressor(LPUNKNOWN outer, REFCLSID clsid, const SVideoCompressorKind* kind);
  // The pictures of a type the compressor could take; false for any other type.
  static bool ReadPicture(const CMediaType& type, SPicture* picture);
  // The encoder's settings for `picture`, its pixel format still open.
  SAvVideoSettings Settings(const SPicture& picture) const;
  // Whether the encoder takes `picture`, in the first of its pixel formats that fits it and opens
  // (the picture's own first), and the type it then writes: trial opens, each asked once.
  SEncoderAnswer Answer(const SPicture& picture);

  const SVideoCompressorKind* const mKind;
  std::atomic<double> mQuality{-1.0};  // negative: the encoder's own
  std::atomic<LONG> mKeyFrameRate{-1};  // 0 or less: the encoder's own
  CEncoderAnswers mAnswers{false};
  SPicture mInput;
  CMediaType mOutput;
  CAvVideoFramer mFramer;
  int mFrameQuality = 0;  // the open encoder's, for each frame (the encoding thread has the encoder)
};
