// The shared drawing objects and the drawing on inclusive rectangles, pinned on a memory bitmap.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "uikit/UDrawingUtils.h"

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 128);
constexpr COLORREF kOutline = RGB(255, 0, 0);

// A 40 x 40 white surface.
class DrawingUtilsTest : public ::testing::Test {
 protected:
  // A memory context starts out with a one-pixel monochrome bitmap, so the 32-bit surface has to
  // be selected before the white fill. The bitmap it displaces is kept for TearDown.
  void SetUp() override {
    dc.CreateCompatibleDC(nullptr);
    surface.CreateBitmap(kSide, kSide, 1, 32, nullptr);
    previous = dc.SelectObject(&surface);
    dc.FillSolidRect(0, 0, kSide, kSide, kPaper);
  }
  // Members are destroyed in reverse order, the surface before the context. Putting the old bitmap
  // back first means the surface is not deleted while it is still selected.
  void TearDown() override { dc.SelectObject(previous); }

  // The bounding box of the pixels that are not paper; empty when there are none.
  RECT Ink() {
    // The box starts inside out, with left and top at 40 and right and bottom at 0, so the first
    // ink pixel sets all four sides. Right and bottom are stored one past the pixel: a lone pixel
    // at (3, 4) gives {3, 4, 4, 5}.
    RECT box{kSide, kSide, 0, 0};
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (dc.GetPixel(x, y) != kPaper) box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
    // Without ink, left is still 40 and right 0; zeros are returned instead, which is what the
    // null brush case expects.
    return box.left < box.right ? box : RECT{0, 0, 0, 0};
  }

  static constexpr int kSide = 40;
  CDC dc;
  CBitmap surface;
  HGDIOBJ previous = nullptr;
};

using TBox = std::tuple<LONG, LONG, LONG, LONG>;
TBox Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

TEST_F(DrawingUtilsTest, RectanglesIncludeTheirRightAndBottomEdges) {
  CBrush navy(kInk);
  const struct {
    const char* what;
    std::function<void(CDC*)> draw;
    RECT ink;  // exclusive, as the pixels are counted
    POINT paper;  // a pixel inside that stays paper (-1: none)
  } cases[] = {
      {"a fill of (0, 0, 9, 9) covers 10 x 10", [](CDC* dc) { UDrawingUtils::FillRect(dc, {0, 0, 9, 9}, kInk); }, {0, 0, 10, 10}, {-1, -1}},
      {"a fill of one point is one pixel", [&](CDC* dc) { UDrawingUtils::FillRect(dc, {3, 4, 3, 4}, &navy); }, {3, 4, 4, 5}, {-1, -1}},
      {"a null brush fills nothing", [](CDC* dc) { UDrawingUtils::FillRect(dc, {3, 4, 20, 20}, static_cast<CBrush*>(nullptr)); }, {0, 0, 0, 0}, {-1, -1}},
      {"a frame in black", [](CDC* dc) { UDrawingUtils::FrameRect(dc, {2, 3, 7, 8}); }, {2, 3, 8, 9}, {4, 5}},
      {"a frame with a brush", [&](CDC* dc) { UDrawingUtils::FrameRect(dc, {10, 10, 30, 12}, &navy); }, {10, 10, 31, 13}, {20, 11}},
      {"a line leaves its end point", [](CDC* dc) { UDrawingUtils::Line(dc, {5, 7}, {15, 7}); }, {5, 7, 15, 8}, {-1, -1}},
  };
  for (const auto& c : cases) {
    dc.FillSolidRect(0, 0, kSide, kSide, kPaper);
    c.draw(&dc);
    EXPECT_EQ(Box(Ink()), Box(c.ink)) << c.what;
    // A bounding box cannot tell a frame from a fill, so the frame cases also read a pixel inside.
    // The frame over {10, 10, 30, 12} is three rows high, 10 to 12, and (20, 11) lies in its
    // middle row.
    if (c.paper.x >= 0) {
      EXPECT_EQ(dc.GetPixel(c.paper.x, c.paper.y), kPaper) << c.what;
    }
  }
}

