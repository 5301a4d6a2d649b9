// The slide-show feeder over pictures that ffmpeg writes: each slide's time span, the picture
// letterboxed or pillarboxed at the output's aspect ratio (or filling it), and the slides that
// draw nothing: past the list, unreadable, or on a feeder without a size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "codecstestsupport/MediaFixtures.h"
#include "winkit/CSlideShowFeeder.h"

namespace {

// A red picture of the size ("800x600").
std::string RedPicture(const std::string& size, const std::string& extension = "png") {
  return UMediaClips::Picture("red-" + size + "." + extension, "red", size);
}

// A 64 x 48 RGB32 feeder, bottom-up.
class CFeeder : public CSlideShowFeeder {
 public:
  CFeeder() {
    SetBitmapWidth(64);
    SetBitmapHeight(48);
  }
  // The pixel at (x, y) counted from the top: red or black.
  bool IsRed(int x, int y) {
    const unsigned char* pixel = GetBuffer() + ((47 - y) * 64 + x) * 4;
    return pixel[2] > 200 && pixel[1] < 40 && pixel[0] < 40;
  }
  bool IsBlack(int x, int y) {
    const unsigned char* pixel = GetBuffer() + ((47 - y) * 64 + x) * 4;
    return pixel[2] < 16 && pixel[1] < 16 && pixel[0] < 16;
  }
};

TEST(CSlideShowFeederTest, SlidesFollowEachOtherFromTimeZeroForTheirDurations) {
  CFeeder feeder;
  const std::string picture = RedPicture("80x60");
  ASSERT_FALSE(picture.empty());
  for (double duration : {2.0, 3.0, 5.0}) feeder.AddFile(picture.c_str(), duration, 0);
  ASSERT_EQ(feeder.GetFileCount(), 3);
  const double spans[][2] = {{0, 2}, {2, 5}, {5, 10}};
  for (int index = 0; index < 3; ++index) {
    double start = -1, end = -1;
    EXPECT_TRUE(feeder.Render(index, start, end)) << index;
    EXPECT_EQ(start, spans[index][0]);
    EXPECT_EQ(end, spans[index][1]);
  }
  EXPECT_EQ(feeder.GetStartTime(3), 10);
  EXPECT_EQ(feeder.GetFile(3), nullptr);
  EXPECT_EQ(feeder.GetFile(-1), nullptr);
  EXPECT_EQ(feeder.GetFile(1)->duration, 3.0);
  feeder.Reset();
  EXPECT_EQ(feeder.GetFileCount(), 0);
}

// Bands where the ratios differ, the whole frame where they agree; the slide's own ratio wins
// over the picture's.
TEST(CSlideShowFeederTest, APictureKeepsItsAspectRatioInsideTheOutputs) {
  const struct {
    const char* name;
    std::string size;
    double slideRatio;
    double outputRatio;
    bool bandsLeftAndRight, bandsAboveAndBelow;
  } table[] = {
      {"4:3 into 4:3", "800x600", 0, 4.0 / 3, false, false},
      {"3:4 pillarboxed", "600x800", 0, 4.0 / 3, true, false},
      {"2:1 letterboxed", "1000x500", 0, 4.0 / 3, false, true},
      {"4:3 into 16:9 pillarboxed", "800x600", 0, 16.0 / 9, true, false},
      {"a square shown at 4:3", "300x300", 4.0 / 3, 4.0 / 3, false, false},
      {"4:3 shown at 1:1", "800x600", 1.0, 4.0 / 3, true, false},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.name);
    const std::string picture = RedPicture(c.size);
    ASSERT_FALSE(picture.empty());
    CFeeder feeder;
    feeder.SetAspectRatio(c.outputRatio);
    feeder.AddFile(picture.c_str(), 1, c.slideRatio);
    double start = 0, end = 0;
    ASSERT_TRUE(feeder.Render(0, start, end));
    EXPECT_TRUE(feeder.IsRed(32, 24));
    EXPECT_EQ(feeder.IsBlack(0, 24), c.bandsLeftAndRight);
    EXPECT_EQ(feeder.IsBlack(63, 24), c.bandsLeftAndRight);
    EXPECT_EQ(feeder.IsBlack(32, 0), c.bandsAboveAndBelow);
    EXPECT_EQ(feeder.IsBlack(32, 47), c.bandsAboveAndBelow);
  }
}

TEST(CSlideShowFeederTest, SlidesThatCannotBeDrawnRenderNothing) {
  const TempFolder& folder = UMediaClips::Folder();
  const std::string picture = RedPicture("80x60", "jpg");
  ASSERT_FALSE(picture.empty());
  folder.Write("cut.jpg", folder.Read("red-80x60.jpg").substr(0, 100));
  folder.Write("empty.png", "");
  CFeeder feeder;
  feeder.AddFile(picture.c_str(), 2, 0);
  feeder.AddFile(folder.File("missing.png").c_str(), 3, 0);
  feeder.AddFile(folder.File("cut.jpg").c_str(), 4, 0);
  feeder.AddFile(folder.File("empty.png").c_str(), 5, 0);
  const struct {
    int index;
    double start, end;  // -1: untouched
  } table[] = {{1, 2, 5}, {2, 5, 9}, {3, 9, 14}, {4, -1, -1}, {-1, -1, -1}};
  for (const auto& c : table) {
    SCOPED_TRACE(c.index);
    double start = -1, end = -1;
    EXPECT_FALSE(feeder.Render(c.index, start, end));
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }

  CSlideShowFeeder sizeless;
  sizeless.AddFile(picture.c_str(), 2, 0);
  double start = -1, end = -1;
  EXPECT_FALSE(sizeless.Render(0, start, end));
  EXPECT_EQ(start, -1);
  sizeless.SetBitmapWidth(64);
  EXPECT_FALSE(sizeless.Render(0, start, end)) << "a height of 0";
}

// A frame size changed between slides (as a new media type does mid-stream) gets a buffer of
// the new size: the address sanitizer sees any write past the old one.
TEST(CSlideShowFeederTest, ALargerFrameBetweenSlidesIsDrawnIntoABufferOfItsSize) {
  const std::string picture = RedPicture("80x60");
  ASSERT_FALSE(picture.empty());
  CSlideShowFeeder feeder;
  feeder.SetBitmapWidth(32);
  feeder.SetBitmapHeight(24);
  feeder.AddFile(picture.c_str(), 1, 0);
  feeder.AddFile(picture.c_str(), 1, 0);
  double start = 0, end = 0;
  ASSERT_TRUE(feeder.Render(0, start, end));
  feeder.SetBitmapWidth(640);
  feeder.SetBitmapHeight(480);
  feeder.SetColor(kRgb24);
  ASSERT_TRUE(feeder.Render(1, start, end));
  const unsigned char* last = feeder.GetBuffer() + feeder.GetBufferSize() - 3;
  EXPECT_GT(last[2], 200);
}

}  // namespace
