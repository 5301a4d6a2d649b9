#include "avlayer/UCodecThreads.h"

#include <algorithm>
#include <thread>

namespace {

// The picture size one encoder thread keeps up with; larger pictures get one thread more per this
// many pixels.
constexpr long kPixelsPerEncoderThread = 1280 * 720;
// A decoder gets one frame thread per this many pixels, and never fewer than two.
constexpr long kPixelsPerDecoderThread = 640 * 360;
constexpr int kFewestDecoderThreads = 2;

long Pixels(int width, int height) { return static_cast<long>(std::max(width, 1)) * std::max(height, 1); }

int Cores() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

int PerPixels(int width, int height, long pixelsPerThread) {
  return static_cast<int>((Pixels(width, height) + pixelsPerThread - 1) / pixelsPerThread);
}

}  // namespace

int UCodecThreads::Encoder(int width, int height) {
  return std::clamp(PerPixels(width, height, kPixelsPerEncoderThread), 1, Cores());
}

int UCodecThreads::Decoder(int width, int height) {
  return std::clamp(PerPixels(width, height, kPixelsPerDecoderThread), kFewestDecoderThreads,
                    std::max(Cores(), kFewestDecoderThreads));
}
