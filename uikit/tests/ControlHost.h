#pragma once
// For the tests of the toolkit's controls: a parent window of the class library that records
// the commands its controls send (with a snapshot the test takes as each arrives), a control's
// picture as its last paint left it, and pictures of one colour for resources.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mfc/CWnd.h"
#include "win32/Resource.h"
#include "win32/Windows.h"

namespace uitest {

struct SCommand {
  UINT id;
  int code;
  int snapshot;  // what the host's `snapshot` answered as the command arrived
};

class CHost : public CWnd {
 public:
  bool Create(int width = 300, int height = 200) {
    return CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr) != FALSE;
  }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    if (!info && code != CN_UPDATE_COMMAND_UI) commands.push_back({id, code, snapshot ? snapshot() : 0});
    return CWnd::OnCmdMsg(id, code, extra, info);
  }
  // The commands of a control with that id and code.
  int Count(UINT id, int code) const {
    int count = 0;
    for (const SCommand& command : commands) count += command.id == id && command.code == code;
    return count;
  }

  std::vector<SCommand> commands;
  std::function<int()> snapshot;
};

// Paints the window now and reads a pixel of its picture.
inline COLORREF PaintedPixel(HWND window, int x, int y) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return colour;
}

// Pixels of one colour, at 24 bits or, with a grey level, at 8.
inline SPixels Solid(int width, int height, COLORREF colour) {
  const int stride = (width * 3 + 1) & ~1;
  SPixels pixels{width, height, 24, std::vector<BYTE>(static_cast<std::size_t>(stride * height))};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = &pixels.bits[static_cast<std::size_t>(y * stride + x * 3)];
      pixel[0] = GetBValue(colour);
      pixel[1] = GetGValue(colour);
      pixel[2] = GetRValue(colour);
    }
  return pixels;
}

// An opaque icon of one colour with a square of another in its middle.
inline SIconResource Icon(int side, COLORREF colour, COLORREF middle) {
  SIconResource icon{Solid(side, side, colour), {side, side, 1, std::vector<BYTE>(static_cast<std::size_t>(((side + 15) / 16) * 2 * side), 0)}, {}, {}};
  const int stride = (side * 3 + 1) & ~1;
  for (int y = side / 4; y < 3 * side / 4; ++y)
    for (int x = side / 4; x < 3 * side / 4; ++x) {
      BYTE* pixel = &icon.colour.bits[static_cast<std::size_t>(y * stride + x * 3)];
      pixel[0] = GetBValue(middle);
      pixel[1] = GetGValue(middle);
      pixel[2] = GetRValue(middle);
    }
  return icon;
}

}  // namespace uitest
