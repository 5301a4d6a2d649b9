/*
 * Copies and frees strings on the C heap and resets variants; VariantClear must free a string
 * before VariantInit wipes the only pointer to it.
 */
#include "com/Variant.h"

#include <cstdlib>
#include <cstring>

#include "win32/CodePage.h"

BSTR SysAllocString(LPCOLESTR text) {
  if (!text) return nullptr;
  // Room for the terminator is included: "ab" needs 3 units of 2 bytes, 6 in all.
  const std::size_t bytes = (WideLength(text) + 1) * sizeof(OLECHAR);
  BSTR copy = static_cast<BSTR>(std::malloc(bytes));
  if (copy) std::memcpy(copy, text, bytes);
  return copy;
}

void SysFreeString(BSTR text) { std::free(text); }

void VariantInit(VARIANT* variant) {
  std::memset(variant, 0, sizeof *variant);
  variant->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* variant) {
  if (!variant) return E_INVALIDARG;
  switch (variant->vt) {
    case VT_BSTR:
      SysFreeString(variant->bstrVal);
      break;
    case VT_EMPTY:
    case VT_I4:
      break;
    default:
      return DISP_E_BADVARTYPE;
  }
  VariantInit(variant);
  return S_OK;
}
