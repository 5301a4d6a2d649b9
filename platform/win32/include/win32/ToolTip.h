#pragma once
// The tooltip control (class "tooltips_class32"): tools (a window, or a rectangle of one) with
// their texts. Mouse messages relayed with TTM_RELAYEVENT pick the tool under the pointer; after
// the initial delay the tooltip window shows that tool's text, and a click or leaving the tool
// hides it. A tool added with LPSTR_TEXTCALLBACK has its text asked of its window (TTN_GETDISPINFO,
// the tool's id as idFrom) whenever it is shown or read. Tools must be fed by relaying; TTF_SUBCLASS is not acted on. A backend that shows
// tips itself hears of every change of the tools and of the activation (ToolTipsChanged).
#include "win32/CommonControls.h"

constexpr LPCSTR TOOLTIPS_CLASS = "tooltips_class32";

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_CENTERTIP = 0x0002;
constexpr UINT TTF_SUBCLASS = 0x0010;

struct TOOLINFO {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;      // the window the tool belongs to
  UINT_PTR uId;   // the tool's window with TTF_IDISHWND, else an id of the caller's
  RECT rect;      // the tool's area in hwnd's client coordinates, without TTF_IDISHWND
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
};

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
// wParam TTDT_*, lParam the delay in milliseconds (-1: the default).
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECT = WM_USER + 6;
// lParam a MSG seen by the program's loop.
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLINFO = WM_USER + 8;
constexpr UINT TTM_SETTOOLINFO = WM_USER + 9;
constexpr UINT TTM_GETTEXT = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
// wParam the tool's index, lParam a TOOLINFO to fill; FALSE past the last tool.
constexpr UINT TTM_ENUMTOOLS = WM_USER + 14;
constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_GETTIPBKCOLOR = WM_USER + 22;
constexpr UINT TTM_GETTIPTEXTCOLOR = WM_USER + 23;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
constexpr UINT TTM_POP = WM_USER + 28;
// The tool whose tip shows (into lParam, a TOOLINFO); FALSE when none.
constexpr UINT TTM_GETCURRENTTOOL = WM_USER + 15;

constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

// Sent as WM_NOTIFY to the owner of a tool whose text is asked for (a toolbar's tips ask the
// toolbar's parent, with the button's command as idFrom). The owner points lpszText at the text
// or copies it into szText.
constexpr UINT TTN_FIRST = static_cast<UINT>(-520);
constexpr UINT TTN_GETDISPINFO = TTN_FIRST;
constexpr UINT TTN_NEEDTEXT = TTN_GETDISPINFO;
struct NMTTDISPINFO {
  NMHDR hdr;
  LPSTR lpszText;
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
