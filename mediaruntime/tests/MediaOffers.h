#pragma once
// Offered media types whose format blocks a test writes, for the fake filters' AddType.
#include <cstring>
#include <vector>

#include "dshow/Formats.h"
#include "dshow/MediaTypes.h"

// An offered type whose format block the test writes.
class COffer {
 public:
  template <typename Block>
  COffer(GUID major, GUID sub, GUID format, const Block& block) : mBlock(sizeof block) {
    std::memcpy(mBlock.data(), &block, sizeof block);
    mType = {major, sub, TRUE, FALSE, 0, format, nullptr, static_cast<ULONG>(mBlock.size()), mBlock.data()};
  }
  const AM_MEDIA_TYPE* Type() const { return &mType; }

 private:
  std::vector<BYTE> mBlock;
  AM_MEDIA_TYPE mType{};
};

// A wave format type; its average byte rate 0 unless given.
inline COffer Audio(GUID sub, ULONG rate, WORD channels, WORD bits, DWORD bytesPerSecond = 0) {
  WAVEFORMATEX wave{};
  wave.wFormatTag = static_cast<WORD>(sub.Data1);
  wave.nSamplesPerSec = rate;
  wave.nChannels = channels;
  wave.wBitsPerSample = bits;
  wave.nAvgBytesPerSec = bytesPerSecond;
  return {MEDIATYPE_Audio, sub, FORMAT_WaveFormatEx, wave};
}
