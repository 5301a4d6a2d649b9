#include "avlayer/UCodecThreads.h"

#include <algorithm>
#include <numeric>
#include <thread>

namespace {

// Pictures smaller than this get one encoder thread; from it up to kPixelsPerEncoderThread
// kFewestEncoderThreads, and larger ones one per kPixelsPerEncoderThread pixels beyond that.
constexpr long kPixelsForEncoderThreads = 640 * 480;
constexpr long kPixelsPerEncoderThread = 1280 * 720;
constexpr int kFewestEncoderThreads = 3;
// The most encoders and decoders that take groups in turn, and the most the 4:2:0 pictures they
// hold ahead of their turn may take.
constexpr int kMostTurnEncoders = 3;
constexpr int kMostTurnDecoders = 6;
constexpr int kMostTurnDecodersBeforeEncoder = 2;
// Larger pictures keep the decoder's frame threads: two decoders of one thread, all that 1920 x 1080
// in groups of 12 leaves room for, are slower than they are.
constexpr long kMostTurnDecoderPixels = 1280 * 720;
constexpr long long kMostTurnPictureBytes = 48LL << 20;
// Decoding alone nothing else holds pictures, and six decoders at 1280 x 720 in groups of 12 keep
// the frame threads' pace where four lose a fifth of it.
constexpr long long kMostTurnPictureBytesAlone = 96LL << 20;
// A decoder wants one frame thread per this many pixels, and gets at most kMostDecoderThreads
// (FFmpeg's own bound for the count it picks).
constexpr long kPixelsPerDecoderThread = 320 * 180;
constexpr int kMostDecoderThreads = 16;
// Frame threads take the frames in turn, so a count that divides the key frame interval gives every
// key frame to the same thread. Common intervals (12, 15, 25, 30, 250, 300) are made of 2, 3 and 5:
// a decoder's count shares no factor with them.
constexpr int kKeyFrameFactors = 2 * 3 * 5;
constexpr int kFewestDecoderThreads = 7;

long Pixels(int width, int height) { return static_cast<long>(std::max(width, 1)) * std::max(height, 1); }

int Cores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

int PerPixels(int width, int height, long pixelsPerThread) {
  return static_cast<int>((Pixels(width, height) + pixelsPerThread - 1) / pixelsPerThread);
}

// The most lanes, up to `most` and the cores, whose groups of pictures held (the lanes less
// `working`, which hold none) stay within `bytes`; 1 when two do not.
int TurnsWithin(int width, int height, int group, int most, int working, long long bytes = kMostTurnPictureBytes) {
  const long long groupBytes = static_cast<long long>(std::max(group, 1)) * Pixels(width, height) * 3 / 2;
  for (int count = std::min(most, Cores()); count > 1; --count)
    if ((count - working) * groupBytes <= bytes) return count;
  return 1;
}

int NextDecoderCount(int count) {
  do ++count;
  while (std::gcd(count, kKeyFrameFactors) != 1);
  return count;
}

}  // namespace

int UCodecThreads::Encoder(int width, int height) {
  if (Pixels(width, height) < kPixelsForEncoderThreads) return 1;
  return std::clamp(std::max(kFewestEncoderThreads, PerPixels(width, height, kPixelsPerEncoderThread)), 1, Cores());
}

int UCodecThreads::TurnEncoders(int width, int height, int group) {
  if (Encoder(width, height) <= 1) return 1;
  // Each encoder's thread has room for a whole group.
  return TurnsWithin(width, height, group, kMostTurnEncoders, 0);
}

int UCodecThreads::TurnDecoders(int width, int height, int group, bool beforeEncoder) {
  if (Pixels(width, height) > kMostTurnDecoderPixels) return 1;
  // The decoder whose group has the turn hands its pictures on as they come.
  if (beforeEncoder) return TurnsWithin(width, height, group, kMostTurnDecodersBeforeEncoder, 1);
  return TurnsWithin(width, height, group, kMostTurnDecoders, 1, kMostTurnPictureBytesAlone);
}

int UCodecThreads::Decoder(int width, int height) {
  const int wanted = PerPixels(width, height, kPixelsPerDecoderThread);
  int count = kFewestDecoderThreads;
  const int most = std::min(Cores(), kMostDecoderThreads);
  while (count < wanted && NextDecoderCount(count) <= most) count = NextDecoderCount(count);
  return count;
}

int UCodecThreads::DecoderBeforeEncoder(int width, int height) {
  return std::min(Decoder(width, height), kFewestDecoderThreads);
}
