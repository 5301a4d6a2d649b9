#pragma once
// The "Video Test" source: one pin, "Video", offering uncompressed pictures (YV12, IYUV, YUY2,
// UYVY, RGB24, RGB32, each where the size suits the layout) at 25 frames a second (29.97 for
// 240 and 480 lines), and streaming a moving pattern for a short run. IVideoTestSource picks the sizes:
// mode 0 offers (320 + b) x (240 + b) for b = 1, 2, 4 ... 32, so that the first size a compressor
// takes tells its granularity (the width modulo 64); mode 1 offers the ten usual fixed sizes.
#include <atomic>

#include "CTestStream.h"
#include "avlayer/CAvPictureConverter.h"
#include "dshow/Sources.h"

class CVideoTestSource : public CSource, public IVideoTestSource {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // 0 or 1; E_INVALIDARG for any other mode. A connection made before keeps its type.
  HRESULT SetTestMode(int mode) override;
  int TestMode() const { return mMode; }

 private:
  template <typename Source, typename Stream>
  friend CUnknown* NewTestSource(LPUNKNOWN outer, HRESULT* phr);
  CVideoTestSource(LPUNKNOWN outer, HRESULT* phr);

  std::atomic<int> mMode{0};
};

class CVideoTestStream final : public CTestStream {
 public:
  CVideoTestStream(HRESULT* phr, CVideoTestSource* filter);

  // Frames in a run.
  static constexpr int kFrames = 30;

 protected:
  std::vector<CMediaType> Offers() const override;
  REFERENCE_TIME Fill(const CMediaType& type, int index, BYTE* buffer, LONG size, LONG* actual) override;
  LONG SampleBytes(const CMediaType& type) const override;

 private:
  CVideoTestSource* const mSource;
  CAvPictureConverter mConverter;
  std::vector<BYTE> mPattern;  // one RGB32 picture
};
