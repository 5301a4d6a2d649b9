// A picture file shown stretched to the window, and nothing painted without one.
#include <gtest/gtest.h>

#include "codecstestsupport/MediaFixtures.h"
#include "uikit/CBitmapWindow.h"

namespace {

// A 64 x 48 PNG, blue with its top 8 rows red.
std::string RedTopPicture() {
  // The shared media folder keeps the picture, so ffmpeg runs only when the file is absent. An
  // empty result means the command failed.
  const TempFolder& folder = UMediaClips::Folder();
  const std::string path = folder.File("window-redtop.png");
  if (folder.Exists("window-redtop.png")) return path;
  const int written = UMediaCommands::Run({"ffmpeg", "-nostdin", "-y", "-v", "error", "-f", "lavfi", "-i",
                                           "color=c=blue:s=64x48,drawbox=x=0:y=0:w=64:h=8:color=red:t=fill",
                                           "-frames:v", "1", path});
  return written == 0 ? path : std::string();
}

class BitmapWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    ASSERT_TRUE(window.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 10, 10, 80, 60, parent, nullptr));
  }
  // The window's picture at a point after it painted.
  COLORREF Shown(int x, int y) {
    // UpdateWindow paints before it returns, so GetPixel reads the result of this invalidation,
    // not an earlier picture.
    window.Invalidate(FALSE);
    window.UpdateWindow();
    HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
  }
  static bool Near(COLORREF a, COLORREF b) {
    // Each channel may be off by 6, which leaves room for rounding in decoding and scaling.
    return std::abs(GetRValue(a) - GetRValue(b)) <= 6 && std::abs(GetGValue(a) - GetGValue(b)) <= 6 && std::abs(GetBValue(a) - GetBValue(b)) <= 6;
  }

  CWnd parent;
  CBitmapWindow window;
};

TEST_F(BitmapWindowTest, ThePictureFillsTheClientAreaAtEverySize) {
  const std::string picture = RedTopPicture();
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(Shown(40, 30), GetSysColor(COLOR_BTNFACE)) << "nothing is painted before a picture";
  window.Load(picture.c_str());
  // The red band ends at 8 * 60 / 48 = 10, so row 3 is well inside it and row 12 lies past the
  // rows where scaling may blend the two colours.
  EXPECT_TRUE(Near(Shown(40, 3), RGB(255, 0, 0)));
  EXPECT_TRUE(Near(Shown(40, 12), RGB(0, 0, 255))) << "8 rows of 48 stretched to 10 of 60";
  EXPECT_TRUE(Near(Shown(79, 59), RGB(0, 0, 255)));
  // Only the window changes, with no new Load: the band now ends at 8 * 96 / 48 = 16, between rows
  // 14 and 17.
  window.MoveWindow(10, 10, 32, 96);
  EXPECT_TRUE(Near(Shown(16, 14), RGB(255, 0, 0))) << "16 rows of 96";
  EXPECT_TRUE(Near(Shown(16, 17), RGB(0, 0, 255)));
}

TEST_F(BitmapWindowTest, APictureThatDoesNotLoadPaintsNothing) {
  window.Load("/nonexistent/picture.png");
  EXPECT_EQ(Shown(40, 30), GetSysColor(COLOR_BTNFACE));
}

}  // namespace
