#pragma once
// A rich edit's formats on its text widget: each run of one character format becomes a style of
// the widget's text, each line's alignment a paragraph style, and the control's background the
// widget's.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <wx/textctrl.h>

namespace nativerich {

// After the widget's text is the control's.
void ApplyFormats(wxTextCtrl* edit, HWND control);

}  // namespace nativerich
