/*
 * Checks the drawing wrappers by painting on a 6 by 4 memory bitmap and reading it back pixel by
 * pixel. Picture turns one colour into rows of '#' and '.', which the tests compare with drawn
 * patterns. The other checks concern who deletes a GDI handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CDC.h"

namespace {

// A memory DC over a 32-bit bitmap, as owner-drawn controls and skins use them.
class CDCTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mDc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(mBitmap.CreateBitmap(6, 4, 1, 32, nullptr));
    mOld = mDc.SelectObject(&mBitmap);
    mDc.FillSolidRect(0, 0, 6, 4, RGB(255, 255, 255));
  }
  // mBitmap is destroyed before mDc, so it has to leave the DC first.
  void TearDown() override { mDc.SelectObject(mOld); }
  std::vector<std::string> Picture(COLORREF ink) const {
    std::vector<std::string> rows;
    for (int y = 0; y < 4; ++y) {
      std::string row;
      for (int x = 0; x < 6; ++x) row += mDc.GetPixel(x, y) == ink ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  CDC mDc;
  CBitmap mBitmap;
  HGDIOBJ mOld = nullptr;
};

TEST_F(CDCTest, Draw3dRectLightsTopLeftAndShadesBottomRight) {
  const RECT rect{0, 0, 6, 4};
  mDc.Draw3dRect(&rect, RGB(255, 0, 0), RGB(0, 0, 255));
  // The first colour stops one pixel short at the top right and bottom left; those corners belong
  // to the second.
  EXPECT_EQ(Picture(RGB(255, 0, 0)), (std::vector<std::string>{"#####.", "#.....", "#.....", "......"}));
  EXPECT_EQ(Picture(RGB(0, 0, 255)), (std::vector<std::string>{".....#", ".....#", ".....#", "######"}));
}

TEST_F(CDCTest, ObjectsSelectAndDeleteThemselves) {
  HGDIOBJ brushHandle = nullptr;
  {
    CBrush brush(RGB(0, 255, 0));
    brushHandle = brush.GetSafeHandle();
    const RECT rect{1, 1, 3, 3};
    mDc.FillRect(&rect, &brush);
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(4, 0, 6, 2));
    mDc.FillRgn(&region, &brush);
  }
  // Right and bottom edges are excluded: the rectangle covers columns 1 and 2, the region columns
  // 4 and 5.
  EXPECT_EQ(Picture(RGB(0, 255, 0)), (std::vector<std::string>{"....##", ".##.##", ".##...", "......"}));
  EXPECT_FALSE(::DeleteObject(brushHandle)) << "the brush went with its owner";

  CFont font;
  ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
  LOGFONTA logical{};
  ASSERT_TRUE(font.GetLogFont(&logical));
  // The size is given in tenths of a point: 9 * 96 / 72 = 12, negative for character height.
  EXPECT_EQ(logical.lfHeight, -12) << "9 points at 96 pixels per inch";
  CGdiObject none;
  EXPECT_FALSE(none.DeleteObject());
}

TEST_F(CDCTest, AnAttachedDcIsGivenBackNotDeleted) {
  HDC made = ::CreateCompatibleDC(nullptr);
  {
    CDC attached;
    ASSERT_TRUE(attached.Attach(made));
    EXPECT_FALSE(attached.Attach(made));
  }
  // Succeeds only if the wrapper's destructor left the DC alone.
  EXPECT_TRUE(::DeleteDC(made)) << "the DC outlived its wrapper";
}

}  // namespace
