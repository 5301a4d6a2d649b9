/*
 * Reads byte ranges of one open file, either at once or through a queue of samples. Request only
 * checks and queues a sample; WaitForNext takes the oldest one and reads it on the waiting thread
 * through ReadInto, which SyncReadAligned calls directly. A sample carries its byte range as its
 * start and stop times, decoded by AlignedRange. Open must succeed before any read, since Read
 * uses mFile unchecked.
 */
#include "CFileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "dshow/Errors.h"
#include "win32/Error.h"
#include "win32/Time.h"

CFileReader::~CFileReader() {
  for (const SRequest& request : mQueue) request.sample->Release();
  if (mFile >= 0) close(mFile);
}

HRESULT CFileReader::Open(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return HRESULT_FROM_WIN32(ErrorFromErrno(errno));
  struct stat status {};
  // Opening a folder read-only succeeds, so the kind of file has to be checked on the descriptor.
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(file);
    return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
  }
  // The old file is given up only once the new one has passed its checks.
  if (mFile >= 0) close(mFile);
  mFile = file;
  mLength = status.st_size;
  return S_OK;
}

HRESULT CFileReader::Read(LONGLONG position, LONG length, BYTE* buffer, LONG* read) const {
  *read = 0;
  while (*read < length) {
    // pread takes the position with each call and leaves the descriptor's offset alone, so
    // concurrent reads do not disturb each other.
    const ssize_t got = pread(mFile, buffer + *read, static_cast<size_t>(length - *read), position + *read);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return HRESULT_FROM_WIN32(ErrorFromErrno(errno));
    // End of file: *read keeps the bytes got so far, and the caller sees a short read, not an
    // error.
    if (got == 0) return S_FALSE;
    *read += static_cast<LONG>(got);
  }
  return S_OK;
}

HRESULT CFileReader::SyncRead(LONGLONG position, LONG length, BYTE* buffer) const {
  if (!buffer) return E_POINTER;
  if (position < 0 || length < 0) return E_INVALIDARG;
  LONG read = 0;
  return Read(position, length, buffer, &read);
}

HRESULT CFileReader::AlignedRange(IMediaSample* sample, LONGLONG* position, LONG* length) {
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  if (const HRESULT hr = sample->GetTime(&start, &stop); FAILED(hr)) return hr;
  if (start < 0 || stop < start) return E_INVALIDARG;
  BYTE* buffer = nullptr;
  if (const HRESULT hr = sample->GetPointer(&buffer); FAILED(hr)) return hr;
  *position = start / kUnitsPerSecond;
  // Times are bytes multiplied by kUnitsPerSecond: 512 and 1536 units' worth give position 512 and
  // length 1024.
  const LONGLONG bytes = stop / kUnitsPerSecond - *position;
  // Compared before narrowing, so an accepted length fits a LONG.
  if (bytes > sample->GetSize()) return VFW_E_BUFFER_OVERFLOW;
  *length = static_cast<LONG>(bytes);
  if (*position % kAlignment || *length % kAlignment || reinterpret_cast<std::uintptr_t>(buffer) % kAlignment)
    return VFW_E_BADALIGN;
  return S_OK;
}

HRESULT CFileReader::ReadInto(IMediaSample* sample) const {
  LONGLONG position = 0;
  LONG length = 0;
  if (const HRESULT hr = AlignedRange(sample, &position, &length); FAILED(hr)) return hr;
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  LONG read = 0;
  const HRESULT hr = Read(position, length, buffer, &read);
  // Set after a short or failed read too, so the length covers just the bytes that arrived.
  sample->SetActualDataLength(read);
  return hr;
}

HRESULT CFileReader::SyncReadAligned(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  return ReadInto(sample);
}

HRESULT CFileReader::Request(IMediaSample* sample, DWORD_PTR user) {
  if (!sample) return E_POINTER;
  LONGLONG position = 0;
  LONG length = 0;
  // A request that cannot be read is refused now rather than failing when it is waited for.
  if (const HRESULT hr = AlignedRange(sample, &position, &length); FAILED(hr)) return hr;
  const std::lock_guard lock(mMutex);
  if (mFlushing) return VFW_E_WRONG_STATE;
  mQueue.push_back({sample, user});
  mChanged.notify_all();
  return S_OK;
}

HRESULT CFileReader::WaitForNext(DWORD timeout, IMediaSample** sample, DWORD_PTR* user) {
  if (!sample || !user) return E_POINTER;
  *sample = nullptr;
  *user = 0;
  std::unique_lock lock(mMutex);
  const auto ready = [this] { return !mQueue.empty() || mFlushing; };
  if (timeout == INFINITE)
    mChanged.wait(lock, ready);
  else if (!mChanged.wait_for(lock, std::chrono::milliseconds(timeout), ready))
    return VFW_E_TIMEOUT;
  // The wait ended with nothing queued, so a flush is what ended it.
  if (mQueue.empty()) return VFW_E_WRONG_STATE;
  const SRequest request = mQueue.front();
  mQueue.pop_front();
  *sample = request.sample;
  *user = request.user;
  // The sample and user value are already handed out, so the owner of a cancelled request gets it
  // back with the error.
  if (mFlushing) return VFW_E_WRONG_STATE;
  lock.unlock();
  return ReadInto(request.sample);
}

void CFileReader::BeginFlush() {
  const std::lock_guard lock(mMutex);
  mFlushing = true;
  mChanged.notify_all();
}

void CFileReader::EndFlush() {
  const std::lock_guard lock(mMutex);
  mFlushing = false;
}
