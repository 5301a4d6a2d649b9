#pragma once
// The status bar (class "msctls_statusbar32"): parts with texts along the bottom of its
// parent. It places itself there on creation and on every WM_SIZE the parent passes on to it.
// Headless it is 20 pixels high; shown, as high as the backend's bar needs (BestHeight). The window text is part 0's.
#include "win32/CommonControls.h"

constexpr LPCSTR STATUSCLASSNAME = "msctls_statusbar32";

constexpr DWORD SBARS_SIZEGRIP = 0x0100;

constexpr UINT SBT_NOBORDERS = 0x0100;
constexpr UINT SBT_POPOUT = 0x0200;
constexpr UINT SBT_OWNERDRAW = 0x1000;
constexpr int SB_SIMPLEID = 0xFF;

// wParam the part (SB_SIMPLEID for the simple text) with SBT_ flags; lParam the text.
constexpr UINT SB_SETTEXT = WM_USER + 1;
// Returns the length in the low and the SBT_ flags in the high word.
constexpr UINT SB_GETTEXT = WM_USER + 2;
constexpr UINT SB_GETTEXTLENGTH = WM_USER + 3;
// wParam the count, lParam the right edges (-1: to the bar's end).
constexpr UINT SB_SETPARTS = WM_USER + 4;
constexpr UINT SB_GETPARTS = WM_USER + 6;
constexpr UINT SB_SETMINHEIGHT = WM_USER + 8;
// wParam TRUE shows the one simple text instead of the parts.
constexpr UINT SB_SIMPLE = WM_USER + 9;
constexpr UINT SB_GETRECT = WM_USER + 10;
constexpr UINT SB_ISSIMPLE = WM_USER + 14;
