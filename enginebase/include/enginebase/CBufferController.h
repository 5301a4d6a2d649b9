#pragma once
// Base of the streaming writers: a double buffer between a producer and an output. WriteData
// copies each block into one of two CDataBuffers and hands it to ReallyWriteData, where the
// subclass starts the real output; the subclass calls ReachEnd when the output of a block has
// finished. The producer waits only while both buffers are occupied.
//
// Queued mode (the default): one block is output at a time and the next waits in the other
// buffer until ReachEnd hands it over. Immediate mode: both buffers may be with the output at
// once (a device queue), completing in the order they were handed over.
//
// The base takes no lock. ReachEnd usually runs on the output's thread while WriteData waits on
// the producer's; a subclass whose completions can run during any other part of WriteData
// serialises the two itself, without holding its lock while WriteData waits.
#include <memory>

#include "enginebase/CDataBuffer.h"

class CBufferController {
 public:
  explicit CBufferController(bool immediateWrite = false);
  CBufferController(const CBufferController&) = delete;
  CBufferController& operator=(const CBufferController&) = delete;
  // Runs the base's Release only, so each subclass closes its output in its own destructor.
  virtual ~CBufferController();

  // Creates the two buffers; the base has none to create.
  virtual bool Create();
  // Closes, then deletes both buffers.
  virtual void Release();
  // True when already open, otherwise OpenSelf.
  virtual bool Open();
  virtual void Close();
  virtual bool IsOpen();

  // Waits while both buffers are occupied. False when the block was not taken: no buffers, a
  // buffer that refused it, or an output that could not start it.
  virtual bool WriteData(const unsigned char* data, ULONG count);
  // Starts the output of buffer; every subclass calls this base after starting its output, which
  // makes buffer the current one.
  virtual bool ReallyWriteData(CDataBuffer* buffer);
  // The output of one block has finished.
  virtual void ReachEnd();
  // Frees a written buffer; in the queued mode the block waiting in the other one is handed over.
  virtual void EndWrite(CDataBuffer* buffer);

  CDataBuffer* GetOtherBuffer(const CDataBuffer* b) const;
  // The buffer most recently handed over; null when none is with the output (queued mode).
  CDataBuffer* GetCurrentBuffer() const { return mCurrent; }

 protected:
  virtual bool OpenSelf();
  virtual void CloseSelf();

  // For Create; the controller owns the buffers from now on.
  void SetBuffers(std::unique_ptr<CDataBuffer> a, std::unique_ptr<CDataBuffer> b);

 private:
  // The pause before the producer looks at a busy buffer again. It must not hold anything the
  // completion path needs.
  virtual void PauseWhileBusy();

  void WaitUntilAvailable(const CDataBuffer& buffer);
  bool HandOver(CDataBuffer& buffer, const unsigned char* data, ULONG count);
  bool WriteImmediately(CDataBuffer& current, const unsigned char* data, ULONG count);
  bool WriteQueued(CDataBuffer& current, const unsigned char* data, ULONG count);

  std::unique_ptr<CDataBuffer> mBufferA;
  std::unique_ptr<CDataBuffer> mBufferB;
  CDataBuffer* mCurrent = nullptr;
  const bool mImmediateWrite;
};
