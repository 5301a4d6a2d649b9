#pragma once
// Writes a file in blocks while the producer goes on: each block is written at its own offset
// (64 bits: files past 4 GiB) by the controller's worker thread, which also takes the next block
// as soon as one is written, whether or not the producer is waiting.
#include <string>

#include "winkit/CThreadBufferController.h"

class CAsyncFileWriter : public CThreadBufferController {
 public:
  CAsyncFileWriter() = default;
  // Writes what is waiting, then closes the file.
  ~CAsyncFileWriter() override;

  // With create the file is made or emptied at Open; without, blocks are added at its end (and
  // a missing file is made).
  void SetFilePath(const char* path, bool create);
  // At most 260 bytes with the terminating zero.
  void GetFilePath(char* out) const;

  // The two file buffers. A block goes at the write position, which moves on by its size.
  bool Create() override;
  // The file is open.
  bool IsOpen() override;
  // Worker thread: writes the block whole at its offset. A failed write is remembered.
  void WriteBufferInThread(CDataBuffer* buffer) override;
  // Whether every block so far reached the file.
  bool GetWriteFailed() const { return mWriteFailed; }

 protected:
  // Opens the file and starts the worker; false when the file does not open.
  bool OpenSelf() override;
  // Writes what is waiting, ends the worker, closes the file.
  void CloseSelf() override;

 private:
  std::string mPath;
  bool mCreate = true;
  int mFile = -1;
  unsigned long long mWritePosition = 0;  // the next block's offset; under the section
  bool mWriteFailed = false;              // worker's side, under the section
};
