#pragma once
// Windows of the desktop's own (its file and folder choosers) as the X server has them: the
// toolkit keeps no geometry of its own for them.
#include <string>

// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <wx/gdicmn.h>

class wxDialog;
class wxWindow;

namespace uitest {

// The screen rectangle of the shown top-level window titled `title`; empty when there is none.
wxRect DesktopWindowRect(const std::string& title);
// The screen rectangle of the filter list in the desktop's file chooser (the one drop-down list
// of its own it shows); empty when it shows none.
wxRect ChooserFilterListRect(wxDialog& chooser);
// The screen rectangle of a row of the list a native combo box has dropped; empty while it shows
// none, or has no such row.
wxRect DroppedRowRect(wxWindow& combo, int row);

// Waits for the X server's word that a top-level window titled `title` is shown (of any program,
// on the display of DISPLAY), at most `seconds`; false when none came.
bool WaitForDesktopWindow(const std::string& title, int seconds);

// Ends a dialog of the desktop's own (a chooser, a message box) as its Cancel would: it gives
// Cancel to whoever asked.
void CancelDesktopDialog(wxDialog& dialog);

// Asks the shown top-level window titled `title` to close, as a window manager's close box does
// (WM_DELETE_WINDOW); false when there is none.
bool CloseDesktopWindow(const std::string& title);

}  // namespace uitest
