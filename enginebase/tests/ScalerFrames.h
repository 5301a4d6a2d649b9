#pragma once
// Shared by the frame processor tests: the rectangle of a frame that is read or written, how a
// processor is set to an input or output frame, and a scale of one whole frame at its own size.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "enginebase/CVideoScaler.h"

// What an output buffer holds before a scale, so that a byte the scaler does not write shows.
constexpr unsigned char kStale = 0xEE;

struct SFrameRect {
  USHORT x, y, width, height;
};

// The input frame's layout and size, and the rectangle read from it.
void SetInputFrame(CVideoProcessor& p, EColorFormat color, USHORT width, USHORT height, SFrameRect rect);

// The output frame's layout and size, and the rectangle written in it.
void SetOutputFrame(CVideoScaler& s, EColorFormat color, USHORT width, USHORT height, SFrameRect rect);

// Scales the whole input frame at its own size into `outputSize` bytes of kStale and answers them.
std::vector<unsigned char> ScaleWholeFrame(CVideoScaler& s, EColorFormat in, std::vector<unsigned char> input,
                                           USHORT width, USHORT height, EColorFormat out, std::size_t outputSize);

// Runs `run` once at every vector level this processor has, lowest first, each forced while it runs
// (scalers set up inside take it), naming the level.
void ForEachVectorLevel(const std::function<void(const char*)>& run);

// Scales `input` once with the set-up scaler into an output of expected.size() bytes of kStale, and
// compares. Both frames start `offset` bytes past an aligned address; the input ends where its
// allocation ends (a read past it is caught), and guard bytes follow the output (a write past it
// shows).
::testing::AssertionResult ScalesUnaligned(CVideoScaler& s, const std::vector<unsigned char>& input,
                                           const std::vector<unsigned char>& expected, std::size_t offset);
