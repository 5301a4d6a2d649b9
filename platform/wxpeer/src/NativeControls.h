#pragma once
// Native widgets for the core's control classes: which class and style become which widget, the
// core's state copied onto the widget, and the user's actions sent back to the core as the
// messages a click or a keystroke would send.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <string>

#include <wx/bitmap.h>
#include <wx/window.h>

namespace nativepeer {

// A native widget for the control, or null for classes and styles that stay drawn by the
// program (owner-drawn controls, classes the program registers).
wxWindow* Create(wxWindow* parent, HWND control, const wxRect& rect);
// Where the widget goes for the control's rectangle: there, at least as large as the toolkit
// draws it (a button, a check box or an edit narrower or lower than its face would be drawn
// spilling over, with the toolkit's complaints of negative sizes); an empty one stays empty.
wxRect Whole(wxWindow* widget, const wxRect& rect);
// Copies the control's state (text, check, items, selection, position, range) onto the widget.
void Sync(wxWindow* widget, HWND control);
// Gives the widget the keyboard for the program: what the toolkit chooses as it takes it (a
// list's first row) is no choice of the user's, and the widget shows the core's state again.
void Focus(wxWindow* widget, HWND control);
// The height the widget of this control needs to show itself whole: the control's own `widget`
// when it has one, else a widget made for the purpose inside `scratch` (a hidden window); 0 for
// drawn controls and for those that show what fits; for a tab control, its row of tabs.
int BestHeight(HWND control, wxWindow* widget, wxWindow* scratch);
// The height of the toolkit's own one-line controls (a push button, an edit, a drop-down list),
// measured on widgets made for the purpose inside `scratch`: the tallest.
int LineHeight(wxWindow* scratch);
// Asks the parent for the control's WM_CTLCOLOR* colours and puts them on the widget (Sync does
// too); the parent answers from the state it has, so a shown dialog asks again.
void SyncColours(wxWindow* widget, HWND control);
// The character position in `text` (UTF-8) of a byte offset.
long CharacterOffset(const std::string& text, LRESULT offset);
// A 24- or 32-bit bitmap of the core as the toolkit's, at its scale; null for other depths.
wxBitmap BitmapOf(HBITMAP bitmap);
// An image of an image list, transparent where its mask says; null for an index it has not.
wxBitmap ImageOf(HIMAGELIST images, int index);
// Whether the control's widget lies in a panel of its own, filling the control's client area:
// a control whose children lie over its widget (a tab control's pages), under the children, or
// a static with a border (Framed), which the panel draws round the toolkit's label.
bool HostsChildren(HWND control);
bool Framed(HWND control);

}  // namespace nativepeer
