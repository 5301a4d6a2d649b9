#pragma once
// The colours a control's parent gives it through WM_CTLCOLOR*, put on the control's widget: the
// text colour the parent selects into the device context and the colour of the brush it
// answers with. A parent that does not answer leaves the desktop's colours.
// The Win32 layer comes before the toolkit, whose C headers define TRUE and FALSE as macros.
#include "win32/Windows.h"

#include <wx/window.h>

namespace nativecolour {

// The WM_CTLCOLOR* message a control of this class and style sends; 0 for none.
UINT MessageOf(HWND control);
// Asks the parent with `message` and sets or clears the widget's own colours.
void Apply(wxWindow* widget, HWND control, UINT message);

}  // namespace nativecolour
