#pragma once
// The few calls of GTK, beneath wxWidgets, that the toolkit does not wrap.
class wxChoice;
class wxMenu;
class wxWindow;
class wxSize;

namespace toolkit {

// A drop-down list keeps its button enabled while it has no items, as a Windows combo box stays
// enabled and focusable (GTK would grey it out and refuse it the keyboard focus).
void KeepEnabledWhileEmpty(wxChoice* choice);
// From now on the toolkit's own dialogs (message boxes, file and folder choosers, the questions
// they ask) are raised and take the keyboard as they appear on the screen, as a new Windows dialog
// does; with no window manager nothing else would give it to them. Once per process.
void DialogsTakeTheKeyboard();
// The least size GTK draws the widget at when it is given `width` (or its least width, if more):
// given less, it draws it clipped or spilling over and complains about negative sizes. A label
// that wraps needs fewer lines the wider it is.
wxSize LeastSize(wxWindow* widget, int width);
// Forgets the size the toolkit asked of GTK for the widget when it was last sized, if it is larger
// than `size`: the toolkit asks for the whole size it gives a widget, which GTK then takes as the
// least, so that a widget could grow but never shrink again (a label wrap on more lines, a slider
// give back the room it had taken).
void ForgetLargerRequest(wxWindow* widget, const wxSize& size);
// A menu that opens on a key press starts at its first item that can be chosen, as the desktop's
// menus do, unless one is highlighted already: GTK opens the bar's first menu on F10 with none,
// so that Down only reached the first item and Enter did nothing.
void HighlightFirstItemOnKey(wxMenu* menu);

}  // namespace toolkit
