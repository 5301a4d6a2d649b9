/*
 * Checks GDI drawing by painting small shapes on a CSurface, reached through its device context
 * mDc and its pixel memory mBits, and reading the pixels back. Picture gives one string per row,
 * with '#' where a pixel equals the colour passed in and '.' elsewhere, so expected results are
 * written as drawings. Rectangles leave out their right and bottom edges throughout. The tests
 * share no state, but pens, brushes and bitmaps are taken out of a context before they are
 * deleted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Surface.h"

namespace {

using gditest::CSurface;
using gditest::kBlack;
using gditest::kRed;
using gditest::kWhite;

TEST(GdiTest, FillsLandOnTheRightPixelsOfEveryFormat) {
  struct Case {
    WORD depth;
    DWORD compression;
    COLORREF colour;
    COLORREF readBack;
  };
  // Narrow channels are widened on reading by repeating their top bits. Green 128 is 16 in five
  // bits and reads as 16 * 8 + 16 / 4 = 132; in six bits it is 32 and reads as 32 * 4 + 32 / 16 =
  // 130. Red 255 and blue 8 come back unchanged.
  const Case cases[] = {
      {32, BI_RGB, RGB(10, 20, 30), RGB(10, 20, 30)},
      {24, BI_RGB, RGB(10, 20, 30), RGB(10, 20, 30)},
      {16, BI_RGB, RGB(255, 128, 8), RGB(255, 132, 8)},      // 5-5-5
      {16, BI_BITFIELDS, RGB(255, 128, 8), RGB(255, 130, 8)},  // 5-6-5
      {8, BI_RGB, RGB(250, 10, 5), kRed},                    // nearest palette entry
      {4, BI_RGB, RGB(0, 240, 0), RGB(0, 255, 0)},
      {1, BI_RGB, RGB(200, 200, 200), kWhite},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(std::to_string(each.depth) + " bits");
    // Nine columns do not fill whole bytes at 4 bits or 1 bit per pixel, so there a row ends
    // inside a byte.
    CSurface surface(9, 4, each.depth, each.compression);
    ASSERT_TRUE(surface.mBitmap);
    surface.Fill(kBlack);
    surface.Fill(RECT{2, 1, 5, 3}, each.colour);
    EXPECT_EQ(surface.Picture(each.readBack, 9, 4),
              (std::vector<std::string>{".........", "..###....", "..###....", "........."}));
    EXPECT_EQ(GetPixel(surface.mDc, 9, 0), CLR_INVALID);
  }
}

TEST(GdiTest, DibSectionsKeepTheirByteLayout) {
  CSurface bottomUp(3, 2, 24);
  bottomUp.Fill(kBlack);
  SetPixel(bottomUp.mDc, 0, 0, RGB(1, 2, 3));
  const auto* bytes = static_cast<const BYTE*>(bottomUp.mBits);
  // Rows of 9 bytes padded to 12; the top row is stored last, blue first.
  EXPECT_EQ(std::vector<BYTE>(bytes + 12, bytes + 15), (std::vector<BYTE>{3, 2, 1}));

  CSurface topDown(2, 2, 32, BI_RGB, true);
  topDown.Fill(kBlack);
  // A row takes 2 * 4 = 8 bytes, so offset 8 starts the second row in memory, which is row 1
  // because the surface is top-down. GetPixel must see the write, as mBits is the bitmap's own
  // memory.
  static_cast<BYTE*>(topDown.mBits)[8 + 2] = 200;  // written by the caller: red of (0, 1)
  EXPECT_EQ(GetPixel(topDown.mDc, 0, 1), RGB(200, 0, 0));
  BITMAP description{};
  ASSERT_EQ(GetObjectA(topDown.mBitmap, sizeof description, &description),
            static_cast<int>(sizeof description));
  EXPECT_EQ(description.bmBits, topDown.mBits);
  EXPECT_EQ(description.bmWidthBytes, 8);
}

// The sign of biHeight carries the row order, negative for top-down, while bmHeight stays
// positive. The red mask is filled in for BI_RGB too: 0x7C00 for 5-5-5 and 0xFF0000 at 32 bits,
// but 0 at 24 bits.
TEST(GdiTest, ADibSectionDescribesItsRowOrderAndMasks) {
  struct Case {
    WORD depth;
    DWORD compression;
    bool topDown;
    DWORD red;
  };
  for (const Case test : {Case{16, BI_BITFIELDS, true, 0xF800}, Case{16, BI_RGB, false, 0x7C00},
                          Case{32, BI_RGB, true, 0xFF0000}, Case{24, BI_RGB, false, 0}}) {
    SCOPED_TRACE(testing::Message() << test.depth << " bits");
    const CSurface surface(10, 6, test.depth, test.compression, test.topDown);
    DIBSECTION section{};
    ASSERT_EQ(GetObjectA(surface.mBitmap, sizeof section, &section), static_cast<int>(sizeof section));
    EXPECT_EQ(section.dsBm.bmHeight, 6);
    EXPECT_EQ(section.dsBmih.biHeight, test.topDown ? -6 : 6);
    EXPECT_EQ(section.dsBitfields[0], test.red);
    EXPECT_EQ(section.dsBm.bmBits, surface.mBits);
  }
  BITMAP plain{};
  HBITMAP device = CreateBitmap(4, 4, 1, 32, nullptr);
  // The result is the number of bytes filled in, so a caller asking for a DIBSECTION learns from
  // the smaller size that there is none.
  EXPECT_EQ(GetObjectA(device, sizeof(DIBSECTION), &plain), static_cast<int>(sizeof(BITMAP))) << "no DIB section";
  DeleteObject(device);
}

TEST(GdiTest, TheDesktopsDcIsAScreenFormatMemoryDcAndOtherWindowsHaveNone) {
  for (HWND desktop : {GetDesktopWindow(), HWND{nullptr}}) {
    HDC dc = GetDC(desktop);
    ASSERT_TRUE(dc);
    HBITMAP compatible = CreateCompatibleBitmap(dc, 8, 8);
    BITMAP description{};
    ASSERT_TRUE(GetObjectA(compatible, sizeof description, &description));
    EXPECT_EQ(description.bmBitsPixel, 32);
    DeleteObject(compatible);
    EXPECT_EQ(ReleaseDC(desktop, dc), 1);
  }
  EXPECT_FALSE(GetDC(reinterpret_cast<HWND>(0x1234)));
}

TEST(GdiTest, BlitsConvertBetweenFormats) {
  CSurface source(4, 2, 32);
  source.Fill(kWhite);
  source.Fill(RECT{1, 0, 3, 2}, RGB(0, 0, 255));
  const COLORREF blue565 = RGB(0, 0, 255);

  CSurface colour16(4, 2, 16, BI_BITFIELDS);
  ASSERT_TRUE(BitBlt(colour16.mDc, 0, 0, 4, 2, source.mDc, 0, 0, SRCCOPY));
  EXPECT_EQ(colour16.Picture(blue565, 4, 2), (std::vector<std::string>{".##.", ".##."}));

  // To monochrome: the source's background colour is white, the rest black.
  HBITMAP mask = CreateBitmap(4, 2, 1, 1, nullptr);
  HDC maskDc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(maskDc, mask);
  // The background colour that decides is the source context's: a pixel equal to it becomes 1,
  // another 0. The mask thus holds 0 in columns 1 and 2.
  SetBkColor(source.mDc, kWhite);
  BitBlt(maskDc, 0, 0, 4, 2, source.mDc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(maskDc, 0, 0), kWhite);
  EXPECT_EQ(GetPixel(maskDc, 1, 0), kBlack);

  // From monochrome: black takes the text colour, white the background colour.
  CSurface target(4, 2, 24);
  SetTextColor(target.mDc, kRed);
  SetBkColor(target.mDc, RGB(0, 255, 0));
  BitBlt(target.mDc, 0, 0, 4, 2, maskDc, 0, 0, SRCCOPY);
  EXPECT_EQ(target.Picture(kRed, 4, 2), (std::vector<std::string>{".##.", ".##."}));
  EXPECT_EQ(GetPixel(target.mDc, 0, 0), RGB(0, 255, 0));

  // The transparent drawing of masks: AND with the mask, then OR the image.
  target.Fill(RGB(0, 255, 0));
  // These colours turn the mask's 0 bits into all zeros and its 1 bits into all ones, so SRCAND
  // clears columns 1 and 2 and keeps the green elsewhere. The red and green set earlier would tint
  // the result.
  SetTextColor(target.mDc, kBlack);
  SetBkColor(target.mDc, kWhite);
  BitBlt(target.mDc, 0, 0, 4, 2, maskDc, 0, 0, SRCAND);
  CSurface image(4, 2, 32);
  image.Fill(kBlack);
  // The image has to be black outside its shape, since SRCPAINT ORs it in and zeros leave the
  // green as it was.
  image.Fill(RECT{1, 0, 3, 2}, kRed);
  BitBlt(target.mDc, 0, 0, 4, 2, image.mDc, 0, 0, SRCPAINT);
  EXPECT_EQ(target.Picture(kRed, 4, 2), (std::vector<std::string>{".##.", ".##."}));
  EXPECT_EQ(GetPixel(target.mDc, 3, 1), RGB(0, 255, 0)) << "outside the mask the green stays";

  // The mask must leave the context first, because a bitmap that is still selected cannot be
  // deleted.
  SelectObject(maskDc, old);
  DeleteDC(maskDc);
  DeleteObject(mask);
}

TEST(GdiTest, StretchBltScalesAndMirrors) {
  CSurface source(2, 1, 32);
  SetPixel(source.mDc, 0, 0, kRed);
  SetPixel(source.mDc, 1, 0, kWhite);
  CSurface target(4, 2, 32);
  ASSERT_TRUE(StretchBlt(target.mDc, 0, 0, 4, 2, source.mDc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(target.Picture(kRed, 4, 2), (std::vector<std::string>{"##..", "##.."}));
  // A negative width runs leftwards from x = 4 over columns 3 down to 0, so the red source pixel
  // lands in columns 3 and 2.
  ASSERT_TRUE(StretchBlt(target.mDc, 4, 0, -4, 2, source.mDc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(target.Picture(kRed, 4, 2), (std::vector<std::string>{"..##", "..##"}));
  // SRCCOPY needs a source and fails without one, while WHITENESS reads none and accepts a null
  // source context.
  EXPECT_FALSE(StretchBlt(target.mDc, 0, 0, 4, 2, nullptr, 0, 0, 2, 1, SRCCOPY));
  EXPECT_TRUE(BitBlt(target.mDc, 0, 0, 1, 1, nullptr, 0, 0, WHITENESS));
  EXPECT_EQ(GetPixel(target.mDc, 0, 0), kWhite);
}

TEST(GdiTest, RegionsCombineAndClip) {
  struct Case {
    int mode;
    int kind;
    std::vector<std::string> picture;
  };
  // a = columns 0-3 of rows 0-1; b = columns 2-5 of rows 1-2.
  const Case cases[] = {
      {RGN_AND, SIMPLEREGION, {"......", "..##..", "......"}},
      {RGN_OR, COMPLEXREGION, {"####..", "######", "..####"}},
      {RGN_XOR, COMPLEXREGION, {"####..", "##..##", "..####"}},
      {RGN_DIFF, COMPLEXREGION, {"####..", "##....", "......"}},
      {RGN_COPY, SIMPLEREGION, {"####..", "####..", "......"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.mode);
    HRGN a = CreateRectRgn(0, 0, 4, 2);
    HRGN b = CreateRectRgn(2, 1, 6, 3);
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    // The returned kind tells the shape: the overlap for RGN_AND is one rectangle, columns 2 and 3
    // of row 1, while the union needs several. CombineRgn writes into an existing region, which is
    // why result starts out as an empty one.
    EXPECT_EQ(CombineRgn(result, a, b, each.mode), each.kind);
    CSurface surface(6, 3, 32);
    surface.Fill(kWhite);
    HBRUSH red = CreateSolidBrush(kRed);
    FillRgn(surface.mDc, result, red);
    EXPECT_EQ(surface.Picture(kRed, 6, 3), each.picture);

    // The same set as a clip: a fill of everything paints only the region.
    surface.Fill(kWhite);
    SelectClipRgn(surface.mDc, result);
    surface.Fill(kRed);
    EXPECT_EQ(surface.Picture(kRed, 6, 3), each.picture);
    SelectClipRgn(surface.mDc, nullptr);
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(a), static_cast<HGDIOBJ>(b),
                           static_cast<HGDIOBJ>(result), static_cast<HGDIOBJ>(red)})
      EXPECT_TRUE(DeleteObject(object));
  }
}

TEST(GdiTest, RegionQueries) {
  HRGN a = CreateRectRgn(0, 0, 4, 2);
  HRGN b = CreateRectRgn(2, 1, 6, 3);
  ASSERT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION) << "the destination may be a source";
  RECT box;
  EXPECT_EQ(GetRgnBox(a, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.bottom, 3);
  EXPECT_TRUE(PtInRegion(a, 5, 2));
  // (5, 0) lies inside the bounding box but in neither rectangle, so the answer cannot come from
  // the box alone.
  EXPECT_FALSE(PtInRegion(a, 5, 0));
  OffsetRgn(a, 10, 0);
  EXPECT_TRUE(PtInRegion(a, 15, 2));
  HRGN same = CreateRectRgn(10, 0, 14, 2);
  HRGN rest = CreateRectRgn(12, 1, 16, 3);
  CombineRgn(same, same, rest, RGN_OR);
  EXPECT_TRUE(EqualRgn(a, same));
  EXPECT_EQ(CombineRgn(a, a, b, 99), ERROR);
  for (HRGN region : {a, b, same, rest}) DeleteObject(region);
  EXPECT_EQ(CombineRgn(a, same, rest, RGN_OR), ERROR) << "deleted regions are refused";
}

TEST(GdiTest, PensOutlineAndBrushesFill) {
  CSurface surface(7, 6, 32);
  surface.Fill(kWhite);
  HPEN pen = CreatePen(PS_SOLID, 1, kBlack);
  HBRUSH brush = CreateSolidBrush(kRed);
  HGDIOBJ oldPen = SelectObject(surface.mDc, pen);
  HGDIOBJ oldBrush = SelectObject(surface.mDc, brush);
  EXPECT_EQ(oldPen, GetStockObject(BLACK_PEN));
  EXPECT_EQ(oldBrush, GetStockObject(WHITE_BRUSH));
  // The outline takes columns 0 to 4 and rows 0 to 3, and the brush fills what is left inside,
  // columns 1 to 3 of rows 1 and 2.
  ASSERT_TRUE(Rectangle(surface.mDc, 0, 0, 5, 4));
  EXPECT_EQ(surface.Picture(kBlack, 7, 6),
            (std::vector<std::string>{"#####..", "#...#..", "#...#..", "#####..", ".......",
                                      "......."}));
  EXPECT_EQ(surface.Picture(kRed, 7, 6),
            (std::vector<std::string>{".......", ".###...", ".###...", ".......", ".......",
                                      "......."}));

  // A line leaves out its end point.
  surface.Fill(kWhite);
  MoveToEx(surface.mDc, 0, 5, nullptr);
  LineTo(surface.mDc, 6, 5);
  EXPECT_EQ(surface.Picture(kBlack, 7, 6)[5], "######.");

  // A triangle filled by pixel centres.
  surface.Fill(kWhite);
  SelectObject(surface.mDc, GetStockObject(NULL_PEN));
  const POINT triangle[] = {{0, 0}, {6, 0}, {0, 6}};
  // The centre of pixel (x, y) is (x + 0.5, y + 0.5), which lies inside the slanted edge x + y = 6
  // when x + y < 5. Row 0 gets columns 0 to 4 and row 4 only column 0; a centre exactly on the
  // edge, as for pixel (0, 5), stays out.
  ASSERT_TRUE(Polygon(surface.mDc, triangle, 3));
  EXPECT_EQ(surface.Picture(kRed, 7, 6),
            (std::vector<std::string>{"#####..", "####...", "###....", "##.....", "#......",
                                      "......."}));

  SelectObject(surface.mDc, oldPen);
  SelectObject(surface.mDc, oldBrush);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(GetStockObject(BLACK_PEN))) << "stock objects stay";
  EXPECT_FALSE(DeleteObject(pen));
}

TEST(GdiTest, TheFocusRectangleIsDottedAndGoesAwayWhenDrawnAgain) {
  CSurface surface(6, 4, 24);
  surface.Fill(kWhite);
  const RECT rect{0, 0, 6, 4};
  ASSERT_TRUE(DrawFocusRect(surface.mDc, &rect));
  EXPECT_EQ(surface.Picture(kBlack, 6, 4),
            (std::vector<std::string>{"#.#.#.", "......", "#....#", "#.#.#."}));
  // The rectangle is drawn by XOR, so the same call again restores the pixels and nothing has to
  // remember what was beneath.
  DrawFocusRect(surface.mDc, &rect);
  EXPECT_EQ(surface.Picture(kWhite, 6, 4), (std::vector<std::string>(4, "######")));
}

TEST(GdiTest, SystemColourBrushesPaintTheirColour) {
  CSurface surface(2, 1, 32);
  const RECT rect{0, 0, 2, 1};
  // FillRect takes a system colour index plus one in place of a brush; the added one keeps index 0
  // from being a null handle.
  FillRect(surface.mDc, &rect, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_EQ(GetPixel(surface.mDc, 1, 0), GetSysColor(COLOR_BTNFACE));
  FillRect(surface.mDc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(surface.mDc, 0, 0), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_FALSE(DeleteObject(GetSysColorBrush(COLOR_HIGHLIGHT)));
}

}  // namespace
