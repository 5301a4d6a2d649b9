// The screen capture on the X display: sizes rounded to the block size and kept on the screen,
// each mode compared pixel by pixel with a window of known pixels, the cursor drawn in where the
// pointer is, white margins round a larger bitmap.
#include <vector>

#include "win32/Resource.h"
#include "winkit/CScreenCapture.h"
#include "DesktopFixture.h"

namespace {

unsigned long Pattern(int x, int y) {
  return (static_cast<unsigned long>((x * 7) & 0xFF) << 16) | (static_cast<unsigned long>((y * 3) & 0xFF) << 8) | 0x80;
}

// The capture's pixel (32-bit bottom-up bitmap) as 0xRRGGBB.
unsigned long Captured(CScreenCapture& capture, int x, int y) {
  const BYTE* pixel = capture.GetBuffer() + ((capture.GetBitmapHeight() - 1 - y) * capture.GetBitmapWidth() + x) * 4;
  return (static_cast<unsigned long>(pixel[2]) << 16) | (static_cast<unsigned long>(pixel[1]) << 8) | pixel[0];
}

TEST(ScreenCaptureSizes, AreAtLeast32AndRoundedToTheBlockSize) {
  CScreenCapture capture;
  const struct {
    unsigned short block, value;
    bool up;
    unsigned short adjusted;
  } table[] = {{4, 20, true, 32}, {4, 20, false, 32}, {4, 321, true, 324}, {4, 321, false, 320},
               {1, 321, true, 321}, {16, 320, true, 320}, {64, 65, true, 128}, {64, 65, false, 64}};
  for (const auto& row : table) {
    capture.SetBlockSize(row.block);
    EXPECT_EQ(capture.AdjustWidth(row.value, row.up), row.adjusted) << row.value << " by " << row.block;
  }
  capture.SetBlockSize(4);
  capture.SetBlockSize(3);
  EXPECT_EQ(capture.GetBlockSize(), 4);
  capture.SetBlockSize(16);
  EXPECT_EQ(capture.GetBlockSize(), 16);
}

TEST_F(DesktopTest, EachModeCapturesItsPartOfTheScreen) {
  MakeWindow(200, 100, 300, 200, Pattern);
  CScreenCapture capture;
  ASSERT_EQ(capture.GetColor(), kRgb32);
  const int screenWidth = DisplayWidth(mDisplay, DefaultScreen(mDisplay));
  ASSERT_EQ(capture.GetScreenWidth(), screenWidth);

  // The rectangle: exactly the window's part asked for.
  capture.SetCapture(kCaptureRect);
  capture.SetX(220);
  capture.SetY(120);
  capture.SetWidth(160);
  capture.SetHeight(96);
  ASSERT_TRUE(capture.Capture());
  ASSERT_EQ(capture.GetBitmapWidth(), 160);
  ASSERT_EQ(capture.GetBitmapHeight(), 96);
  int differing = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 160; ++x) differing += Captured(capture, x, y) != Pattern(x + 20, y + 20);
  EXPECT_EQ(differing, 0) << "rectangle";

  // Pushed back inside the screen at the right edge.
  capture.SetX(static_cast<unsigned short>(screenWidth - 100));
  EXPECT_EQ(capture.GetX(), screenWidth - 160);

  // The whole screen holds the window where it is.
  capture.SetCapture(kCaptureScreen);
  ASSERT_TRUE(capture.Capture());
  EXPECT_EQ(capture.GetBitmapWidth(), screenWidth);
  differing = 0;
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 300; x += 5) differing += Captured(capture, x + 200, y + 100) != Pattern(x, y);
  EXPECT_EQ(differing, 0) << "screen";

  // Round the cursor, without drawing it: the pattern round the pointer.
  MovePointer(350, 200);
  capture.SetCapture(kCaptureCursor);
  capture.SetWidth(64);
  capture.SetHeight(64);
  capture.SetWantCursor(false);
  EXPECT_EQ(capture.GetX(), 350 - 32);
  EXPECT_EQ(capture.GetY(), 200 - 32);
  ASSERT_TRUE(capture.Capture());
  std::vector<unsigned long> plain;
  differing = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      plain.push_back(Captured(capture, x, y));
      differing += plain.back() != Pattern(x + 350 - 32 - 200, y + 200 - 32 - 100);
    }
  EXPECT_EQ(differing, 0) << "round the cursor";

  // With the cursor: only the pixels of its shape, at its hot spot, change.
  capture.SetWantCursor(true);
  ASSERT_TRUE(capture.Capture());
  ICONINFO info{};
  HICON cursor = capture.GetCurrentCursor();
  ASSERT_NE(cursor, nullptr);
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  BITMAP shape{};
  GetObjectA(info.hbmColor, sizeof shape, &shape);
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  const int left = 32 - static_cast<int>(info.xHotspot), top = 32 - static_cast<int>(info.yHotspot);
  int changed = 0, changedOutside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool differs = Captured(capture, x, y) != plain[static_cast<std::size_t>(y * 64 + x)];
      const bool inShape = x >= left && x < left + shape.bmWidth && y >= top && y < top + shape.bmHeight;
      changed += differs;
      changedOutside += differs && !inShape;
    }
  EXPECT_GT(changed, 0) << "the cursor is drawn";
  EXPECT_EQ(changedOutside, 0) << "nothing but the cursor changes";
  // Near the left edge the area starts at the screen's edge.
  MovePointer(10, 300);
  EXPECT_EQ(capture.GetX(), 0);
}

TEST_F(DesktopTest, ABitmapLargerThanTheCaptureGetsWhiteMargins) {
  MakeWindow(0, 0, 100, 100, [](int, int) { return 0x123456UL; });
  CScreenCapture capture;
  capture.SetCapture(kCaptureRect);
  capture.SetWidth(64);
  capture.SetHeight(48);
  capture.SetBitmapWidth(80);
  capture.SetBitmapHeight(60);
  ASSERT_TRUE(capture.Capture());
  EXPECT_EQ(Captured(capture, 10, 10), 0x123456UL);
  EXPECT_EQ(Captured(capture, 63, 47), 0x123456UL);
  EXPECT_EQ(Captured(capture, 64, 10), 0xFFFFFFUL);
  EXPECT_EQ(Captured(capture, 79, 59), 0xFFFFFFUL);
  EXPECT_EQ(Captured(capture, 10, 48), 0xFFFFFFUL);
}

}  // namespace
