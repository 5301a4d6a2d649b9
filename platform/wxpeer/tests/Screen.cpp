/*
 * Reads pixels straight from the X root window, so tests see what is really displayed, and saves
 * them or searches them for a picture. ScreenImage turns toolkit coordinates into physical pixels
 * and hands them to RootImage, which does the reading over a display connection of its own.
 * Without a connection, the caller gets a blank image of the requested size rather than an error.
 */
#include "Screen.h"

#include <algorithm>
#include <filesystem>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wxtest {

namespace {

bool SavePicture(const wxImage& picture, const std::string& name) {
  // Registered once, on first use; wxImage then owns the handler.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  std::filesystem::create_directories("artefacts");
  return picture.SaveFile("artefacts/" + name + ".png", wxBITMAP_TYPE_PNG);
}

// Pixels of the transparent colour match anything. The caller keeps the picture within the screen
// image at this offset, as no bounds are checked here.
bool Matches(const wxImage& screen, const wxImage& picture, COLORREF transparent, int left, int top) {
  for (int y = 0; y < picture.GetHeight(); ++y)
    for (int x = 0; x < picture.GetWidth(); ++x) {
      const COLORREF wanted = RGB(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
      if (wanted == transparent) continue;
      const COLORREF shown =
          RGB(screen.GetRed(left + x, top + y), screen.GetGreen(left + x, top + y), screen.GetBlue(left + x, top + y));
      if (shown != wanted) return false;
    }
  return true;
}

}  // namespace

wxImage RootImage(const wxRect& area) {
  wxImage image(area.width, area.height);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return image;
  if (XImage* pixels = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                                 static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap)) {
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x) {
        const unsigned long pixel = XGetPixel(pixels, x, y);
        // Takes the pixel as 8 bits each of red, green and blue, red highest: 0xDC0000 gives (220,
        // 0, 0).
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    XDestroyImage(pixels);
  }
  XCloseDisplay(display);
  return image;
}

wxImage ScreenImage(const wxRect& layout) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return wxImage(layout.width, layout.height);
  // Whole-number ratio of physical to toolkit width: 3840 over 1920 gives 2, so a 10 x 10 area is
  // read as 20 x 20. It is kept at 1 or more, since 0 would empty the area.
  const int scale = std::max(1, DisplayWidth(display, DefaultScreen(display)) / wxGetDisplaySize().x);
  XCloseDisplay(display);
  return RootImage(wxRect(layout.x * scale, layout.y * scale, layout.width * scale, layout.height * scale));
}

COLORREF ScreenPixel(const wxPoint& at) {
  // At scale 2 this reads four physical pixels, of which the top left one is used.
  const wxImage pixel = ScreenImage(wxRect(at, wxSize(1, 1)));
  return RGB(pixel.GetRed(0, 0), pixel.GetGreen(0, 0), pixel.GetBlue(0, 0));
}

bool SaveScreenshot(const wxRect& area, const std::string& name) {
  if (area.IsEmpty()) return false;  // a window without geometry: nothing of it is on the screen
  return SavePicture(ScreenImage(area), name);
}

// Takes the area in physical pixels, unlike SaveScreenshot, which scales it.
bool SaveRootScreenshot(const wxRect& area, const std::string& name) {
  return !area.IsEmpty() && SavePicture(RootImage(area), name);
}

// Returns the topmost match, and the leftmost within that row, or wxDefaultPosition if there is
// none. A picture larger than the screen image is never compared.
wxPoint FindPicture(const wxImage& screen, const wxImage& picture, COLORREF transparent) {
  for (int top = 0; top + picture.GetHeight() <= screen.GetHeight(); ++top)
    for (int left = 0; left + picture.GetWidth() <= screen.GetWidth(); ++left)
      if (Matches(screen, picture, transparent, left, top)) return {left, top};
  return wxDefaultPosition;
}

}  // namespace wxtest
