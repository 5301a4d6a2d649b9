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

}  // namespace uitest
