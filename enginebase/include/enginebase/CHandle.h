#pragma once
// A growable block of bytes that owns its memory; capacity grows in steps of 128 bytes. A size
// beyond kMaxSize, whose capacity would not fit 32 bits, is refused with std::bad_alloc.
// Underneath, the memory block at least doubles each time it must grow, so that appending n
// bytes in small pieces copies O(n) bytes in all; the capacity reported stays the 128-byte
// rounding of the largest size asked for.
#include "win32/Types.h"

class CHandle {
 public:
  static constexpr ULONG kMaxSize = 0xFFFFFFFFu - 128;

  CHandle() = default;
  CHandle(const CHandle&) = delete;
  virtual ~CHandle();

  CHandle& operator=(const CHandle& other);

  void Clean();
  // Makes the size n; reallocates only when the capacity is below GetAllocationSize(n).
  void Allocate(ULONG n, bool keep);
  // For n up to kMaxSize.
  static ULONG GetAllocationSize(ULONG n) { return (n / 128 + 1) * 128; }

  void Append(const unsigned char* data, ULONG length);
  void Insert(const unsigned char* data, ULONG length, ULONG position);

  ULONG GetSize() const { return mSize; }
  void SetSize(ULONG n) { mSize = n; }
  ULONG GetCapacity() const { return mCapacity; }
  unsigned char* GetBuffer() const { return mBuffer; }
  unsigned char* GetPtr(ULONG offset) const { return mBuffer + offset; }

 private:
  // Makes the block at least `wanted` bytes, keeping the first mSize bytes when asked.
  void Reserve(ULONG wanted, bool keep);

  unsigned char* mBuffer = nullptr;
  ULONG mSize = 0;
  ULONG mCapacity = 0;
  ULONG mBlockSize = 0;  // of mBuffer
};
