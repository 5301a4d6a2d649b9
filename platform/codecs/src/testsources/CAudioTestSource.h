#pragma once
// The "Audio Test" source: one pin, "Audio", offering PCM at 8000 ... 48000 Hz, stereo and mono,
// 16 and 8 bits, and streaming two seconds of a 440 Hz tone in tenths of a second.
#include "CTestStream.h"

class CAudioTestSource : public CSource {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

 private:
  template <typename Source, typename Stream>
  friend CUnknown* NewTestSource(LPUNKNOWN outer, HRESULT* phr);
  CAudioTestSource(LPUNKNOWN outer, HRESULT* phr);
};

class CAudioTestStream final : public CTestStream {
 public:
  CAudioTestStream(HRESULT* phr, CAudioTestSource* filter);

  // Blocks of a tenth of a second in a run.
  static constexpr int kBlocks = 20;

 protected:
  std::vector<CMediaType> Offers() const override;
  REFERENCE_TIME Fill(const CMediaType& type, int index, BYTE* buffer, LONG size, LONG* actual) override;
  LONG SampleBytes(const CMediaType& type) const override;
};
