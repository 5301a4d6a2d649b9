#pragma once
// The scroll bar control (class "ScrollBar"): a range, a page and a position, with arrows at the
// ends and a thumb between them. The bar does not move on its own: a click on an arrow or the
// track, or a drag of the thumb, sends WM_VSCROLL (SBS_VERT) or WM_HSCROLL to the parent with an
// SB_ code and the bar as lParam, and the parent sets the position it decides on; SB_ENDSCROLL
// follows each action. Only bar controls (SB_CTL) exist: the core draws no scroll bars of its
// own in windows with WS_VSCROLL or WS_HSCROLL.
#include "win32/CommonControls.h"

constexpr LPCSTR WC_SCROLLBAR = "ScrollBar";

constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;

constexpr WORD SB_LINEUP = 0;
constexpr WORD SB_LINELEFT = 0;
constexpr WORD SB_LINEDOWN = 1;
constexpr WORD SB_LINERIGHT = 1;
constexpr WORD SB_PAGEUP = 2;
constexpr WORD SB_PAGELEFT = 2;
constexpr WORD SB_PAGEDOWN = 3;
constexpr WORD SB_PAGERIGHT = 3;
constexpr WORD SB_THUMBPOSITION = 4;
constexpr WORD SB_THUMBTRACK = 5;
constexpr WORD SB_TOP = 6;
constexpr WORD SB_BOTTOM = 7;
constexpr WORD SB_ENDSCROLL = 8;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
// Read: where a dragged thumb is. Set (by a backend whose native bar is dragged): the same.
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// The position runs from nMin to nMax - nPage + 1 (to nMax with no page).
struct SCROLLINFO {
  UINT cbSize;
  UINT fMask;
  int nMin;
  int nMax;
  UINT nPage;
  int nPos;
  int nTrackPos;
};

// wParam the position, lParam redraw; the previous position.
constexpr UINT SBM_SETPOS = 0x00E0;
constexpr UINT SBM_GETPOS = 0x00E1;
// wParam the minimum, lParam the maximum.
constexpr UINT SBM_SETRANGE = 0x00E2;
// wParam and lParam point to the minimum and the maximum.
constexpr UINT SBM_GETRANGE = 0x00E3;
// wParam redraw, lParam a SCROLLINFO; the new position.
constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// On a bar control (SB_CTL); 0 or FALSE for other bars.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw);
BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info);
int SetScrollPos(HWND window, int bar, int position, BOOL redraw);
int GetScrollPos(HWND window, int bar);
BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw);
BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum);
