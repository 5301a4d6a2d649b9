/*
 * Draws an audio level meter as video frames. BuildImage prepares one full bar in the current
 * format, AddLevel queues a measured level with its start and stop times, and GetFrame takes the
 * oldest level, copies the full bar and blanks the lines above the level. A change of colour,
 * width or row order rebuilds the bar but keeps the queued levels.
 */
#include "enginebase/CAudioIndicatorImage.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "enginebase/CVideoScaler.h"
#include "enginebase/UColorSpace.h"

namespace {

// Black is zero bytes in every form, so the dark part of a frame is one fill.
std::array<BYTE, 4> MakePixel(EColorFormat color, BYTE red, BYTE green, BYTE blue) {
  std::array<BYTE, 4> pixel{};
  switch (color) {
    case kRgb555: case kRgb565: {
      const WORD packed = color == kRgb555 ? UColorSpace::MakeRgb555(red, green, blue)
                                           : UColorSpace::MakeRgb565(red, green, blue);
      // Stores the low byte first, whatever the byte order of the machine.
      pixel[0] = static_cast<BYTE>(packed & 0xFF);
      pixel[1] = static_cast<BYTE>(packed >> 8);
      break;
    }
    case kRgb24: case kRgbx32: case kXbgr32: case kRgba32: case kRgb32: {
      const SRgbPositions p = CVideoScaler::GetRgbPositions(color);
      pixel[p.red] = red;
      pixel[p.green] = green;
      pixel[p.blue] = blue;
      break;
    }
    default:  // no RGB form: palette indices and YUV
      break;
  }
  return pixel;
}

}  // namespace

// The setters return early on an unchanged value, so the default format needs its image built
// here.
CAudioIndicatorImage::CAudioIndicatorImage() { BuildImage(); }

CAudioIndicatorImage::~CAudioIndicatorImage() = default;

void CAudioIndicatorImage::SetColor(EColorFormat color) {
  if (color == mColor) return;
  mColor = color;
  BuildImage();
}

void CAudioIndicatorImage::SetBarWidth(USHORT width) {
  if (width == mBarWidth) return;
  mBarWidth = width;
  BuildImage();
}

void CAudioIndicatorImage::SetTopDown(bool topDown) {
  if (topDown == mTopDown) return;
  mTopDown = topDown;
  BuildImage();
}

void CAudioIndicatorImage::BuildImage() {
  const std::size_t pixelSize = UColorSpace::GetPixelSize(mColor);
  const std::size_t lineBytes = pixelSize * mBarWidth;
  mImage.assign(lineBytes * kBarHeight, 0);
  for (USHORT i = 0; i < kBarHeight; ++i) {
    // Red rises towards the top of the picture and green towards the bottom, in either row order.
    const auto red = static_cast<BYTE>(mTopDown ? 255 - i : i);
    const std::array<BYTE, 4> pixel = MakePixel(mColor, red, static_cast<BYTE>(255 - red), 0);
    unsigned char* line = mImage.data() + i * lineBytes;
    for (USHORT x = 0; x < mBarWidth; ++x) std::memcpy(line + x * pixelSize, pixel.data(), pixelSize);
  }
}

int CAudioIndicatorImage::AddLevel(const unsigned char* data, ULONG length, double start, double stop) {
  // A full-scale mean of 32,768 shifts to 256, which would wrap to 0 in a BYTE, hence the cap.
  const auto level = static_cast<BYTE>(std::min(Process(data, length) >> 7, 255));
  mLevels.push_back({start, stop, level});
  return static_cast<int>(mLevels.size()) - 1;
}

bool CAudioIndicatorImage::GetFrame(unsigned char* buffer, double& start, double& stop) {
  if (mLevels.empty()) return false;
  const SLevelRecord record = mLevels.front();
  mLevels.pop_front();
  start = record.start;
  stop = record.stop;
  std::copy(mImage.begin(), mImage.end(), buffer);
  // The 255 - level lines above the bar: memory lines from 0 top-down, from level + 1 bottom-up.
  const std::size_t dark = kBarHeight - 1 - record.level;
  // Level 100 blanks 155 lines: 0 to 154 top-down, 101 to 255 bottom-up. Level 0 still shows one
  // line.
  const std::size_t firstDark = mTopDown ? 0 : record.level + 1;
  std::fill_n(buffer + firstDark * GetLineBytes(), dark * GetLineBytes(), 0);
  return true;
}
