#pragma once
// One block of a double write buffer: a copy of the producer's bytes, held from SetData until the
// output has finished with them (ReleaseData).
#include <atomic>

#include "enginebase/CHandle.h"

class CDataBuffer {
 public:
  CDataBuffer() = default;
  CDataBuffer(const CDataBuffer&) = delete;
  CDataBuffer& operator=(const CDataBuffer&) = delete;
  virtual ~CDataBuffer() = default;

  // Copies the block; refused (false, contents kept) while the buffer holds unwritten data.
  virtual bool SetData(const unsigned char* data, ULONG count);
  virtual unsigned char* GetBuffer();
  virtual ULONG GetBufferSize();
  // The output is done with the block: the buffer may take the next one.
  virtual void ReleaseData();

  // Safe to call while the output's thread releases the buffer; seeing it available also makes
  // the output's last reads of the old block visible, and the reverse for SetData.
  bool IsAvailable() const { return mAvailable.load(std::memory_order_acquire); }

 private:
  CHandle mBytes;
  std::atomic<bool> mAvailable{true};
};
