#include "Screen.h"

#include <algorithm>
#include <filesystem>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wxtest {

wxImage ScreenImage(const wxRect& layout) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return wxImage(layout.width, layout.height);
  const int scale = std::max(1, DisplayWidth(display, DefaultScreen(display)) / wxGetDisplaySize().x);
  const wxRect area(layout.x * scale, layout.y * scale, layout.width * scale, layout.height * scale);
  wxImage image(area.width, area.height);
  if (XImage* pixels = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                                 static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap)) {
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x) {
        const unsigned long pixel = XGetPixel(pixels, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    XDestroyImage(pixels);
  }
  XCloseDisplay(display);
  return image;
}

COLORREF ScreenPixel(const wxPoint& at) {
  const wxImage pixel = ScreenImage(wxRect(at, wxSize(1, 1)));
  return RGB(pixel.GetRed(0, 0), pixel.GetGreen(0, 0), pixel.GetBlue(0, 0));
}

bool SaveScreenshot(const wxRect& area, const std::string& name) {
  if (area.IsEmpty()) return false;  // a window without geometry: nothing of it is on the screen
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  std::filesystem::create_directories("artefacts");
  return ScreenImage(area).SaveFile("artefacts/" + name + ".png", wxBITMAP_TYPE_PNG);
}

}  // namespace wxtest
