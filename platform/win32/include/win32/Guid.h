#pragma once
// Globally unique identifiers. Equality and an ordering (for sorted containers) compare the fields.
#include <compare>

#include "win32/Types.h"

struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];

  friend constexpr auto operator<=>(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16, "the Windows layout");
