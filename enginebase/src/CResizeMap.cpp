/*
 * Builds a table that maps each output position to the offset of the input sample it shows. A
 * setter marks the table stale only when its value really changes, and Initialize rebuilds only a
 * stale table.
 */
#include "enginebase/CResizeMap.h"

CResizeMap::~CResizeMap() = default;

CResizeMap& CResizeMap::operator=(const CResizeMap& other) {
  Initialize(other.mInputLength, other.mOutputLength, other.mGap);
  return *this;
}

void CResizeMap::SetInputLength(USHORT length) {
  if (length == mInputLength) return;
  mInputLength = length;
  Reset();
}

void CResizeMap::SetOutputLength(USHORT length) {
  if (length == mOutputLength) return;
  mOutputLength = length;
  Reset();
}

void CResizeMap::SetGap(SHORT gap) {
  if (gap == mGap) return;
  mGap = gap;
  Reset();
}

void CResizeMap::Initialize() {
  if (mBuilt) return;
  // The table only grows; a shorter output reuses the existing block.
  if (mCapacity < mOutputLength || !mTable) {
    mTable = std::make_unique<LONG[]>(mOutputLength);
    mCapacity = mOutputLength;
  }
  // Input length 4, output length 8 and gap 3 give 0, 0, 3, 3, 6, 6, 9, 9. An output length of 0
  // never reaches the division.
  for (ULONG i = 0; i < mOutputLength; ++i) {
    // i x input length stays below 2^32, and the source index times the gap below 2^31.
    mTable[i] = static_cast<LONG>(i * mInputLength / mOutputLength) * mGap;
  }
  mBuilt = true;
}

void CResizeMap::Initialize(USHORT inputLength, USHORT outputLength, SHORT gap) {
  SetInputLength(inputLength);
  SetOutputLength(outputLength);
  SetGap(gap);
  Initialize();
}

void CResizeMap::Reset() { mBuilt = false; }
