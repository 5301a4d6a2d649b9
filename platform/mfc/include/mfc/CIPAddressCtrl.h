#pragma once
// An IP address field ("SysIPAddress32"): four numbers of 0 to 255.
#include "mfc/CWnd.h"
#include "win32/IpAddress.h"

class CIPAddressCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(WC_IPADDRESS, nullptr, style, rect, parent, id);
  }
  // The address in host order (the first field in the high byte); the number of fields not
  // blank.
  int GetAddress(DWORD& address) const {
    return static_cast<int>(::SendMessage(m_hWnd, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
  }
  int GetAddress(BYTE& b1, BYTE& b2, BYTE& b3, BYTE& b4) const;
  void SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(address)); }
  void SetAddress(BYTE b1, BYTE b2, BYTE b3, BYTE b4) { SetAddress(MAKEIPADDRESS(b1, b2, b3, b4)); }
  void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
  BOOL IsBlank() const { return static_cast<BOOL>(::SendMessage(m_hWnd, IPM_ISBLANK, 0, 0)); }
  void SetFieldFocus(WORD field) { SendMessage(IPM_SETFOCUS, field); }
  // Limits field `field` (0 to 3) to lower..upper.
  void SetFieldRange(int field, BYTE lower, BYTE upper) {
    SendMessage(IPM_SETRANGE, static_cast<WPARAM>(field), static_cast<LPARAM>(lower | (upper << 8)));
  }
};
