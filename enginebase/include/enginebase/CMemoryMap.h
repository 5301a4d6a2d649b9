#pragma once
// A resize map anchored at a source address; its user sets the start before each use.
#include "enginebase/CResizeMap.h"

class CMemoryMap : public CResizeMap {
 public:
  void SetStart(unsigned char* start) { mStart = start; }
  unsigned char* GetStart() const { return mStart; }
  unsigned char* GetDataPtr(USHORT i) const { return mStart + Map(i); }
  unsigned char GetData(USHORT i) const { return mStart[Map(i)]; }

 private:
  unsigned char* mStart = nullptr;
};
