#include "enginebase/CAudioIndicator.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

constexpr std::size_t kFrameStep = 128;  // audio frames from one measured frame to the next
constexpr LONG kFullScale = 32768;

}  // namespace

CAudioIndicator::~CAudioIndicator() = default;

void CAudioIndicator::SetBitsPerSample(BYTE bits) {
  mBitsPerSample = bits;
  mBytesPerSample = static_cast<BYTE>(bits / 8 + (bits % 8 ? 1 : 0));
}

USHORT CAudioIndicator::Process(const unsigned char* data, ULONG length) const {
  const std::size_t frameSize = std::size_t{mBytesPerSample} * mChannelCount;
  // A malformed format would otherwise never advance through the block.
  if (!frameSize) return 0;
  ULONGLONG sum = 0;
  ULONG count = 0;
  for (std::size_t at = 0; at + frameSize < length; at += frameSize * kFrameStep) {
    for (std::size_t c = 0; c < mChannelCount; ++c) sum += GetSampleValue(data + at + c * mBytesPerSample);
    count += mChannelCount;
  }
  return count ? static_cast<USHORT>(sum / count) : 0;
}

USHORT CAudioIndicator::GetSampleValue(const unsigned char* sample) const {
  LONG v = 0;
  switch (mBytesPerSample) {
    case 1: v = LONG{sample[0]} - 128; break;
    case 2: v = static_cast<SHORT>(sample[0] | sample[1] << 8); break;
    default: return 0;
  }
  // Samples beyond their nominal bit depth would otherwise wrap to a small magnitude.
  return static_cast<USHORT>(std::min(std::abs(v * (LONG{1} << (16 - mBitsPerSample))), kFullScale));
}
