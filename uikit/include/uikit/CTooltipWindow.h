#pragma once
// A plain child window with a tooltip of its own.
#include "mfc/CWnd.h"
#include "uikit/TTooltipWindow.h"

class CTooltipWindow : public TTooltipWindow<CWnd> {};
