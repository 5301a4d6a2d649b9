/*
 * Sets the limits for stream values, shared by SetMediaType, the profile calls and the profile
 * text. IsUsableFormat picks the check by major type, and IsUsableStream adds number, bitrate and
 * buffer window on top.
 */
#include "SWmProfileData.h"

namespace {

// Widening to long long lets signed and unsigned fields share one test: a height of -240 stays
// negative and fails, and a large DWORD does not wrap.
bool InRange(long long value, long long low, long long high) { return value >= low && value <= high; }

bool IsUsableVideo(const SWmVideoFormat& video) {
  // These bound the time per frame, so the fastest rate is the lowest allowed value. The default,
  // kUnitsPerSecond / 25, lies between them.
  constexpr REFERENCE_TIME kFastest = kUnitsPerSecond / 1000;  // 1,000 frames per second
  constexpr REFERENCE_TIME kSlowest = 10 * kUnitsPerSecond;    // one frame in ten seconds
  const bool knownDepth = video.bitCount == 12 || video.bitCount == 16 || video.bitCount == 24 ||
                          video.bitCount == 32;
  return InRange(video.width, 16, 4096) && InRange(video.height, 16, 4096) &&
         InRange(video.timePerFrame, kFastest, kSlowest) && video.fourCC != 0 && knownDepth &&
         video.quality <= 100 && video.maxKeyFrameSpacing >= 0;
}

bool IsUsableAudio(const SWmAudioFormat& audio) {
  constexpr std::size_t kMostCodecData = 1024;
  return audio.formatTag != 0 && InRange(audio.channels, 1, 8) && InRange(audio.samplesPerSec, 1000, 192000) &&
         audio.avgBytesPerSec > 0 && audio.blockAlign > 0 && InRange(audio.bitsPerSample, 8, 32) &&
         audio.codecData.size() <= kMostCodecData;
}

}  // namespace

bool IsUsableFormat(const SWmStream& stream) {
  if (stream.majorType == MEDIATYPE_Video) return IsUsableVideo(stream.video);
  if (stream.majorType == MEDIATYPE_Audio) return IsUsableAudio(stream.audio);
  // Any other major type has no format here and is refused.
  return false;
}

bool IsUsableStream(const SWmStream& stream) {
  constexpr DWORD kMostBitrate = 100'000'000;
  constexpr DWORD kLongestWindow = 600'000;
  // A window of 0 passes, while a bitrate of 0 does not.
  return InRange(stream.number, kWmFirstStreamNumber, kWmLastStreamNumber) && stream.bitrate > 0 &&
         stream.bitrate <= kMostBitrate && stream.bufferWindow <= kLongestWindow && IsUsableFormat(stream);
}
