/*
 * Holds the frame sizes and MP3 settings used in codec probing. Sizes map to an index and to one
 * bit each, while MP3 settings are checked by sample rate, channel count and bit rate, and a
 * compressor can be stripped of those the table lacks.
 */
#include "mediaruntime/UCodecProbeTables.h"

#include <initializer_list>

namespace {

struct SFixedSize {
  LONG width;
  LONG height;
};

// The position of a size decides its bit, so reordering changes what a stored mask means.
constexpr SFixedSize kFixedSizes[UCodecProbeTables::kFixedSizeCount] = {
    {352, 240}, {352, 288}, {352, 480}, {352, 576}, {480, 480},
    {480, 576}, {704, 480}, {704, 576}, {720, 480}, {720, 576},
};
constexpr ULONG kFirstFixedBit = 16;

struct SMp3Row {
  std::initializer_list<ULONG> rates;
  std::initializer_list<ULONG> mono;
  std::initializer_list<ULONG> stereo;
};

const SMp3Row kMp3Rows[] = {
    {{8000}, {8000, 16000, 18000, 20000}, {18000, 20000, 24000, 32000}},
    {{11025}, {16000, 18000, 20000}, {18000, 20000, 24000, 32000}},
    {{16000}, {18000, 20000, 24000, 32000, 64000}, {32000, 40000, 48000, 56000}},
    {{22050}, {24000, 32000}, {40000, 48000, 56000, 64000}},
    {{24000}, {24000, 32000, 40000, 48000, 56000, 64000}, {40000, 48000, 56000, 64000}},
    {{32000, 44100, 48000},
     {48000, 56000, 64000},
     {96000, 112000, 128000, 144000, 160000, 192000, 224000, 256000, 320000}},
};

bool Contains(std::initializer_list<ULONG> values, ULONG value) {
  for (ULONG v : values)
    if (v == value) return true;
  return false;
}

}  // namespace

void UCodecProbeTables::GetFixedSize(int index, LONG& width, LONG& height) {
  width = kFixedSizes[index].width;
  height = kFixedSizes[index].height;
}

ULONG UCodecProbeTables::FixedSizeBit(LONG width, LONG height) {
  // 720 x 480 is at index 8 and gives 16 << 8 = 4096; a size not in the table gives 0.
  for (int i = 0; i < kFixedSizeCount; ++i)
    if (kFixedSizes[i].width == width && kFixedSizes[i].height == height) return kFirstFixedBit << i;
  return 0;
}

bool UCodecProbeTables::IsMp3BitrateAccepted(ULONG rate, USHORT channels, ULONG bitrate) {
  if (channels != 1 && channels != 2) return false;
  for (const SMp3Row& row : kMp3Rows)
    if (Contains(row.rates, rate)) return Contains(channels == 1 ? row.mono : row.stereo, bitrate);
  return false;
}

void UCodecProbeTables::KeepMp3TableSettings(CAudioCompressor& compressor) {
  // Runs backwards because a removal would shift the settings after it.
  for (int i = compressor.GetSettingCount() - 1; i >= 0; --i) {
    CAudioCompressorSetting* setting = compressor.GetSetting(i);
    if (IsMp3BitrateAccepted(setting->GetSampleRate(), setting->GetChannelCount(), setting->GetBitrate())) continue;
    compressor.RemoveSetting(setting);
  }
}
