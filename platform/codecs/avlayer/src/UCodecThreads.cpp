#include "avlayer/UCodecThreads.h"

#include <algorithm>
#include <thread>

namespace {

// The picture size one encoder thread keeps up with; larger pictures get one thread more per this
// many pixels.
constexpr long kPixelsPerEncoderThread = 1280 * 720;

}  // namespace

int UCodecThreads::Encoder(int width, int height) {
  const long pixels = static_cast<long>(std::max(width, 1)) * std::max(height, 1);
  const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  return std::clamp(static_cast<int>((pixels + kPixelsPerEncoderThread - 1) / kPixelsPerEncoderThread), 1, cores);
}
