/*
 * Holds one copied block and a flag that hands it between threads. SetData refuses while the block
 * is taken; its release store publishes the bytes before the flag.
 */
#include "enginebase/CDataBuffer.h"

#include <cstring>

bool CDataBuffer::SetData(const unsigned char* data, ULONG count) {
  if (!IsAvailable()) return false;
  mBytes.Allocate(count, false);
  if (count) std::memcpy(mBytes.GetBuffer(), data, count);
  mAvailable.store(false, std::memory_order_release);
  return true;
}

unsigned char* CDataBuffer::GetBuffer() { return mBytes.GetBuffer(); }

ULONG CDataBuffer::GetBufferSize() { return mBytes.GetSize(); }

void CDataBuffer::ReleaseData() { mAvailable.store(true, std::memory_order_release); }
