#pragma once
// The page list a filter hands out through ISpecifyPropertyPages.
#include <initializer_list>

#include "dshow/PropertyPages.h"

class UPageList {
 public:
  UPageList() = delete;

  // The ids in a CoTaskMemAlloc block the caller frees; E_POINTER for no list, E_OUTOFMEMORY
  // (an empty list) when the block cannot be had.
  static HRESULT Fill(CAUUID* pages, std::initializer_list<CLSID> ids);
};
