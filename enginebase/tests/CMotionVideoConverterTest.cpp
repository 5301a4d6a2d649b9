#include "enginebase/CMotionVideoConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string Text(int x, int y, int w, int h) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h) + ")";
}

struct SBlock {
  USHORT x, y, width, height;  // pixels, lines in stored order
};

// RGB32 frames whose pixels name where they come from: blue the column and red the stored line (both
// modulo 256); green stands for luma, 0 except in a block that blinks from frame to frame.
class CFrames {
 public:
  CFrames(USHORT width, USHORT height) : mWidth(width), mHeight(height) {}

  std::vector<unsigned char> Frame(const SBlock* blink = nullptr, BYTE green = 0) const {
    std::vector<unsigned char> frame(4u * mWidth * mHeight);
    for (USHORT y = 0; y < mHeight; ++y) {
      for (USHORT x = 0; x < mWidth; ++x) {
        unsigned char* p = &frame[4u * (y * mWidth + x)];
        p[0] = static_cast<unsigned char>(x);
        p[2] = static_cast<unsigned char>(y);
        if (blink && x >= blink->x && x < blink->x + blink->width && y >= blink->y && y < blink->y + blink->height)
          p[1] = green;
      }
    }
    return frame;
  }

 private:
  USHORT mWidth, mHeight;
};

class CMotionProbe : public CMotionVideoConverter {
 public:
  using CMotionVideoConverter::AdjustScalingInfo;
  using CMotionVideoConverter::CalculateResizingInfo;
  using CMotionVideoConverter::DetermineVisibleArea;
  using CMotionVideoConverter::GetMotionArea;
  using CMotionVideoConverter::GetRecords;

  CMotionProbe(EColorFormat output, USHORT width, USHORT height, USHORT targetWidth, USHORT targetHeight) {
    SetInputFormat(kRgb32, width, height);
    SetOutputFormat(output, targetWidth, targetHeight);
  }

  std::vector<unsigned char> ConvertFrame(std::vector<unsigned char> in, double time) {
    std::vector<unsigned char> out(GetOutputBufferSize());
    Convert(in.data(), out.data(), time);
    return out;
  }
  // The single-scaler conversion without looking for motion.
  std::vector<unsigned char> ScaleOnly(std::vector<unsigned char> in) {
    std::vector<unsigned char> out(GetOutputBufferSize());
    CVideoConverter::ScaleWithoutBridge(in.data(), out.data());
    return out;
  }
  int RecordCount() const { return GetRecords().GetItemCount(); }
  const CMotionRecord& Record(int i) const { return *static_cast<const CMotionRecord*>(GetRecords().GetAt(i)); }
  std::string InputRect() const { return Text(GetInputX(), GetInputY(), GetInputWidth(), GetInputHeight()); }
  std::string OutputRect() const { return Text(GetOutputX(), GetOutputY(), GetOutputWidth(), GetOutputHeight()); }
};

