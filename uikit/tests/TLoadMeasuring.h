#pragma once
// A storage that remembers the largest block a load asked for, to show that a crafted length never
// sizes a buffer beyond what the source holds.
#include <algorithm>

#include "enginebase/CPersistStorage.h"

template <class TStorage>
class TLoadMeasuring : public TStorage {
 public:
  using TStorage::TStorage;
  using TStorage::Load;
  void Load(unsigned char* data, ULONG count) override {
    largest = std::max(largest, count);
    TStorage::Load(data, count);
  }
  ULONG largest = 0;
};
