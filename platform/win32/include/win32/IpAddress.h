#pragma once
// The IP address control (class "SysIPAddress32"): four fields of 0 to 255, each possibly
// blank. Its window text is the dotted address ("" when all fields are blank). Digits typed go
// into the current field, '.' or a full field moves to the next; a change sends EN_CHANGE and
// IPN_FIELDCHANGED.
#include "win32/CommonControls.h"

constexpr LPCSTR WC_IPADDRESS = "SysIPAddress32";

constexpr DWORD MAKEIPADDRESS(int b1, int b2, int b3, int b4) {
  return (static_cast<DWORD>(b1 & 0xFF) << 24) | (static_cast<DWORD>(b2 & 0xFF) << 16) |
         (static_cast<DWORD>(b3 & 0xFF) << 8) | static_cast<DWORD>(b4 & 0xFF);
}
constexpr int FIRST_IPADDRESS(DWORD x) { return static_cast<int>((x >> 24) & 0xFF); }
constexpr int SECOND_IPADDRESS(DWORD x) { return static_cast<int>((x >> 16) & 0xFF); }
constexpr int THIRD_IPADDRESS(DWORD x) { return static_cast<int>((x >> 8) & 0xFF); }
constexpr int FOURTH_IPADDRESS(DWORD x) { return static_cast<int>(x & 0xFF); }

constexpr UINT IPM_CLEARADDRESS = WM_USER + 100;
// lParam the address (MAKEIPADDRESS).
constexpr UINT IPM_SETADDRESS = WM_USER + 101;
// lParam a DWORD*; returns the number of fields that are not blank.
constexpr UINT IPM_GETADDRESS = WM_USER + 102;
// wParam the field, lParam the range (low byte minimum, high byte maximum).
constexpr UINT IPM_SETRANGE = WM_USER + 103;
constexpr UINT IPM_SETFOCUS = WM_USER + 104;
constexpr UINT IPM_ISBLANK = WM_USER + 105;

struct NMIPADDRESS {
  NMHDR hdr;
  int iField;
  int iValue;
};
constexpr UINT IPN_FIELDCHANGED = static_cast<UINT>(-860);