// Every pixel of an RGB32 output rectangle came from the nearest-neighbour source in the input
// rectangle; with flip the rectangle's lines are counted from the last stored line.
void ExpectScaledFrom(const std::vector<unsigned char>& out, USHORT targetWidth, USHORT originalHeight, bool flip,
                      const std::string& input, USHORT ix, USHORT iy, USHORT iw, USHORT ih, USHORT ox, USHORT oy,
                      USHORT ow, USHORT oh) {
  SCOPED_TRACE("input " + input);
  int wrong = 0;
  for (USHORT i = 0; i < oh; ++i) {
    const int line = iy + i * ih / oh;
    const auto stored = static_cast<unsigned char>(flip ? originalHeight - 1 - line : line);
    for (USHORT j = 0; j < ow; ++j) {
      const unsigned char* p = &out[4u * ((oy + i) * targetWidth + ox + j)];
      const auto column = static_cast<unsigned char>(ix + j * iw / ow);
      if (p[0] != column || p[2] != stored) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

void ExpectScaledFromRects(const CMotionProbe& c, const std::vector<unsigned char>& out) {
  ExpectScaledFrom(out, c.GetTargetWidth(), c.GetOriginalHeight(), c.GetFlip(), c.InputRect(), c.GetInputX(),
                   c.GetInputY(), c.GetInputWidth(), c.GetInputHeight(), c.GetOutputX(), c.GetOutputY(),
                   c.GetOutputWidth(), c.GetOutputHeight());
}

TEST(CMotionVideoConverter, AStillPictureKeepsTheAspectPlacement) {
  CFrames frames(160, 120);
  CMotionProbe motion(kRgb32, 160, 120, 80, 60);
  CAutoVideoConverter plain;
  plain.SetInputFormat(kRgb32, 160, 120);
  plain.SetOutputFormat(kRgb32, 80, 60);
  for (CAutoVideoConverter* c : {static_cast<CAutoVideoConverter*>(&motion), &plain}) {
    c->SetInputAspectRatio(16.0 / 9.0);
    c->SetOutputAspectRatio(4.0 / 3.0);
  }
  for (int n = 0; n < 5; ++n) {
    std::vector<unsigned char> in = frames.Frame();
    std::vector<unsigned char> expected(plain.GetOutputBufferSize());
    plain.Convert(in.data(), expected.data(), 0);
    EXPECT_EQ(motion.ConvertFrame(in, n * 0.04), expected);
  }
  EXPECT_EQ(motion.RecordCount(), 0);
  EXPECT_EQ(motion.InputRect(), "(0, 0, 160, 120)");
  EXPECT_EQ(motion.OutputRect(), "(0, 7, 80, 45)");
}

TEST(CMotionVideoConverter, AViewOfAnAreaIsReadFromWithinTheFrame) {
  CFrames frames(640, 480);
  CMotionProbe c(kRgb32, 640, 480, 320, 240);
  c.ConvertFrame(frames.Frame(), 0);  // builds the scaler for the whole frame
  ASSERT_TRUE(c.CalculateResizingInfo(100, 100, 200, 150));
  EXPECT_EQ(c.InputRect(), "(100, 100, 200, 150)");
  EXPECT_EQ(c.OutputRect(), "(0, 0, 320, 240)");
  // The scaler builds its maps for the new rectangle; maps kept for 640 x 480 would read 100 lines
  // past the end of the frame.
  c.AdjustScalingInfo();
  ExpectScaledFrom(c.ScaleOnly(frames.Frame()), 320, 480, false, "area", 100, 100, 200, 150, 0, 0, 320, 240);
}

TEST(CMotionVideoConverter, TheViewGlidesOntoBlinkingMotion) {
  // A block of 40 x 20 pixels at stored lines 20 to 39: read bottom-up, the scaler counts them as
  // lines 80 to 99.
  const SBlock block{40, 20, 40, 20};
  struct SCase {
    bool inputTopDown;
    int top, mirroredTop;  // the block's first line as the scaler counts, and mirrored
  };
  for (const SCase& s : {SCase{true, 20, 80}, SCase{false, 80, 20}}) {
    SCOPED_TRACE(s.inputTopDown);
    CFrames frames(160, 120);
    CMotionProbe c(kRgb32, 160, 120, 80, 60);
    c.SetInputTopDown(s.inputTopDown);
    for (int n = 0; n < 100; ++n) {
      const std::vector<unsigned char> out = c.ConvertFrame(frames.Frame(&block, n % 2 ? 200 : 0), n * 0.04);
      ExpectScaledFromRects(c, out);
    }
    EXPECT_EQ(c.OutputRect(), "(0, 0, 80, 60)");
    EXPECT_LE(c.GetInputX(), block.x);
    EXPECT_GE(c.GetInputX() + c.GetInputWidth(), block.x + block.width);
    const int top = c.GetInputY(), bottom = c.GetInputY() + c.GetInputHeight();
    EXPECT_TRUE(top < s.top + block.height && bottom > s.top) << c.InputRect();
    EXPECT_FALSE(top < s.mirroredTop + block.height && bottom > s.mirroredTop) << c.InputRect();
    // The camera closes in on the block; one whose size went back to the whole frame every frame
    // kept the view over most of it (about 140 pixels wide).
    EXPECT_LE(c.GetInputWidth(), 90);
  }
}

TEST(CMotionVideoConverter, RecordsLastForTheMotionDurationAndTheViewStaysAfterwards) {
  const SBlock block{60, 40, 20, 20};
  CFrames frames(160, 120);
  CMotionProbe c(kRgb32, 160, 120, 80, 60);
  c.ConvertFrame(frames.Frame(), 1.96);
  c.ConvertFrame(frames.Frame(&block, 255), 2.0);
  ASSERT_EQ(c.RecordCount(), 1);
  EXPECT_EQ(Text(c.Record(0).GetLeft(), c.Record(0).GetTop(), c.Record(0).GetWidth(), c.Record(0).GetHeight()),
            "(60, 40, 20, 20)");
  EXPECT_EQ(c.Record(0).GetTime(), 2.0);
  for (double time : {2.5, 3.0}) {
    const std::vector<unsigned char> out = c.ConvertFrame(frames.Frame(&block, 255), time);
    EXPECT_EQ(c.RecordCount(), 1) << time;
    ExpectScaledFromRects(c, out);
  }
  const std::string input = c.InputRect();
  const USHORT ix = c.GetInputX(), iy = c.GetInputY(), iw = c.GetInputWidth(), ih = c.GetInputHeight();
  ASSERT_NE(input, "(0, 0, 160, 120)");
  const std::vector<unsigned char> out = c.ConvertFrame(frames.Frame(&block, 255), 3.04);
  EXPECT_EQ(c.RecordCount(), 0);
  ExpectScaledFrom(out, 80, 120, false, input, ix, iy, iw, ih, 0, 0, 80, 60);
}

TEST(CMotionVideoConverter, MotionDurationsOfATenthOfASecondOrLessAreIgnored) {
  struct SCase {
    double duration, kept;
  };
  const SCase cases[] = {{0.1, 1.0}, {0.05, 1.0}, {-2, 1.0}, {std::nan(""), 1.0}, {0.1001, 0.1001}, {4, 4}};
  for (const SCase& s : cases) {
    CMotionVideoConverter c;
    c.SetMotionDuration(s.duration);
    EXPECT_EQ(c.GetMotionDuration(), s.kept) << s.duration;
  }
}

TEST(CMotionVideoConverter, ScalerRebuildsKeepTheRecordsAndResetsDropThem) {
  const SBlock block{60, 40, 20, 20};
  CFrames frames(160, 120);
  CMotionProbe c(kRgb32, 160, 120, 80, 60);
  c.ConvertFrame(frames.Frame(), 0);
  c.ConvertFrame(frames.Frame(&block, 255), 0.04);
  ASSERT_EQ(c.RecordCount(), 1);
  c.SetInputTopDown(false);  // a new flip builds new scalers
  c.ConvertFrame(frames.Frame(&block, 255), 0.08);
  EXPECT_EQ(c.RecordCount(), 1);
  c.SetVideoScaling(kPanScan);
  EXPECT_EQ(c.RecordCount(), 0);

  // A smaller frame: the detector starts over on it, reading only within it.
  CFrames small(80, 60);
  c.SetInputFormat(kRgb32, 80, 60);
  c.ConvertFrame(small.Frame(), 0.12);
  EXPECT_EQ(c.RecordCount(), 0);
  c.ConvertFrame(small.Frame(&block, 255), 0.16);
  EXPECT_EQ(c.RecordCount(), 1);
}

TEST(CMotionVideoConverter, ABridgedConversionDoesNotFollowMotion) {
  const SBlock block{60, 40, 20, 20};
  CFrames frames(160, 120);
  CMotionProbe c(kYuy2, 160, 120, 320, 240);  // RGB to YUV and larger: through a bridge
  for (int n = 0; n < 4; ++n) c.ConvertFrame(frames.Frame(&block, n % 2 ? 255 : 0), n * 0.04);
  EXPECT_EQ(c.RecordCount(), 0);
  EXPECT_EQ(c.InputRect(), "(0, 0, 160, 120)");
}

TEST(CMotionVideoConverter, TheMotionAreaSpansAllRecordsInTheScalersLineOrder) {
  const SBlock first{20, 20, 2, 2}, second{60, 80, 2, 2};
  struct SCase {
    bool inputTopDown;
    USHORT y1, y2;
  };
  for (const SCase& s : {SCase{true, 20, 81}, SCase{false, 38, 99}}) {
    SCOPED_TRACE(s.inputTopDown);
    CFrames frames(160, 120);
    CMotionProbe c(kRgb32, 160, 120, 80, 60);
    c.SetInputTopDown(s.inputTopDown);
    c.ConvertFrame(frames.Frame(), 0);
    c.ConvertFrame(frames.Frame(&first, 255), 0.04);
    c.ConvertFrame(frames.Frame(&second, 255), 0.08);  // the first block changes back as well
    ASSERT_EQ(c.RecordCount(), 2);
    USHORT x1, x2, y1, y2;
    c.GetMotionArea(x1, x2, y1, y2);
    EXPECT_EQ(x1, 20);
    EXPECT_EQ(x2, 61);
    EXPECT_EQ(y1, s.y1);
    EXPECT_EQ(y2, s.y2);
  }
}

TEST(CMotionVideoConverter, TheVisibleAreaAddsAnEighthOnEachSideWithinTheFrame) {
  struct SCase {
    USHORT x1, x2, y1, y2;
    USHORT rx1, rx2, ry1, ry2;
  };
  const SCase cases[] = {
      {100, 299, 100, 249, 76, 323, 82, 267},
      {5, 100, 3, 50, 0, 111, 0, 55},            // the margin would cross the left and top edges
      {500, 635, 400, 475, 484, 639, 391, 479},  // motion at the right and bottom edges stays in view
      {600, 631, 440, 471, 597, 634, 437, 474},
  };
  CMotionProbe c(kRgb32, 640, 480, 320, 240);
  for (const SCase& s : cases) {
    SCOPED_TRACE(s.x1);
    USHORT x1 = s.x1, x2 = s.x2, y1 = s.y1, y2 = s.y2;
    c.DetermineVisibleArea(x1, x2, y1, y2);
    EXPECT_EQ(x1, s.rx1);
    EXPECT_EQ(x2, s.rx2);
    EXPECT_EQ(y1, s.ry1);
    EXPECT_EQ(y2, s.ry2);
  }
}

}  // namespace
