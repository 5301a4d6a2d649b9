#pragma once
// A push button with a tooltip of its own.
#include "mfc/CButton.h"
#include "uikit/TTooltipWindow.h"

class CTooltipButton : public TTooltipWindow<CButton> {};
