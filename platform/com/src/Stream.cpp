/*
 * Serves sequential reads and seeks over a GlobalAlloc block. CreateStreamOnHGlobal checks or
 * makes the block and hands out the stream with its initial reference; Read and Seek then share
 * one position. That position has no lock, so threads sharing a stream must take turns.
 */
#include "com/Stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "com/TComObject.h"

namespace {

class CMemoryStream final : public TComObject<IStream> {
 public:
  CMemoryStream(HGLOBAL memory, bool deleteOnRelease) : mMemory(memory), mDeleteOnRelease(deleteOnRelease) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    return Answer(iid == IID_IUnknown || iid == IID_IStream ? static_cast<IStream*>(this) : nullptr, object);
  }

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (!buffer && count > 0) return STG_E_INVALIDPOINTER;
    const ULONGLONG size = GlobalSize(mMemory);
    // The test for the end comes first because the unsigned subtraction would wrap beyond it. In a
    // block of 10 bytes at position 8, a request for 5 takes 2.
    const ULONG taken = mPosition >= size ? 0 : static_cast<ULONG>(std::min<ULONGLONG>(count, size - mPosition));
    if (taken > 0) {
      const auto* bytes = static_cast<const BYTE*>(GlobalLock(mMemory));
      std::memcpy(buffer, bytes + mPosition, taken);
      GlobalUnlock(mMemory);
      mPosition += taken;
    }
    if (read) *read = taken;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override {
    LONGLONG base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(mPosition); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(GlobalSize(mMemory)); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    // From position 8 a move of -8 reaches the start and -9 is refused, leaving the position as it
    // was. A target beyond the end is accepted, and reads there give 0 bytes.
    if (move.QuadPart < -base) return STG_E_INVALIDFUNCTION;
    mPosition = static_cast<ULONGLONG>(base + move.QuadPart);
    if (position) position->QuadPart = mPosition;
    return S_OK;
  }

 private:
  ~CMemoryStream() override {
    if (mDeleteOnRelease) GlobalFree(mMemory);
  }

  const HGLOBAL mMemory;
  const bool mDeleteOnRelease;
  ULONGLONG mPosition = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream) {
  if (!stream) return E_POINTER;
  *stream = nullptr;
  // The caller never learns the handle of a block made here, so the stream must own it whatever
  // deleteOnRelease says.
  const bool made = !memory;
  if (made) {
    memory = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!memory) return E_OUTOFMEMORY;
  } else if (!GlobalLock(memory)) {
    // Locking serves only as the test for a usable block and is undone at once.
    return E_INVALIDARG;
  } else {
    GlobalUnlock(memory);
  }
  *stream = new (std::nothrow) CMemoryStream(memory, made || deleteOnRelease);
  if (*stream) return S_OK;
  // No stream took ownership, so a block made here is freed, while the caller's own stays with the
  // caller even if deleteOnRelease was set.
  if (made) GlobalFree(memory);
  return E_OUTOFMEMORY;
}
