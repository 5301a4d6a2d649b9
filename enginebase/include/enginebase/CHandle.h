#pragma once
// A growable block of bytes that owns its memory; capacity grows in steps of 128 bytes.
#include "win32/Types.h"

class CHandle {
 public:
  CHandle() = default;
  CHandle(const CHandle&) = delete;
  virtual ~CHandle();

  CHandle& operator=(const CHandle& other);

  void Clean();
  // Makes the size n; reallocates only when the capacity is below GetAllocationSize(n).
  void Allocate(ULONG n, bool keep);
  static ULONG GetAllocationSize(ULONG n) { return (n / 128 + 1) * 128; }

  void Append(const unsigned char* data, ULONG length);
  void Insert(const unsigned char* data, ULONG length, ULONG position);

  ULONG GetSize() const { return mSize; }
  void SetSize(ULONG n) { mSize = n; }
  ULONG GetCapacity() const { return mCapacity; }
  unsigned char* GetBuffer() const { return mBuffer; }
  unsigned char* GetPtr(ULONG offset) const { return mBuffer + offset; }

 private:
  unsigned char* mBuffer = nullptr;
  ULONG mSize = 0;
  ULONG mCapacity = 0;
};
