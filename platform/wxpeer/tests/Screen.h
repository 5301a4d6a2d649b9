#pragma once
// The display as a user sees it, read over a connection of its own: the toolkit's screen DC can
// answer what it read before a window drew again.
#include <string>

// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace wxtest {

// The screen under `area`, in layout pixels as the toolkit's windows give it; the picture is in
// the display's own pixels (twice as many each way on a double-size display).
wxImage ScreenImage(const wxRect& area);
COLORREF ScreenPixel(const wxPoint& at);
// Saves the part of the screen as artefacts/<name>.png in the working folder.
bool SaveScreenshot(const wxRect& area, const std::string& name);
// The root window under `area` in the display's own pixels, as a program outside the toolkit
// sees it (no toolkit need be open), and saved the same way.
wxImage RootImage(const wxRect& area);
bool SaveRootScreenshot(const wxRect& area, const std::string& name);
// Where `picture` shows inside `screen` (its top-left corner), its pixels of `transparent` left
// out of the match: they show whatever is beneath; wxDefaultPosition when it shows nowhere.
wxPoint FindPicture(const wxImage& screen, const wxImage& picture, COLORREF transparent);

}  // namespace wxtest
