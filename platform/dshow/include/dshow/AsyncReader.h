#pragma once
// The pull model: a source's output pin of MEDIATYPE_Stream answers IAsyncReader, and the
// connected input pin (a splitter's) reads byte ranges from it when it wants them, instead of
// having samples pushed. Byte positions travel in a sample's times, scaled by kUnitsPerSecond:
// a sample that asks for bytes [a, b) carries the times a * kUnitsPerSecond and b * kUnitsPerSecond.
#include "dshow/Samples.h"
#include "dshow/Types.h"

struct IAsyncReader : IUnknown {
  // The allocator for Request and SyncReadAligned samples: `preferred` when it suits the reader's
  // alignment, else one of the reader's own; `properties` are the reader's wishes and are updated.
  virtual HRESULT RequestAllocator(IMemAllocator* preferred, ALLOCATOR_PROPERTIES* properties,
                                   IMemAllocator** actual) = 0;
  // Queues a read of the range in the sample's times; `user` comes back with it from WaitForNext.
  // The reader takes over the caller's reference until WaitForNext hands the sample back. The
  // range must be aligned (VFW_E_BADALIGN); VFW_E_WRONG_STATE while flushing.
  virtual HRESULT Request(IMediaSample* sample, DWORD_PTR user) = 0;
  // The next completed request, waiting up to `timeout` milliseconds (INFINITE: no limit):
  // S_OK, S_FALSE for a short read at the end (the sample's length says how much), VFW_E_TIMEOUT,
  // or VFW_E_WRONG_STATE with the sample when a flush cancelled it (the sample goes back to the
  // caller either way, with its user value).
  virtual HRESULT WaitForNext(DWORD timeout, IMediaSample** sample, DWORD_PTR* user) = 0;
  // Reads the sample's aligned range at once; S_FALSE for a short read at the end.
  virtual HRESULT SyncReadAligned(IMediaSample* sample) = 0;
  // Reads `length` bytes at `position` into `buffer`, any alignment; S_FALSE when fewer were
  // there (the rest of the buffer is not written).
  virtual HRESULT SyncRead(LONGLONG position, LONG length, BYTE* buffer) = 0;
  // The stream's length and how much of it can be read now (the same for a file).
  virtual HRESULT Length(LONGLONG* total, LONGLONG* available) = 0;
  // Cancels queued requests: WaitForNext hands them back with VFW_E_WRONG_STATE and refuses to
  // wait, and Request is refused, until EndFlush.
  virtual HRESULT BeginFlush() = 0;
  virtual HRESULT EndFlush() = 0;
};
inline constexpr IID IID_IAsyncReader = MakeGuid("{56A868AA-0AD4-11CE-B03A-0020AF0BA770}");
