/*
 * Generates a sine tone as PCM, computing each sample from its absolute number in the run. Offers
 * lists the formats, SampleBytes sizes the buffer for the largest block, and Fill writes one block
 * and returns its duration, from which the base class builds the time stamps.
 */
#include "CAudioTestSource.h"

#include <cmath>
#include <numbers>

#include "avlayer/UAvMediaTypes.h"
#include "dshow/ClassIds.h"

namespace {

constexpr DWORD kRates[] = {8000, 11025, 16000, 22050, 24000, 32000, 44100, 48000};
constexpr double kTone = 440.0;

}  // namespace

CUnknown* CAudioTestSource::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  return NewTestSource<CAudioTestSource, CAudioTestStream>(outer, phr);
}

CAudioTestSource::CAudioTestSource(LPUNKNOWN outer, HRESULT* phr)
    : CSource("audio test source", outer, CLSID_AudioTestSource, phr) {}

CAudioTestStream::CAudioTestStream(HRESULT* phr, CAudioTestSource* filter)
    : CTestStream("audio test pin", phr, filter, u"Audio", kBlocks) {}

// The rate varies slowest, so the first offer is 8000 Hz, stereo, 16 bits; 8 rates, 2 channel
// counts and 2 depths make 32 types.
std::vector<CMediaType> CAudioTestStream::Offers() const {
  std::vector<CMediaType> offers;
  for (DWORD rate : kRates)
    for (WORD channels : {WORD{2}, WORD{1}})
      for (WORD bits : {WORD{16}, WORD{8}}) {
        offers.emplace_back();
        UAvMediaTypes::BuildPcmType(rate, channels, bits, &offers.back());
      }
  return offers;
}

// Rounds the samples per block up: 11025 Hz gives 1103, or 4412 bytes in 16-bit stereo. A type
// that is not PCM needs 0.
LONG CAudioTestStream::SampleBytes(const CMediaType& type) const {
  DWORD rate = 0;
  WORD channels = 0, bits = 0;
  if (!UAvMediaTypes::ReadPcmType(type, &rate, &channels, &bits)) return 0;
  return static_cast<LONG>((rate + 9) / 10 * channels * (bits / 8));
}

// At 11025 Hz block 0 covers samples 0 to 1101 and block 1 samples 1102 to 2204, so blocks of 1102
// and 1103 alternate.
REFERENCE_TIME CAudioTestStream::Fill(const CMediaType& type, int index, BYTE* buffer, LONG size, LONG* actual) {
  DWORD rate = 0;
  WORD channels = 0, bits = 0;
  UAvMediaTypes::ReadPcmType(type, &rate, &channels, &bits);
  // Each block has its exact share of samples, so that the run lasts its length exactly.
  const int64_t first = int64_t{rate} * index / 10, end = int64_t{rate} * (index + 1) / 10;
  const int bytesPerSample = bits / 8;
  LONG at = 0;
  for (int64_t n = first; n < end && at + channels * bytesPerSample <= size; ++n) {
    // Using the run-wide number n keeps the phase continuous across blocks.
    const double value = 0.5 * std::sin(2 * std::numbers::pi * kTone * static_cast<double>(n) / rate);
    for (WORD channel = 0; channel < channels; ++channel) {
      // 8-bit PCM is unsigned around 128, here 64 to 192; 16-bit is signed, low byte first.
      if (bits == 8) {
        buffer[at++] = static_cast<BYTE>(128 + std::lround(value * 127));
      } else {
        const auto sample = static_cast<int16_t>(std::lround(value * 32767));
        buffer[at++] = static_cast<BYTE>(sample & 0xFF);
        buffer[at++] = static_cast<BYTE>((sample >> 8) & 0xFF);
      }
    }
  }
  *actual = at;
  return (end - first) * kUnitsPerSecond / rate;
}
