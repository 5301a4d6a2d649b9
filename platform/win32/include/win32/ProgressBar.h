#pragma once
// The progress bar (class "msctls_progress32"): a position inside a range, kept inside it.
#include "win32/CommonControls.h"

constexpr LPCSTR PROGRESS_CLASS = "msctls_progress32";

constexpr DWORD PBS_SMOOTH = 0x01;
constexpr DWORD PBS_VERTICAL = 0x04;

// lParam: minimum in the low, maximum in the high word; returns the previous range packed.
constexpr UINT PBM_SETRANGE = WM_USER + 1;
// Returns the previous position; the position is clamped to the range.
constexpr UINT PBM_SETPOS = WM_USER + 2;
constexpr UINT PBM_DELTAPOS = WM_USER + 3;
constexpr UINT PBM_SETSTEP = WM_USER + 4;
// Advances by the step; past the maximum it starts again from the minimum.
constexpr UINT PBM_STEPIT = WM_USER + 5;
constexpr UINT PBM_SETRANGE32 = WM_USER + 6;
// wParam TRUE: the minimum, else the maximum; lParam an optional PBRANGE.
constexpr UINT PBM_GETRANGE = WM_USER + 7;
constexpr UINT PBM_GETPOS = WM_USER + 8;
constexpr UINT PBM_SETBARCOLOR = WM_USER + 9;
constexpr UINT PBM_SETBKCOLOR = 0x2001;

struct PBRANGE {
  int iLow;
  int iHigh;
};
