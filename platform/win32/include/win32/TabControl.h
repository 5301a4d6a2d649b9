#pragma once
// The tab control (class "SysTabControl32"): a row of tabs over a display area. A click on
// another tab sends TCN_SELCHANGING (a non-zero answer keeps the current tab), selects it and
// sends TCN_SELCHANGE; TCM_SETCURSEL selects without notifying. Headless, a tab is as wide as
// its text plus 12 pixels and the row is 20 pixels high; shown, the row is as high as the
// backend's tabs (BestHeight), and TCM_ADJUSTRECT gives the display area below them.
#include "win32/CommonControls.h"

constexpr LPCSTR WC_TABCONTROL = "SysTabControl32";

constexpr DWORD TCS_BUTTONS = 0x0100;
constexpr DWORD TCS_FLATBUTTONS = 0x0008;
constexpr DWORD TCS_MULTILINE = 0x0200;
constexpr DWORD TCS_FIXEDWIDTH = 0x0400;

constexpr UINT TCIF_TEXT = 0x0001;
constexpr UINT TCIF_IMAGE = 0x0002;
constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEM {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETIMAGELIST = TCM_FIRST + 2;
constexpr UINT TCM_SETIMAGELIST = TCM_FIRST + 3;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
constexpr UINT TCM_GETITEM = TCM_FIRST + 5;
constexpr UINT TCM_SETITEM = TCM_FIRST + 6;
// wParam the index, lParam a TCITEM; returns the new index or -1.
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 7;
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
// Returns the previous selection, -1 for an index outside the tabs.
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
// lParam a TCHITTESTINFO; returns the tab under the point or -1.
constexpr UINT TCM_HITTEST = TCM_FIRST + 13;
// wParam FALSE: the display area of a window rectangle; TRUE: the window rectangle of a display
// area. lParam the rectangle, changed in place.
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
constexpr UINT TCM_GETCURFOCUS = TCM_FIRST + 47;
constexpr UINT TCM_SETCURFOCUS = TCM_FIRST + 48;

struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};

constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);
