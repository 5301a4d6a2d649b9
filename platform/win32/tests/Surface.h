/*
 * Each surface pairs a DIB section with a memory DC, so a test can draw through the DC and then
 * read pixels back with Picture or straight from mBits. The constructor selects the bitmap and the
 * destructor undoes this in reverse order.
 */
#pragma once
// Memory drawing surfaces for the tests of the drawing calls.
#include <cstring>
#include <string>
#include <vector>

#include "win32/Gdi.h"

namespace gditest {

// A DIB section selected into its own memory DC.
class CSurface {
 public:
  CSurface(int width, int height, WORD depth, DWORD compression = BI_RGB, bool topDown = false) {
    // CreateDIBSection expects the colour table or masks directly behind the header, so both sit
    // in one struct. 256 entries cover the largest palette, at 8 bits.
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colours[256];
    } info{};
    // A negative height makes the first row in memory the top one; a positive height stores the
    // bottom row first.
    info.header = {sizeof(BITMAPINFOHEADER), width, topDown ? -height : height, 1, depth,
                   compression, 0, 0, 0, 0, 0};
    if (compression == BI_BITFIELDS) {
      // Five bits of red, six of green and five of blue, for 16-bit pixels. The masks take the
      // place of the colour table.
      const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
      std::memcpy(info.colours, masks, sizeof masks);
    } else if (depth <= 8) {
      // Black, white, red, green, blue, then greys.
      const RGBQUAD first[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {0, 0, 255, 0}, {0, 255, 0, 0},
                               {255, 0, 0, 0}};
      // RGBQUAD stores blue first, so {0, 0, 255} is red. Depth 1 gets just black and white; depth
      // 4 gets the five colours and greys 5 to 15.
      for (int i = 0; i < (1 << depth); ++i)
        info.colours[i] = i < 5 ? first[i] : RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    mDc = CreateCompatibleDC(nullptr);
    mBitmap = CreateDIBSection(mDc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                               &mBits, nullptr, 0);
    mOld = SelectObject(mDc, mBitmap);
  }
  ~CSurface() {
    // A bitmap should not be deleted while it is selected into a DC, so the old one goes back
    // first.
    SelectObject(mDc, mOld);
    DeleteObject(mBitmap);
    DeleteDC(mDc);
  }
  // The rectangle reaches to 32768 both ways and is clipped to the bitmap, so the size need not be
  // stored.
  void Fill(COLORREF colour) { Fill(RECT{0, 0, 1 << 15, 1 << 15}, colour); }
  void Fill(const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(mDc, &rect, brush);
    DeleteObject(brush);
  }
  // The pixels as a picture: '#' where the colour is `ink`, '.' elsewhere.
  std::vector<std::string> Picture(COLORREF ink, int width, int height) const {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) row += GetPixel(mDc, x, y) == ink ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  HDC mDc;
  HBITMAP mBitmap;
  HGDIOBJ mOld;
  void* mBits = nullptr;
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

}  // namespace gditest