// The left edge is x minus half the width in whole numbers, and the top likewise: a 5 x 3 bitmap
// at (10, 10) starts at (10 - 2, 10 - 1) = (8, 9), and so does a 4 x 2 one. The 6 x 6 bitmap at
// (1, 1) starts at (-2, -2), so 4 x 4 pixels of it land on the surface.
TEST_F(DrawingUtilsTest, BitmapsAreCentredOnTheirPoint) {
  const struct {
    int width, height;
    short x, y;
    RECT ink;
  } cases[] = {
      {5, 3, 10, 10, {8, 9, 13, 12}},
      {4, 2, 10, 10, {8, 9, 12, 11}},
      {1, 1, 0, 0, {0, 0, 1, 1}},
      {6, 6, 1, 1, {0, 0, 4, 4}},  // partly off the surface
  };
  for (const auto& c : cases) {
    dc.FillSolidRect(0, 0, kSide, kSide, kPaper);
    CBitmap bitmap;
    bitmap.CreateBitmap(c.width, c.height, 1, 32, nullptr);  // black
    UDrawingUtils::DrawBitmap(&dc, &bitmap, c.x, c.y);
    EXPECT_EQ(Box(Ink()), Box(c.ink)) << c.width << " x " << c.height << " at " << c.x << ", " << c.y;
  }
  UDrawingUtils::DrawBitmap(&dc, nullptr, 5, 5);  // nothing, and no fault
}

// In the second case the line runs 30 right and 18 up, about 35 long. Going back 9 along it gives
// (-7.72, 4.63), and 4 to either side adds or subtracts (2.06, 3.43). The offsets -5.66, 8.06 and
// -9.78, 1.20 from the tip (32, 12) are truncated, which gives (27, 20) and (23, 13).
TEST_F(DrawingUtilsTest, ArrowsEndInATriangleWithItsCornersTruncatedTowardsZero) {
  CPen red(PS_SOLID, 1, kOutline);
  CBrush navy(kInk);
  dc.SelectObject(&red);
  dc.SelectObject(&navy);
  const struct {
    const char* what;
    POINT from, to;
    int size;
    std::vector<POINT> corners;  // outlined
    std::vector<POINT> outside;  // just beyond them
  } cases[] = {
      {"going right: the base at x2 - a, y2 + h and y2 - h", {2, 20}, {30, 20}, 8, {{30, 20}, {22, 24}, {22, 16}}, {{31, 20}, {21, 24}, {22, 25}, {21, 16}, {22, 15}}},
      {"at an angle, h = 4: -5.7, 8.1 and -9.8, 1.2 become -5, 8 and -9, 1", {2, 30}, {32, 12}, 9, {{32, 12}, {27, 20}, {23, 13}}, {{26, 20}, {22, 13}}},
      {"diagonally: -10.6 and -3.5 become -10 and -3", {0, 0}, {20, 20}, 10, {{20, 20}, {10, 17}, {17, 10}}, {{21, 21}, {9, 16}, {9, 17}, {16, 9}, {17, 9}}},
  };
  for (const auto& c : cases) {
    dc.FillSolidRect(0, 0, kSide, kSide, kPaper);
    UDrawingUtils::LineWithArrow(&dc, c.from, c.to, c.size);
    for (const POINT& corner : c.corners) EXPECT_EQ(dc.GetPixel(corner.x, corner.y), kOutline) << c.what << " at " << corner.x << ", " << corner.y;
    // Rounding or flooring -5.66 would put that corner at x = 26, so (26, 20) has to be paper
    // still.
    for (const POINT& beyond : c.outside) EXPECT_EQ(dc.GetPixel(beyond.x, beyond.y), kPaper) << c.what << " at " << beyond.x << ", " << beyond.y;
  }
  // The pen and the brush are locals, gone before TearDown runs, and TearDown restores just the
  // bitmap. Stock objects take their place in the context first.
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(WHITE_BRUSH);
}

