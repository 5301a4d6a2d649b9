#pragma once
// Automation strings and variants, as far as property bags use them: empty, 32-bit integer and
// string values. A BSTR is a NUL-terminated UTF-16 text owned by whoever holds it.
#include "com/HResult.h"

using BSTR = OLECHAR*;

// A new copy of the text; null for a null text or when memory runs out.
BSTR SysAllocString(LPCOLESTR text);
// Null is allowed.
void SysFreeString(BSTR text);

using VARTYPE = USHORT;
constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_BSTR = 8;

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONG lVal;
    BSTR bstrVal;
  };
};

// Makes the variant VT_EMPTY without looking at what it held.
void VariantInit(VARIANT* variant);
// Frees what the variant owns and makes it VT_EMPTY; DISP_E_BADVARTYPE (variant unchanged) for a
// type outside the subset above.
HRESULT VariantClear(VARIANT* variant);
