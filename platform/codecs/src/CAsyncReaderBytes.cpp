#include "CAsyncReaderBytes.h"

#include <algorithm>

#include "avlayer/TAvPtr.h"

int CAsyncReaderBytes::ReadAt(int64_t offset, uint8_t* buffer, int size) {
  const int64_t length = Length();
  if (length >= 0) {
    if (offset >= length) return 0;
    size = static_cast<int>(std::min<int64_t>(size, length - offset));
  }
  const HRESULT hr = mReader->SyncRead(offset, size, buffer);
  if (FAILED(hr)) return AVERROR(EIO);
  if (hr == S_OK) return size;
  // A short read says nothing of its count. Within a known length it means the file shrank,
  // and the rest of the buffer is not the file's: an error, never a full read.
  return length >= 0 ? AVERROR(EIO) : 0;
}

int64_t CAsyncReaderBytes::Length() {
  LONGLONG total = 0, available = 0;
  return SUCCEEDED(mReader->Length(&total, &available)) ? total : -1;
}
