#pragma once
// The reading side of the file source: a file opened for reading and the requests of
// IAsyncReader over it. Requests are read when they are waited for, in the order they came; a
// flush hands back every queued request unread.
//
// One lock (mMutex) guards the queue and the flush state; the reads themselves run outside it,
// so one caller's read never holds up another's request.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>

#include "dshow/AsyncReader.h"

class CFileReader {
 public:
  // Request positions, lengths and buffers are multiples of this.
  static constexpr LONG kAlignment = 512;

  CFileReader() = default;
  CFileReader(const CFileReader&) = delete;
  CFileReader& operator=(const CFileReader&) = delete;
  // Hands back nothing: queued samples are released.
  ~CFileReader();

  // Opens a regular file (UTF-8 path) for reading: the system's error as a Win32 HRESULT
  // (ERROR_ACCESS_DENIED for a folder or a device).
  HRESULT Open(const std::string& path);
  // Up to `length` bytes at `position` into `buffer`: S_OK, S_FALSE when the file ends first.
  HRESULT Read(LONGLONG position, LONG length, BYTE* buffer, LONG* read) const;

  // IAsyncReader, as dshow/AsyncReader.h says.
  HRESULT Request(IMediaSample* sample, DWORD_PTR user);
  HRESULT WaitForNext(DWORD timeout, IMediaSample** sample, DWORD_PTR* user);
  HRESULT SyncReadAligned(IMediaSample* sample);
  HRESULT SyncRead(LONGLONG position, LONG length, BYTE* buffer) const;
  LONGLONG Length() const { return mLength; }
  void BeginFlush();
  void EndFlush();

 private:
  struct SRequest {
    IMediaSample* sample;  // the caller's reference, until WaitForNext hands it back
    DWORD_PTR user;
  };

  // The sample's byte range, checked against the alignment and its buffer.
  static HRESULT AlignedRange(IMediaSample* sample, LONGLONG* position, LONG* length);
  // Reads the sample's range into it and sets its length.
  HRESULT ReadInto(IMediaSample* sample) const;

  int mFile = -1;
  LONGLONG mLength = 0;

  std::mutex mMutex;
  std::condition_variable mChanged;
  std::deque<SRequest> mQueue;  // mMutex
  bool mFlushing = false;       // mMutex
};
