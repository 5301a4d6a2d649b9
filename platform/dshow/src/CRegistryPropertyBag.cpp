/*
 * Reads one registry value at a time into a VARIANT. Each Read opens the key by its path and
 * closes it on return, so it sees the current record and holds no handle between calls. The stored
 * type decides the variant type, and there is no conversion between the two.
 */
#include "CRegistryPropertyBag.h"

#include <cstring>

#include "CRegistryKey.h"
#include "win32/CodePage.h"

namespace {

VARTYPE VariantTypeOf(DWORD registryType) {
  if (registryType == REG_SZ) return VT_BSTR;
  if (registryType == REG_DWORD) return VT_I4;
  return VT_EMPTY;
}

}  // namespace

HRESULT CRegistryPropertyBag::QueryInterface(REFIID iid, void** object) {
  return Answer(iid == IID_IUnknown || iid == IID_IPropertyBag ? this : nullptr, object);
}

HRESULT CRegistryPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
  if (!name || !value) return E_POINTER;
  const CRegistryKey key = CRegistryKey::Open(mKeyPath);
  if (!key) return HRESULT_FROM_WIN32(key.Error());
  const std::optional<SRegistryValue> stored = key.Query(WideToUtf8(name).c_str());
  if (!stored) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  const VARTYPE type = VariantTypeOf(stored->type);
  // The caller's vt is an input: VT_EMPTY accepts either type, anything else must match exactly,
  // so asking for VT_I4 does not parse a string.
  if (type == VT_EMPTY || (value->vt != VT_EMPTY && value->vt != type)) return E_FAIL;
  if (type == VT_I4) {
    // Checked first, because the copy below reads a full LONG from the stored bytes.
    if (stored->bytes.size() != sizeof(LONG)) return E_FAIL;
    value->vt = VT_I4;
    std::memcpy(&value->lVal, stored->bytes.data(), sizeof(LONG));
    return S_OK;
  }
  const BSTR text = SysAllocString(Utf8ToWide(stored->bytes.c_str()).c_str());
  // The variant is still untouched here; after success the caller owns the string.
  if (!text) return E_OUTOFMEMORY;
  value->vt = VT_BSTR;
  value->bstrVal = text;
  return S_OK;
}
