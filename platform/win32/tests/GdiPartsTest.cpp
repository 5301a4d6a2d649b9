/*
 * Paints with the GDI, icon, image list and frame control calls onto small surfaces and reads the
 * pixels back. The helper Picture turns rows of characters into source bitmaps, and the surface's
 * own Picture turns the pixels of one colour back into such rows, so expected results can be
 * written as drawings. Surfaces are filled with a contrasting colour before drawing, so that
 * untouched pixels stand out. Bitmaps and brushes handed to a brush, icon or image list are copied
 * by it, and the tests delete their own handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Surface.h"
#include "win32/Frames.h"
#include "win32/Icon.h"

namespace {

using gditest::CSurface;
using gditest::kBlack;
using gditest::kRed;
using gditest::kWhite;

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kKey = RGB(255, 0, 255);

// A bitmap of `rows`: '#' in `ink`, '.' in `paper`, as a 32-bit bitmap or a monochrome one
// ('#' black).
HBITMAP Picture(const std::vector<std::string>& rows, COLORREF ink, COLORREF paper, bool mono = false) {
  // The first row sets the width, so there must be at least one row and none may be shorter than
  // the first.
  const int width = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
  HBITMAP bitmap = CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(dc, x, y, rows[y][x] == '#' ? ink : paper);
  // A bitmap can be selected into one DC at a time, so it is released here for the caller, who
  // owns it and must delete it.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

TEST(GdiPartsTest, PatternBrushesTileFromTheOriginAndInversionsFlipEveryBit) {
  CSurface surface(6, 3, 32);
  surface.Fill(kBlack);
  HBITMAP tile = Picture({"#.", ".."}, kRed, kWhite);
  HBRUSH checks = CreatePatternBrush(tile);
  DeleteObject(tile);  // the brush keeps its own copy
  HGDIOBJ old = SelectObject(surface.mDc, checks);
  // The tile is red at even x and even y. Counted from the DC's origin, a rectangle starting at x
  // = 1 gets red at 2 and 4; counted from its own corner it would be 1, 3 and 5.
  ASSERT_TRUE(PatBlt(surface.mDc, 1, 0, 5, 3, PATCOPY));
  EXPECT_EQ(surface.Picture(kRed, 6, 3), (std::vector<std::string>{"..#.#.", "......", "..#.#."}))
      << "the tile lies on the DC's grid, not on the rectangle's corner";
  EXPECT_EQ(GetPixel(surface.mDc, 3, 0), kWhite);
  EXPECT_EQ(GetPixel(surface.mDc, 0, 0), kBlack);

  // A monochrome tile paints in the DC's text and background colours.
  HBITMAP monoTile = Picture({"#.", ".#"}, kBlack, kWhite, true);
  HBRUSH mono = CreatePatternBrush(monoTile);
  DeleteObject(monoTile);
  SelectObject(surface.mDc, mono);
  // Set after the brush was made, so the colours must be looked up when painting. Black dots take
  // the text colour and white ones the background, which makes the top row blue, green, blue,
  // green.
  SetTextColor(surface.mDc, kBlue);
  SetBkColor(surface.mDc, kGreen);
  PatBlt(surface.mDc, 0, 0, 4, 1, PATCOPY);
  EXPECT_EQ(surface.Picture(kBlue, 4, 1), (std::vector<std::string>{"#.#."}));
  EXPECT_EQ(GetPixel(surface.mDc, 1, 0), kGreen);

  // PATINVERT xors the brush in; DSTINVERT and InvertRect flip the destination.
  HBRUSH white = CreateSolidBrush(kWhite);
  SelectObject(surface.mDc, white);
  surface.Fill(kRed);
  // Red (255, 0, 0) xor white (255, 255, 255) leaves (0, 255, 255).
  PatBlt(surface.mDc, 0, 0, 2, 1, PATINVERT);
  EXPECT_EQ(GetPixel(surface.mDc, 0, 0), RGB(0, 255, 255));
  // The right and bottom edges lie outside a RECT, so this covers x 4 to 5 and y 1 to 2, and (5,
  // 2) is its last pixel.
  const RECT corner{4, 1, 6, 3};
  InvertRect(surface.mDc, &corner);
  EXPECT_EQ(GetPixel(surface.mDc, 5, 2), RGB(0, 255, 255));
  InvertRect(surface.mDc, &corner);
  EXPECT_EQ(GetPixel(surface.mDc, 5, 2), kRed) << "inverting twice gives the picture back";
  EXPECT_FALSE(PatBlt(surface.mDc, 0, 0, 1, 1, SRCCOPY)) << "an operation with a source";
  // The brushes must not be selected in a DC when they are deleted.
  SelectObject(surface.mDc, old);
  for (HBRUSH brush : {checks, mono, white}) DeleteObject(brush);
}

TEST(GdiPartsTest, DibRowsComeOutAndGoInInTheLayoutAsked) {
  // A 3 x 4 picture: a red top row over white.
  HBITMAP bitmap = Picture({"###", "...", "...", "..."}, kRed, kWhite);
  HDC screen = GetDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer and a bit count of zero, the call just fills in the header. The image size is 3
  // pixels x 4 bytes x 4 rows = 48.
  ASSERT_EQ(GetDIBits(screen, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS), 4);
  EXPECT_EQ(info.bmiHeader.biWidth, 3);
  EXPECT_EQ(info.bmiHeader.biHeight, 4);
  EXPECT_EQ(info.bmiHeader.biBitCount, 32) << "its own depth when none is asked";
  EXPECT_EQ(info.bmiHeader.biSizeImage, 48u);

  // 24-bit bottom-up rows: 9 bytes padded to 12, the top row last.
  info.bmiHeader.biBitCount = 24;
  // The filler differs from the red and white expected below, so bytes that were never written
  // show up.
  std::vector<BYTE> rows(48, 0xAA);
  ASSERT_EQ(GetDIBits(screen, bitmap, 0, 4, rows.data(), &info, DIB_RGB_COLORS), 4);
  // The top row is the fourth one stored and starts at 3 x 12 = 36. Its bytes run blue, green,
  // red, so red reads 0, 0, 255.
  EXPECT_EQ(std::vector<BYTE>(rows.begin() + 36, rows.begin() + 39), (std::vector<BYTE>{0, 0, 255}));
  EXPECT_EQ(std::vector<BYTE>(rows.begin(), rows.begin() + 3), (std::vector<BYTE>{255, 255, 255}));
  // Room for one row is enough: of the five asked for from row 3 on, only row 3 exists.
  std::vector<BYTE> top(12);
  EXPECT_EQ(GetDIBits(screen, bitmap, 3, 5, top.data(), &info, DIB_RGB_COLORS), 1)
      << "rows counted from the bottom, cut at the top";
  EXPECT_EQ(top[2], 255);
  info.bmiHeader.biWidth = 2;
  EXPECT_EQ(GetDIBits(screen, bitmap, 0, 4, rows.data(), &info, DIB_RGB_COLORS), 0) << "another width";

  // The same rows drawn back, stretched twice across; the source's lower left is its origin.
  info.bmiHeader.biWidth = 3;
  CSurface surface(6, 4, 32);
  surface.Fill(kBlack);
  // Source rows 2 and 3, counted from the bottom, are the picture's upper two, red over white.
  // They fill surface rows 0 and 1 at double width, and row 2 stays black.
  EXPECT_EQ(StretchDIBits(surface.mDc, 0, 0, 6, 2, 0, 2, 3, 2, rows.data(), &info, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(surface.Picture(kRed, 6, 4), (std::vector<std::string>{"######", "......", "......", "......"}));
  EXPECT_EQ(GetPixel(surface.mDc, 0, 1), kWhite);
  EXPECT_EQ(GetPixel(surface.mDc, 0, 2), kBlack);
  ReleaseDC(nullptr, screen);
  DeleteObject(bitmap);
}

TEST(GdiPartsTest, IconsDrawThroughTheirMaskAtTheirSizeOrStretched) {
  const std::vector<std::string> shape{".##.", "####", "####", ".##."};
  // Black outside the shape, because icons are drawn by masking the background and then xoring the
  // colour in: black leaves the background as it was.
  HBITMAP colour = Picture(shape, kRed, kBlack);
  HBITMAP mask = Picture(shape, kBlack, kWhite, true);  // white (1) where the icon is clear
  ICONINFO made{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&made);
  ASSERT_TRUE(icon);
  DeleteObject(colour);  // the icon keeps copies
  DeleteObject(mask);

  CSurface surface(8, 8, 32);
  surface.Fill(kBlue);
  ASSERT_TRUE(DrawIcon(surface.mDc, 1, 1, icon));
  EXPECT_EQ(surface.Picture(kRed, 6, 6),
            (std::vector<std::string>{"......", "..##..", ".####.", ".####.", "..##..", "......"}));
  EXPECT_EQ(GetPixel(surface.mDc, 1, 1), kBlue) << "what lies behind shows through the mask";

  surface.Fill(kBlue);
  // Doubling 4 pixels to 8 turns the top row ".##." into "..####..".
  ASSERT_TRUE(DrawIconEx(surface.mDc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(surface.Picture(kRed, 8, 1), (std::vector<std::string>{"..####.."}));
  surface.Fill(kBlue);
  // A width and height of zero draw the icon at its own size, 4 x 4.
  DrawIconEx(surface.mDc, 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
  EXPECT_EQ(surface.Picture(kBlack, 4, 1), (std::vector<std::string>{".##."})) << "the mask alone";
  HBRUSH green = CreateSolidBrush(kGreen);
  // The icon's corner is clear, so this pixel shows what lies behind it: the brush and not the
  // blue fill.
  DrawIconEx(surface.mDc, 4, 4, icon, 0, 0, 0, green, DI_NORMAL);
  EXPECT_EQ(GetPixel(surface.mDc, 4, 4), kGreen) << "the brush fills behind the icon";
  DeleteObject(green);

  ICONINFO read{};
  // The two bitmaps returned are new copies that belong to the caller, hence the deletions below.
  ASSERT_TRUE(GetIconInfo(icon, &read));
  BITMAP size{};
  GetObjectA(read.hbmColor, sizeof size, &size);
  EXPECT_EQ(size.bmWidth, 4);
  DeleteObject(read.hbmColor);
  DeleteObject(read.hbmMask);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(surface.mDc, 0, 0, icon));
  ICONINFO maskless{TRUE, 0, 0, nullptr, read.hbmColor};
  EXPECT_FALSE(CreateIconIndirect(&maskless));
}

TEST(GdiPartsTest, ImageListsDrawTheirImagesThroughTheirMasks) {
  // Two 3 x 2 images: a red bar over the key colour, then a blue block.
  HBITMAP strip = Picture({"###...", "......"}, kRed, kKey);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, strip);
  // Covers x 3 to 5, the second image's place in the strip.
  const RECT second{3, 0, 6, 2};
  HBRUSH blue = CreateSolidBrush(kBlue);
  FillRect(dc, &second, blue);
  SelectObject(dc, old);
  DeleteDC(dc);

  HIMAGELIST masked = ImageList_Create(3, 2, ILC_COLOR32 | ILC_MASK, 2, 2);
  // The result is the index of the first image added. The strip is 6 pixels wide and the images 3,
  // so it becomes images 0 and 1.
  ASSERT_EQ(ImageList_AddMasked(masked, strip, kKey), 0);
  CSurface surface(4, 2, 32);
  surface.Fill(kGreen);
  ASSERT_TRUE(ImageList_Draw(masked, 0, surface.mDc, 1, 0, ILD_TRANSPARENT));
  EXPECT_EQ(surface.Picture(kRed, 4, 2), (std::vector<std::string>{".###", "...."}));
  EXPECT_EQ(GetPixel(surface.mDc, 1, 1), kGreen) << "the key colour is transparent";
  surface.Fill(kGreen);
  // The mask is black where the image is opaque, so the red bar's place reads as black and the key
  // colour's row does not.
  ImageList_Draw(masked, 0, surface.mDc, 0, 0, ILD_MASK);
  EXPECT_EQ(surface.Picture(kBlack, 4, 2), (std::vector<std::string>{"###.", "...."}));
  ImageList_Draw(masked, 1, surface.mDc, 0, 0, ILD_NORMAL);
  EXPECT_EQ(surface.Picture(kBlue, 4, 2), (std::vector<std::string>{"###.", "###."}));

  // Without masks an image is drawn whole, key colour and all.
  HIMAGELIST plain = ImageList_Create(3, 2, ILC_COLOR24, 2, 2);
  ImageList_AddMasked(plain, strip, kKey);
  surface.Fill(kGreen);
  ImageList_Draw(plain, 0, surface.mDc, 0, 0, ILD_TRANSPARENT);
  // Checks that the background was covered, not which colour covered it.
  EXPECT_NE(GetPixel(surface.mDc, 0, 1), kGreen);
  EXPECT_FALSE(ImageList_Draw(plain, 2, surface.mDc, 0, 0, ILD_NORMAL)) << "no such image";

  // An icon lands stretched to the list's size in the place it is given.
  HBITMAP colour = Picture({"#"}, kRed, kRed);
  HBITMAP mask = Picture({"#"}, kBlack, kWhite, true);
  ICONINFO made{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&made);
  // Replaces the blue block. The next call appends image 2, which is one more than the two the
  // list was created with room for.
  EXPECT_EQ(ImageList_ReplaceIcon(masked, 1, icon), 1);
  EXPECT_EQ(ImageList_AddIcon(masked, icon), 2);
  surface.Fill(kGreen);
  ImageList_Draw(masked, 1, surface.mDc, 0, 0, ILD_NORMAL);
  // The single red pixel now fills all 3 x 2, and the fourth column lies outside the image.
  EXPECT_EQ(surface.Picture(kRed, 4, 2), (std::vector<std::string>{"###.", "###."}));
  EXPECT_EQ(ImageList_GetImageCount(masked), 3);
  DestroyIcon(icon);
  for (HBITMAP bitmap : {colour, mask, strip}) DeleteObject(bitmap);
  DeleteObject(blue);
  ImageList_Destroy(masked);
  ImageList_Destroy(plain);
}

TEST(GdiPartsTest, ImageListsCopyDibSectionsRowForRow) {
  // 24-bit rows of 10 pixels pad to 32 bytes in a DIB, and the rows lie bottom-up.
  CSurface strip(10, 2, 24);
  strip.Fill(kWhite);
  const RECT top{0, 0, 10, 1};
  // Only the top row is red. In memory it comes after the white one, so rows copied in the wrong
  // order would put red at the bottom.
  strip.Fill(top, kRed);
  HIMAGELIST list = ImageList_Create(5, 2, ILC_COLOR24, 2, 2);
  SelectObject(strip.mDc, strip.mOld);  // not selected while the list copies it
  ASSERT_EQ(ImageList_Add(list, strip.mBitmap, nullptr), 0);
  // Restores the surface's state, with mOld again holding the object that the bitmap displaced.
  strip.mOld = SelectObject(strip.mDc, strip.mBitmap);
  CSurface surface(5, 2, 32);
  // The second image starts at pixel 5, in the middle of a row, so its colours also depend on the
  // right offset within the padded rows.
  ImageList_Draw(list, 1, surface.mDc, 0, 0, ILD_NORMAL);
  EXPECT_EQ(surface.Picture(kRed, 5, 2), (std::vector<std::string>{"#####", "....."}));
  ImageList_Destroy(list);
}

TEST(GdiPartsTest, FrameControlsDrawTheirPartsInTheSystemColours) {
  // The expected colours are asked of the system and not written out, so the test does not depend
  // on their values.
  const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF face = GetSysColor(COLOR_3DFACE), shadow = GetSysColor(COLOR_3DSHADOW);
  CSurface surface(20, 14, 32);
  struct SCase {
    const char* what;
    UINT type, state;
    // The pixel to look at. The square spans x 3 to 16, so (4, 0) lies on its top edge and (10, 7)
    // near its centre.
    POINT probe;
    COLORREF expected;
  };
  // Boxes and radios take the 14 x 14 square in the middle of the 20 x 14 rectangle.
  const SCase cases[] = {
      {"an empty box", DFC_BUTTON, DFCS_BUTTONCHECK, {10, 7}, window},
      {"a checked box", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED, {11, 6}, text},
      {"a disabled box", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_INACTIVE, {10, 7}, face},
      {"the box's edge", DFC_BUTTON, DFCS_BUTTONCHECK, {4, 0}, shadow},
      {"a checked radio", DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED, {10, 7}, text},
      {"an empty radio", DFC_BUTTON, DFCS_BUTTONRADIO, {10, 7}, window},
      {"a push button", DFC_BUTTON, DFCS_BUTTONPUSH, {10, 7}, face},
      {"a combo box's arrow", DFC_SCROLL, DFCS_SCROLLCOMBOBOX, {10, 7}, GetSysColor(COLOR_BTNTEXT)},
      {"a greyed arrow", DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE, {10, 7}, GetSysColor(COLOR_GRAYTEXT)},
  };
  for (const SCase& each : cases) {
    SCOPED_TRACE(each.what);
    surface.Fill(kRed);
    // Made afresh for each case, as the call takes a pointer through which it could change the
    // rectangle.
    RECT rect{0, 0, 20, 14};
    ASSERT_TRUE(DrawFrameControl(surface.mDc, &rect, each.type, each.state));
    EXPECT_EQ(GetPixel(surface.mDc, each.probe.x, each.probe.y), each.expected);
  }
  // The arrow points down: wide above, narrow below.
  surface.Fill(kRed);
  RECT button{0, 0, 20, 14};
  DrawFrameControl(surface.mDc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
  const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
  const auto inkIn = [&](int y) {
    int count = 0;
    for (int x = 0; x < 20; ++x) count += GetPixel(surface.mDc, x, y) == ink;
    return count;
  };
  EXPECT_GT(inkIn(6), inkIn(8));
  // Without this check, an arrow that had already ended above row 8 would pass as narrowing.
  EXPECT_GT(inkIn(8), 0);
  RECT other{0, 0, 20, 14};
  EXPECT_FALSE(DrawFrameControl(surface.mDc, &other, 1, 0)) << "captions are not drawn";

  // An edge of two lines, the rectangle moved inside it.
  surface.Fill(kRed);
  RECT edged{2, 2, 12, 10};
  // BF_ADJUST moves each side in by the two lines of the edge, from (2, 2, 12, 10) to (4, 4, 10,
  // 8), and BF_MIDDLE fills what is left with the face colour.
  ASSERT_TRUE(DrawEdge(surface.mDc, &edged, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE));
  const RECT inside{4, 4, 10, 8};
  EXPECT_TRUE(EqualRect(&edged, &inside));
  EXPECT_EQ(GetPixel(surface.mDc, 2, 2), shadow);
  EXPECT_EQ(GetPixel(surface.mDc, 3, 3), GetSysColor(COLOR_3DDKSHADOW));
  // The last pixel inside the original rectangle, on the outer line at the lower right, which is
  // light where the upper left is dark.
  EXPECT_EQ(GetPixel(surface.mDc, 11, 9), GetSysColor(COLOR_3DHILIGHT));
  EXPECT_EQ(GetPixel(surface.mDc, 6, 6), face);
  EXPECT_EQ(GetPixel(surface.mDc, 1, 1), kRed);
}

}  // namespace
