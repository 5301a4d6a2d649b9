#pragma once
// The static control (class "Static"): a text, a bitmap, an icon or a frame. Texts keep their
// alignment style; pictures are set with STM_SETIMAGE / STM_SETICON.
#include "win32/CommonControls.h"

constexpr LPCSTR WC_STATIC = "Static";

constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_OWNERDRAW = 0x0D;
constexpr DWORD SS_BITMAP = 0x0E;
constexpr DWORD SS_ETCHEDFRAME = 0x12;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_NOTIFY = 0x100;
constexpr DWORD SS_CENTERIMAGE = 0x200;
constexpr DWORD SS_SUNKEN = 0x1000;

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;

constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
// wParam IMAGE_BITMAP or IMAGE_ICON, lParam the handle; returns the previous one of that kind.
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;

// With SS_NOTIFY, a click.
constexpr WORD STN_CLICKED = 0;
constexpr WORD STN_DBLCLK = 1;
