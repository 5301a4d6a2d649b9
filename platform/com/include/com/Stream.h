#pragma once
// Byte streams, as far as the picture decoder reads them: sequential reads and seeks over a
// stream on a block of movable memory (win32's GlobalAlloc).
#include "com/Unknown.h"
#include "win32/Clipboard.h"

struct LARGE_INTEGER {
  LONGLONG QuadPart;
};
struct ULARGE_INTEGER {
  ULONGLONG QuadPart;
};

constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;

constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);

struct IStream : IUnknown {
  // Up to `count` bytes from the position on, which moves past them; `*read` (may be null) is
  // how many came. S_OK, also at the end (0 bytes).
  virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
  // The position moved from the start, the position or the end (STREAM_SEEK_*);
  // `*position` (may be null) is the new one. STG_E_INVALIDFUNCTION before the start or for
  // another origin.
  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
};
using LPSTREAM = IStream*;
inline constexpr IID IID_IStream = MakeGuid("{0000000C-0000-0000-C000-000000000046}");

// A stream over the whole of `memory` (a GlobalAlloc block; null makes an empty one) from its
// start. With `deleteOnRelease` the stream frees the block when its last reference goes (also
// for a block it made itself); without, the block stays the caller's. E_INVALIDARG for what is
// not a block (or a block of no bytes); E_POINTER for a null out pointer.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream);
