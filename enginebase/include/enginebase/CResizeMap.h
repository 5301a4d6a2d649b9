#pragma once
// Nearest-neighbour index table: entry i is floor(i x input length / output length) x gap, a byte
// offset into a source. Built once per change of its lengths or gap, so per-frame resizing is lookup only.
#include <memory>

#include "win32/Types.h"

class CResizeMap {
 public:
  CResizeMap() = default;
  CResizeMap(const CResizeMap&) = delete;
  virtual ~CResizeMap();

  // Takes the other map's lengths and gap and builds; keeps this map's table when they already match,
  // so a per-frame copy allocates only the first time.
  CResizeMap& operator=(const CResizeMap& other);

  // Each drops the table when the value changes; its block is kept for the rebuild, so a map whose
  // input length changes every frame (a moving camera) allocates nothing.
  void SetInputLength(USHORT length);
  void SetOutputLength(USHORT length);
  void SetGap(SHORT gap);

  // Builds the table unless one exists.
  void Initialize();
  // Sets the lengths and gap, then builds: the one call a scaler makes per map and setup.
  void Initialize(USHORT inputLength, USHORT outputLength, SHORT gap);
  void Reset();

  // No bounds check: the caller keeps i below the output length.
  LONG Map(USHORT i) const { return mTable[i]; }
  // The entries, for loops that keep the table in a register; valid until the next change or Reset.
  const LONG* GetTable() const { return mBuilt ? mTable.get() : nullptr; }

 private:
  USHORT mInputLength = 0;
  USHORT mOutputLength = 0;
  SHORT mGap = 0;
  std::unique_ptr<LONG[]> mTable;
  USHORT mCapacity = 0;
  bool mBuilt = false;
};
