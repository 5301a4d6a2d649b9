/*
 * Splits the packed address into bytes, highest first: 0x01020304 gives 1, 2, 3, 4.
 */
#include "mfc/CIPAddressCtrl.h"

int CIPAddressCtrl::GetAddress(BYTE& b1, BYTE& b2, BYTE& b3, BYTE& b4) const {
  DWORD address = 0;
  const int fields = GetAddress(address);
  b1 = static_cast<BYTE>(address >> 24);
  b2 = static_cast<BYTE>(address >> 16);
  b3 = static_cast<BYTE>(address >> 8);
  b4 = static_cast<BYTE>(address);
  return fields;
}
