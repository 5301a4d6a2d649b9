/*
 * A growable byte buffer on malloc. Allocate rounds the size up and calls Reserve when the
 * capacity is too small; Append and Insert grow through it and then copy. Failure throws
 * std::bad_alloc before the old block is freed, so the contents survive a failed growth.
 */
#include "enginebase/CHandle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

CHandle::~CHandle() { Clean(); }

CHandle& CHandle::operator=(const CHandle& other) {
  if (this != &other) {
    // The old contents go first, so a failed copy leaves this handle empty.
    Clean();
    if (other.mSize) Append(other.mBuffer, other.mSize);
  }
  return *this;
}

void CHandle::Clean() {
  std::free(mBuffer);
  mBuffer = nullptr;
  mSize = 0;
  mCapacity = 0;
  mBlockSize = 0;
}

namespace {

// The size of length bytes more than size; refused when it would pass kMaxSize.
ULONG Grown(ULONG size, ULONG length) {
  // Subtracting from the limit keeps the test itself from wrapping around.
  if (length > CHandle::kMaxSize - size) throw std::bad_alloc();
  return size + length;
}

}  // namespace

void CHandle::Reserve(ULONG wanted, bool keep) {
  if (mBlockSize >= wanted) return;
  // Doubling keeps the copies of a growing handle linear in its size; kMaxSize + 128 still fits.
  const ULONG doubled = mBlockSize > (kMaxSize + 128) / 2 ? kMaxSize + 128 : 2 * mBlockSize;
  ULONG size = std::max(wanted, doubled);
  auto* block = static_cast<unsigned char*>(std::malloc(size));
  // When memory for the doubled size is lacking, the exact size is tried before giving up.
  if (!block && size > wanted) block = static_cast<unsigned char*>(std::malloc(size = wanted));
  if (!block) throw std::bad_alloc();
  if (keep && mSize) std::memcpy(block, mBuffer, mSize);
  std::free(mBuffer);
  mBuffer = block;
  mBlockSize = size;
}

void CHandle::Allocate(ULONG n, bool keep) {
  if (n > kMaxSize) throw std::bad_alloc();
  const ULONG wanted = GetAllocationSize(n);
  if (mCapacity < wanted) {
    Reserve(wanted, keep);
    mCapacity = wanted;
  }
  mSize = n;
}

// The block may move before data is read, so data must not point into this handle.
void CHandle::Append(const unsigned char* data, ULONG length) {
  const ULONG end = mSize;
  Allocate(Grown(end, length), true);
  if (length) std::memcpy(mBuffer + end, data, length);
}

// The position must not exceed the current size, or the unsigned tail length wraps around.
void CHandle::Insert(const unsigned char* data, ULONG length, ULONG position) {
  const ULONG end = mSize;
  Allocate(Grown(end, length), true);
  if (!length) return;
  std::memmove(mBuffer + position + length, mBuffer + position, end - position);
  std::memcpy(mBuffer + position, data, length);
}
