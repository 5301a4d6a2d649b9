#pragma once
// Globally unique identifiers.
#include "win32/Types.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
