/*
 * Checks that a draw message sent to the parent reaches the bitmap button and paints the bitmap of
 * the item's state. Two solid pictures are registered as resources, so one pixel tells which was
 * drawn. The second test covers loads that fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mfc/CBitmapButton.h"
#include "mfc/CDC.h"
#include "mfc/CFrameWnd.h"
#include "win32/Windows.h"

namespace {

constexpr UINT IDB_UP = 7200, IDB_DOWN = 7201;
constexpr UINT IDC_PLAY = 300;

// A 24-bit picture of one colour (rows of B, G, R padded to 2 bytes).
SPixels Solid(int width, int height, COLORREF colour) {
  // Rounds a row up to an even byte count: 12 pixels take 36 bytes, 11 take 34 instead of 33.
  const int stride = (width * 3 + 1) & ~1;
  SPixels pixels{width, height, 24, std::vector<BYTE>(static_cast<std::size_t>(stride * height))};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = &pixels.bits[static_cast<std::size_t>(y * stride + x * 3)];
      // COLORREF keeps red in its low byte, so RGB(200, 0, 0) is stored as 0, 0, 200.
      pixel[0] = static_cast<BYTE>(colour >> 16);
      pixel[1] = static_cast<BYTE>(colour >> 8);
      pixel[2] = static_cast<BYTE>(colour);
    }
  return pixels;
}

const SBitmapResource kUp{Solid(12, 8, RGB(0, 128, 0)), {}};
const SBitmapResource kDown{Solid(12, 8, RGB(200, 0, 0)), {}};
const CResourceRegistration kResources(&kUp, {{RT_BITMAP, IDB_UP, &kUp}, {RT_BITMAP, IDB_DOWN, &kDown}});

class CHostFrame : public CFrameWnd {
 public:
  // The frame lives on the test's stack and must not delete itself.
  void PostNcDestroy() override {}
};

// What the parent's WM_DRAWITEM makes the button draw into a fresh picture.
COLORREF DrawnColour(CHostFrame& host, CBitmapButton& button, UINT state) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap target;
  target.CreateBitmap(12, 8, 1, 32, nullptr);
  const HGDIOBJ previous = dc.SelectObject(&target);
  // White matches neither picture, so a button that paints nothing is noticed.
  dc.FillSolidRect(0, 0, 12, 8, RGB(255, 255, 255));
  DRAWITEMSTRUCT item{ODT_BUTTON, IDC_PLAY, 0, ODA_DRAWENTIRE, state, button.GetSafeHwnd(), dc, {0, 0, 12, 8}, 0};
  const LRESULT answered = host.SendMessage(WM_DRAWITEM, IDC_PLAY, reinterpret_cast<LPARAM>(&item));
  // An unanswered message gives CLR_INVALID, which no test expects.
  const COLORREF colour = answered ? dc.GetPixel(6, 4) : CLR_INVALID;
  dc.SelectObject(previous);
  return colour;
}

TEST(CBitmapButtonTest, TheParentsDrawItemReachesTheButtonWhichDrawsTheBitmapOfItsState) {
  CHostFrame host;
  ASSERT_TRUE(host.Create(nullptr, "Host"));
  CBitmapButton button;
  ASSERT_TRUE(button.Create("Play", WS_VISIBLE | BS_OWNERDRAW, {0, 0, 40, 40}, &host, IDC_PLAY));
  ASSERT_TRUE(button.LoadBitmaps(IDB_UP, IDB_DOWN));
  // The button was made 40 by 40 and shrinks to the up picture.
  button.SizeToContent();
  RECT size;
  button.GetClientRect(&size);
  EXPECT_EQ(size.right, 12);
  EXPECT_EQ(size.bottom, 8);

  EXPECT_EQ(DrawnColour(host, button, 0), RGB(0, 128, 0));
  EXPECT_EQ(DrawnColour(host, button, ODS_SELECTED), RGB(200, 0, 0));
  // No focus bitmap: the focused button shows the up one.
  EXPECT_EQ(DrawnColour(host, button, ODS_FOCUS), RGB(0, 128, 0));
  host.DestroyWindow();
}

TEST(CBitmapButtonTest, AMissingBitmapFailsTheLoad) {
  CBitmapButton button;
  // The up bitmap loads, but 7299 is not registered.
  EXPECT_FALSE(button.LoadBitmaps(IDB_UP, 7299));
  // The up bitmap is the one that cannot be left out.
  EXPECT_FALSE(button.LoadBitmaps(0));
  EXPECT_TRUE(button.LoadBitmaps(IDB_UP));
}

}  // namespace