// Truncation takes -1.7 to -1, where flooring would give -2. Coordinates beyond the range of LONG
// end at its limits, which takes a clamp, since C++ leaves the conversion of an out-of-range
// double undefined.
TEST(DrawingUtils, PointsTruncateTowardsZero) {
  const struct {
    RealPoint real;
    POINT point;
  } cases[] = {{{-1.7, 2.9}, {-1, 2}}, {{3.99, -0.5}, {3, 0}}, {{0, 0}, {0, 0}}, {{-1e300, 1e300}, {LONG(-2147483647 - 1), 2147483647}}};
  for (const auto& c : cases) {
    const POINT point = UDrawingUtils::TranslatePoint(c.real);
    EXPECT_EQ(point.x, c.point.x);
    EXPECT_EQ(point.y, c.point.y);
  }
  const RealPoint back = UDrawingUtils::TranslatePoint(POINT{5, -6});
  EXPECT_TRUE(UDrawingUtils::Equal(back, RealPoint{5.0, -6.0}));
  EXPECT_FALSE(UDrawingUtils::Equal(back, RealPoint{5.0, -6.000001}));
}

TEST_F(DrawingUtilsTest, TheSharedObjectsAreMadeOnceWithTheirFacesAndColours) {
  EXPECT_TRUE(UDrawingUtils::sInitialized) << "made while the library loaded";
  // The handle is compared rather than the CFont pointer, because a font made anew inside the same
  // object would leave the pointer unchanged.
  const HGDIOBJ font = UDrawingUtils::GetFont()->GetSafeHandle();
  EXPECT_FALSE(UDrawingUtils::Initialize());
  EXPECT_EQ(UDrawingUtils::GetFont()->GetSafeHandle(), font) << "a second Initialize makes nothing";
  const struct {
    CFont* font;
    LONG height, weight;
    const char* face;
  } fonts[] = {{UDrawingUtils::GetFont(), -12, FW_NORMAL, "Arial"},
               {UDrawingUtils::GetSmallFont(), -10, FW_NORMAL, "Arial"},
               {UDrawingUtils::GetCourier18Bold(), -18, FW_BOLD, "Courier New"}};
  for (const auto& f : fonts) {
    LOGFONTA logical{};
    ASSERT_TRUE(f.font->GetLogFont(&logical));
    EXPECT_EQ(logical.lfHeight, f.height) << f.face;
    EXPECT_EQ(logical.lfWeight, f.weight) << f.face;
    EXPECT_STREQ(logical.lfFaceName, f.face);
    EXPECT_EQ(logical.lfCharSet, UDrawingUtils::GetDefaultCharSet());
    EXPECT_FALSE(logical.lfItalic || logical.lfUnderline || logical.lfStrikeOut || logical.lfWidth);
  }
  const struct {
    CBrush* brush;
    COLORREF colour;
  } brushes[] = {{&UDrawingUtils::GetLightBlueBrush(), RGB(174, 174, 255)}, {&UDrawingUtils::GetRedBrush(), RGB(255, 0, 0)},
                 {&UDrawingUtils::GetWhiteBrush(), RGB(255, 255, 255)}, {&UDrawingUtils::sLightYellowBrush, RGB(255, 255, 128)},
                 {&UDrawingUtils::sBlackBrush, RGB(0, 0, 0)}};
  for (const auto& b : brushes) {
    // This colour is none of those in the table, so a brush that painted nothing fails, the white
    // one included. The inclusive rectangle {0, 0, 0, 0} is one pixel.
    dc.FillSolidRect(0, 0, kSide, kSide, RGB(1, 2, 3));
    UDrawingUtils::FillRect(&dc, {0, 0, 0, 0}, b.brush);
    EXPECT_EQ(dc.GetPixel(0, 0), b.colour);
  }
}

TEST(DrawingUtils, RefreshInvalidatesWithoutErasing) {
  UDrawingUtils::Refresh(nullptr);
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "refreshed", WS_POPUP | WS_VISIBLE, 0, 0, 50, 30, nullptr, nullptr));
  // A new visible window already has its area waiting to be painted. Validating it drops that, so
  // BeginPaint reports what Refresh alone invalidated.
  window.ValidateRect(nullptr);
  UDrawingUtils::Refresh(&window);
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EXPECT_FALSE(paint.fErase);
  EXPECT_EQ(Box(paint.rcPaint), TBox(0, 0, 50, 30));
  EndPaint(window, &paint);
}

}  // namespace
