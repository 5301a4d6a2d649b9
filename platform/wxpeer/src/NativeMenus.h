#pragma once
// The core's menus as the toolkit's: a frame's menu bar and popup menus, built from the menu tree
// and built again from it each time one opens, after the owner's WM_INITMENUPOPUP, so what the
// program enables, checks or renames there shows. Moving through a menu sends WM_MENUSELECT;
// a chosen item of the bar is posted to the owner as WM_COMMAND.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace nativemenu {

// Gives the frame the menu bar for `menu` (its popups become the bar's menus; none for null);
// `owner` hears it. A change that comes while a menu of the old bar is open (from its opening,
// its highlight) waits until it closes: the open menu shows the tree as it is, and the toolkit is
// still inside the old bar's events. False while it waits.
bool ReplaceMenuBar(wxFrame* frame, HMENU menu, HWND owner);
// Whether the menu bar of the frame holding `widget` has a menu whose title's mnemonic is
// `letter` (the toolkit opens it for Alt and the letter).
bool BarHasMnemonic(wxWindow* widget, wxChar letter);
// Shows `menu` over `widget` at a point of the widget's client area and waits until it closes;
// the chosen command, 0 when the menu was dismissed.
UINT Popup(wxWindow* widget, HMENU menu, HWND owner, const wxPoint& at, bool notify);

}  // namespace nativemenu
