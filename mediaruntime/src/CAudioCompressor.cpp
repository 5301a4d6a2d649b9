/*
 * Describes one audio compressor: the formats it can produce and the containers it can be written
 * into. The settings are kept in a list ordered by CompareSettings, and the queries walk that list
 * from start to end. The HasSetting overloads share HasMatching, while GetClosestBirate builds on
 * CollectSettings. Compare orders whole compressors for a list of them.
 */
#include "mediaruntime/CAudioCompressor.h"

#include <algorithm>
#include <cstdlib>

#include "mediaruntime/CVideoCompressor.h"

namespace {

// By bitrate, then sample rate; an equal setting is not greater, so the new one goes after it.
int CompareSettings(const void* existing, const void* added) {
  const auto* a = static_cast<const CAudioCompressorSetting*>(existing);
  const auto* b = static_cast<const CAudioCompressorSetting*>(added);
  // With 128000 bit/s at 48000 Hz in the list, adding 128000 at 44100 gives 1, so the new setting
  // goes before it.
  if (a->GetBitrate() != b->GetBitrate()) return a->GetBitrate() > b->GetBitrate() ? 1 : -1;
  return a->GetSampleRate() > b->GetSampleRate() ? 1 : -1;
}

constexpr ULONG kHighestCompatibleRate = 96000;
constexpr ULONG kCompatibleMultiples = 11;

}  // namespace

CAudioCompressor::CAudioCompressor() : mSettings(CompareSettings) {}

CAudioCompressor::~CAudioCompressor() = default;

EMuxSupport CAudioCompressor::GetMuxSupport(ESplitterType type) const {
  switch (type) {
    case kSplitterWav: return mWavSupport;
    case kSplitterAvi: return mAviSupport;
    case kSplitterMpeg1: return mMp3Support;
    case kSplitterOgg: return mOggSupport;
    default: return kMuxUnsupported;
  }
}

void CAudioCompressor::SetMuxSupport(EMuxSupport support, ESplitterType type) {
  switch (type) {
    case kSplitterWav: mWavSupport = support; break;
    case kSplitterAvi: mAviSupport = support; break;
    case kSplitterMpeg1: mMp3Support = support; break;
    case kSplitterOgg: mOggSupport = support; break;
    default: break;
  }
}

// A negative argument matches any value. The parameters are signed and wider than the unsigned
// values the overloads pass, so a real rate or bitrate can't turn negative and become a wildcard
// by accident.
bool CAudioCompressor::HasMatching(LONGLONG rate, LONG channels, LONG bits, LONGLONG bitrate) const {
  for (int i = 0; i < GetSettingCount(); ++i) {
    const CAudioCompressorSetting* s = GetSetting(i);
    if ((rate < 0 || s->GetSampleRate() == rate) && (channels < 0 || s->GetChannelCount() == channels) &&
        (bits < 0 || s->GetBitsPerSample() == bits) && (bitrate < 0 || s->GetBitrate() == bitrate))
      return true;
  }
  return false;
}

bool CAudioCompressor::HasSetting(ULONG rate) const { return HasMatching(rate, -1, -1, -1); }

bool CAudioCompressor::HasSetting(ULONG rate, USHORT channels) const { return HasMatching(rate, channels, -1, -1); }

bool CAudioCompressor::HasSetting(ULONG rate, USHORT channels, USHORT bits) const {
  return HasMatching(rate, channels, bits, -1);
}

bool CAudioCompressor::HasSetting(ULONG rate, USHORT channels, USHORT bits, ULONG bitrate) const {
  return HasMatching(rate, channels, bits, bitrate);
}

// Looks for a setting at a whole multiple of the rate, starting from 0. For 22050 it tries 0,
// 22050, 44100, 66150 and 88200, then stops because 110250 is above the limit. For 8000 the
// multiplier runs out first, at 88000.
bool CAudioCompressor::HasCompatibleSetting(ULONG rate) const {
  for (ULONG k = 0; k <= kCompatibleMultiples; ++k) {
    // Widened before multiplying, so a large rate can't wrap round to a small multiple.
    const unsigned long long multiple = static_cast<unsigned long long>(k) * rate;
    if (multiple > kHighestCompatibleRate) break;
    if (HasSetting(static_cast<ULONG>(multiple))) return true;
  }
  return false;
}

// Appends the matches to the list it is given. The result tells whether that list holds anything,
// so pass an empty one to learn whether there was a match.
bool CAudioCompressor::CollectSettings(ULONG rate, USHORT channels, USHORT bits, CPointerList& settings) const {
  for (int i = 0; i < GetSettingCount(); ++i) {
    CAudioCompressorSetting* s = GetSetting(i);
    if (s->GetSampleRate() == rate && s->GetChannelCount() == channels && s->GetBitsPerSample() == bits)
      settings.Add(s);
  }
  return settings.GetItemCount() > 0;
}

// Gives 0 when no setting has this rate, channel count and sample size. On a tie the earlier
// setting stays: with 128000 and 160000 in that order and 144000 wanted, both are 16000 away and
// 128000 is returned.
ULONG CAudioCompressor::GetClosestBirate(ULONG rate, USHORT channels, USHORT bits, ULONG bitrate) const {
  CPointerList matching;
  CollectSettings(rate, channels, bits, matching);
  ULONG closest = 0;
  for (int i = 0; i < matching.GetItemCount(); ++i) {
    const ULONG candidate = static_cast<const CAudioCompressorSetting*>(matching.GetAt(i))->GetBitrate();
    const auto distance = [bitrate](ULONG b) { return std::llabs(static_cast<LONGLONG>(b) - bitrate); };
    if (i == 0 || distance(candidate) < distance(closest)) closest = candidate;
  }
  return closest;
}

ULONG CAudioCompressor::GetHighestSampleRate() const {
  ULONG highest = 0;
  for (int i = 0; i < GetSettingCount(); ++i) highest = std::max(highest, GetSetting(i)->GetSampleRate());
  return highest;
}

int CAudioCompressor::Compare(const void* existing, const void* added) {
  const auto* a = static_cast<const CAudioCompressor*>(existing);
  const auto* b = static_cast<const CAudioCompressor*>(added);
  // Uncompressed entries come before compressed ones; names decide only within the same group.
  if (a->GetUncompressed() != b->GetUncompressed()) return a->GetUncompressed() ? -1 : 1;
  return CVideoCompressor::CompareNames(a->GetDisplayName(), b->GetDisplayName());
}
