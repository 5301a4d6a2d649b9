#include <gtest/gtest.h>

#include <vector>

#include "enginebase/CNoiceReducer.h"

namespace {

using Bytes = std::vector<unsigned char>;

TEST(CNoiceReducer, ReplacesASampleClearlyAboveOrBelowAllFourNeighbours) {
  const struct {
    unsigned char sample;
    UINT left, right, above, below;
    unsigned char expected;
  } cases[] = {
      {200, 100, 110, 120, 130, 115},  // the neighbours' truncated average
      {10, 100, 110, 120, 130, 115},
      {255, 0, 0, 0, 0, 0},
      {146, 100, 130, 100, 100, 146},  // exactly 16 above one neighbour
      {147, 100, 130, 100, 100, 107},
      {84, 100, 200, 150, 101, 84},    // exactly 16 below one neighbour
      {83, 100, 200, 150, 101, 137},
      {130, 100, 100, 100, 130, 130},  // equal to one neighbour
      {100, 50, 150, 50, 150, 100},    // between its neighbours
  };
  for (const auto& c : cases) {
    BYTE sample = c.sample;
    CNoiceReducer::ProcessData(sample, c.left, c.right, c.above, c.below);
    EXPECT_EQ(sample, c.expected) << int{c.sample} << " among " << c.left << ", " << c.right << ", " << c.above
                                  << ", " << c.below;
  }
}

struct SFrameCase {
  const char* name;
  EColorFormat color;
  USHORT width, height;
  Bytes frame, expected;
};

void Reduce(EColorFormat color, USHORT width, USHORT height, Bytes& frame) {
  CNoiceReducer reducer;
  reducer.SetInputColor(color);
  reducer.SetOriginalWidth(width);
  reducer.SetOriginalHeight(height);
  reducer.SetInputData(frame.data());
  reducer.Process();
}

void RunFrameCases(const std::vector<SFrameCase>& cases) {
  for (const auto& c : cases) {
    Bytes frame = c.frame;
    Reduce(c.color, c.width, c.height, frame);
    EXPECT_EQ(frame, c.expected) << c.name;
  }
}

TEST(CNoiceReducer, FiltersTheInnerLumaSamplesInPlace) {
  RunFrameCases({
      {"the border stays", kYOnly, 3, 3, {200, 100, 200, 100, 20, 100, 200, 100, 200},
       {200, 100, 200, 100, 100, 100, 200, 100, 200}},
      // (1, 1) becomes 112; (2, 1) then meets that value on its left, no longer 200, and is a spike.
      {"left neighbour already filtered", kYOnly, 4, 3,
       {100, 100, 100, 100, 100, 200, 150, 100, 100, 100, 100, 100},
       {100, 100, 100, 100, 100, 112, 103, 100, 100, 100, 100, 100}},
      {"two lines", kYOnly, 3, 2, {100, 200, 100, 100, 100, 100}, {100, 200, 100, 100, 100, 100}},
      {"two columns", kYOnly, 2, 3, {100, 100, 200, 100, 100, 100}, {100, 100, 200, 100, 100, 100}},
      {"one column", kYOnly, 1, 3, {100, 200, 100}, {100, 200, 100}},
  });
}

// The chroma bytes hold a spike among their own kind, which a reader at the wrong positions would remove.
TEST(CNoiceReducer, LeavesChroma) {
  RunFrameCases({
      {"YUY2", kYuy2, 4, 3,
       {100, 50, 100, 50, 100, 50, 100, 50,  //
        100, 50, 200, 50, 100, 250, 100, 50,  //
        100, 50, 100, 50, 100, 50, 100, 50},
       {100, 50, 100, 50, 100, 50, 100, 50,  //
        100, 50, 100, 50, 100, 250, 100, 50,  //
        100, 50, 100, 50, 100, 50, 100, 50}},
      {"UYVY", kUyvy, 4, 3,
       {50, 100, 50, 100, 50, 100, 50, 100,  //
        50, 100, 50, 200, 250, 100, 50, 100,  //
        50, 100, 50, 100, 50, 100, 50, 100},
       {50, 100, 50, 100, 50, 100, 50, 100,  //
        50, 100, 50, 100, 250, 100, 50, 100,  //
        50, 100, 50, 100, 50, 100, 50, 100}},
      {"AYUV", kAyuv, 3, 3,
       {0, 100, 50, 50, 0, 100, 50, 50, 0, 100, 50, 50,  //
        0, 100, 50, 50, 0, 200, 250, 50, 0, 100, 50, 50,  //
        0, 100, 50, 50, 0, 100, 50, 50, 0, 100, 50, 50},
       {0, 100, 50, 50, 0, 100, 50, 50, 0, 100, 50, 50,  //
        0, 100, 50, 50, 0, 100, 250, 50, 0, 100, 50, 50,  //
        0, 100, 50, 50, 0, 100, 50, 50, 0, 100, 50, 50}},
      {"RGB32 stays", kRgb32, 3, 3, Bytes(36, 100), Bytes(36, 100)},
  });
  // YV12 6 x 6: each 3 x 3 chroma plane has a spike in its centre.
  Bytes frame(36 + 9 + 9, 100);
  frame[6 + 1] = 200;
  frame[36 + 4] = 200;
  frame[45 + 4] = 10;
  Bytes expected = frame;
  expected[6 + 1] = 100;
  Reduce(kYv12, 6, 6, frame);
  EXPECT_EQ(frame, expected);
}

TEST(CNoiceReducer, KeepsToTheInputRectangle) {
  // Columns 2 to 4 of a 5 x 3 frame: only column 3 is inside, with column 2 as its left neighbour.
  Bytes frame{100, 100, 100, 100, 100,  //
              100, 200, 100, 200, 100,  //
              100, 100, 100, 100, 100};
  CNoiceReducer reducer;
  reducer.SetInputColor(kYOnly);
  reducer.SetOriginalWidth(5);
  reducer.SetOriginalHeight(3);
  reducer.SetInputX(2);
  reducer.SetInputWidth(3);
  reducer.SetInputData(frame.data());
  reducer.Process();
  EXPECT_EQ(frame, (Bytes{100, 100, 100, 100, 100, 100, 200, 100, 100, 100, 100, 100, 100, 100, 100}));
}

// Stored bottom-up, the top of the picture is the last stored line, and filtering starts there:
// the spike of picture line 1 is filtered first and changes what picture line 2 sees above it.
TEST(CNoiceReducer, FiltersABottomUpFrameFromTheTopOfThePicture) {
  Bytes frame{100, 100, 100,  // picture line 3
              100, 150, 100,  // picture line 2
              100, 200, 100,  // picture line 1
              100, 100, 100};
  CNoiceReducer reducer;
  reducer.SetInputColor(kYOnly);
  reducer.SetOriginalWidth(3);
  reducer.SetOriginalHeight(4);
  reducer.SetFlip(true);
  reducer.SetInputData(frame.data());
  reducer.Process();
  EXPECT_EQ(frame, (Bytes{100, 100, 100, 100, 103, 100, 100, 112, 100, 100, 100, 100}));
}

}  // namespace
