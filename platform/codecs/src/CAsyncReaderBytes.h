#pragma once
// The bytes of an async reader (a file source's output pin) for the demuxer: every read is a
// SyncRead on the demultiplexing thread; a splitter never opens the file itself.
#include "avlayer/IAvByteSource.h"
#include "dshow/AsyncReader.h"

class CAsyncReaderBytes final : public IAvByteSource {
 public:
  // The reader stays connected (and alive) while this is used.
  explicit CAsyncReaderBytes(IAsyncReader* reader) : mReader(reader) {}

  int ReadAt(int64_t offset, uint8_t* buffer, int size) override;
  int64_t Length() override;

 private:
  IAsyncReader* const mReader;
};
