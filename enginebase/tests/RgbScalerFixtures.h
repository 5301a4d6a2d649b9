#pragma once
// Small RGB frames and what the RGB-to-RGB scalers must make of them, worked out pixel by pixel from
// the layouts and the nearest-neighbour rule rather than through the scalers' own maps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScalerFrames.h"
#include "HexLines.h"
#include "RgbLayouts.h"
#include "enginebase/CVideoScaler.h"

namespace rgbscaler {

constexpr unsigned char kInputPad = 0x5A;   // padding bytes at the end of RGB24 input lines
constexpr unsigned char kOtherPicture = 0x33;

struct SCase {
  const char* name;
  EColorFormat inColor;
  USHORT inWidth, inHeight;
  SFrameRect in;
  EColorFormat outColor;
  USHORT outWidth, outHeight;
  SFrameRect out;
  bool flip = false;
  std::vector<unsigned char> mask = {};  // over the input frame; empty: none
  bool grey = false;                     // colour flag cleared
};

// Colour of input pixel (x, line), the line counted in memory. Every pixel and channel differs, and the
// low bits are set so that packing into 16 bits has something to drop (in frames up to 8 x 4).
SRgbValue SourceColor(int x, int line);

// An input frame of the given layout whose pixels are SourceColor. The unused byte of a 32-bit pixel
// differs per pixel, RGB555 words have their unused top bit set on every other pixel, and RGB24 lines
// end in kInputPad bytes.
std::vector<unsigned char> MakeInput(EColorFormat color, USHORT width, USHORT height);

// The output frame after one Scale of the case into a buffer of kStale bytes. Without `picture` the
// rectangle keeps the buffer's bytes (a pair of colours the scaler does not convert).
std::vector<unsigned char> Expected(const SCase& c, bool picture = true);

// Sets the case up on the scaler, scales a frame of another picture into the output buffer and then
// the case's input, so that nothing of the result may come from the first frame after a setup.
std::vector<unsigned char> Scale(CVideoScaler& scaler, const SCase& c);

// Scales a whole frame to the same size in another layout, without flip or mask.
std::vector<unsigned char> ScaleFrame(CVideoScaler& scaler, EColorFormat inColor, std::vector<unsigned char> input,
                                      USHORT width, USHORT height, EColorFormat outColor);

// The frame's memory lines in hex, for readable differences.
std::vector<std::string> Rows(const std::vector<unsigned char>& frame, const SCase& c);

template <class Scaler>
void RunCases(const std::vector<SCase>& cases) {
  for (const SCase& c : cases) {
    Scaler scaler;
    EXPECT_EQ(Rows(Scale(scaler, c), c), Rows(Expected(c), c)) << c.name;
  }
}

// A mask over a frame that lets through the pixels with an odd x + line.
std::vector<unsigned char> Checkerboard(USHORT width, USHORT height);

}  // namespace rgbscaler
