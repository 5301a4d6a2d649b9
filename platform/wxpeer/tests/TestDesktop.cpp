#include "WxTest.h"

#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

// After the toolkit's headers: Xlib's macros would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wxtest {

void WriteWhole(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::path written = file;
  written += "." + std::to_string(getpid());
  std::ofstream(written) << text;
  std::filesystem::rename(written, file);
}

void PinDesktop(const std::string& name, const std::string& settings) {
  const std::filesystem::path folder = std::filesystem::current_path() / name;
  WriteWhole(folder / "gtk-3.0" / "settings.ini", "[Settings]\n" + settings);
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

// The toolkit's own screen DC kept handing back the first picture it had read in a process, so
// the pixels come straight from the display server.
wxImage ScreenImage(const wxRect& area) {
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), &XCloseDisplay);
  if (!display || area.IsEmpty()) return wxImage();
  const int scale = std::max(1, DisplayWidth(display.get(), DefaultScreen(display.get())) / wxGetDisplaySize().x);
  const wxRect pixels(area.x * scale, area.y * scale, area.width * scale, area.height * scale);
  XImage* shot = XGetImage(display.get(), DefaultRootWindow(display.get()), pixels.x, pixels.y,
                           static_cast<unsigned>(pixels.width), static_cast<unsigned>(pixels.height), AllPlanes,
                           ZPixmap);
  if (!shot) return wxImage();
  wxImage picture(pixels.width, pixels.height);
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      picture.SetRGB(x, y, (pixel & shot->red_mask) >> 16, (pixel & shot->green_mask) >> 8, pixel & shot->blue_mask);
    }
  XDestroyImage(shot);
  return picture;
}

bool SaveScreenshot(const wxRect& area, const std::string& name) {
  const wxImage picture = ScreenImage(area);
  if (!picture.IsOk()) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  std::filesystem::create_directories("artefacts");
  return picture.SaveFile("artefacts/" + name + ".png", wxBITMAP_TYPE_PNG);
}

}  // namespace wxtest
