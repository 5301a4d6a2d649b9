#pragma once
// Native widgets for the core's bars: the toolbar as a wxToolBar and the status bar as a
// wxStatusBar. The core keeps the buttons, parts and texts; these copy them onto the widget and
// turn a tool's click into the click the core toolbar hears from the mouse.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <wx/window.h>

namespace nativebar {

wxWindow* MakeToolBar(wxWindow* parent, HWND control, const wxPoint& at, const wxSize& size);
// Builds the tools again when the buttons changed, else copies their states; a tool's text for
// its tip comes from the toolbar's parent (TTN_GETDISPINFO) when the toolbar has tips.
void SyncToolBar(wxWindow* widget, HWND control);
// A click on a tool clicks the core's button.
void BindToolBar(wxWindow* widget, HWND control);

wxWindow* MakeStatusBar(wxWindow* parent, HWND control, const wxPoint& at, const wxSize& size);
// The parts' widths and texts, or the one simple text.
void SyncStatusBar(wxWindow* widget, HWND control);

}  // namespace nativebar
