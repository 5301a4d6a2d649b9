/*
 * Copies the ids into a block of their own, raising the count from 0 only after the allocation and
 * copy have succeeded.
 */
#include "filterbase/UPageList.h"

#include <algorithm>

#include "com/Runtime.h"

HRESULT UPageList::Fill(CAUUID* pages, std::initializer_list<CLSID> ids) {
  if (!pages) return E_POINTER;
  pages->cElems = 0;
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(ids.size() * sizeof(GUID)));
  if (!pages->pElems) return E_OUTOFMEMORY;
  std::copy(ids.begin(), ids.end(), pages->pElems);
  pages->cElems = static_cast<ULONG>(ids.size());
  return S_OK;
}
