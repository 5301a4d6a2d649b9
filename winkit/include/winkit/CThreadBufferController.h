#pragma once
// A double buffer whose blocks a worker thread of its own writes out (queued mode): the producer
// hands a block over and goes on, the worker writes it (WriteBufferInThread) and takes the next.
// A subclass creates the two buffers in Create and writes a block in WriteBufferInThread.
//
// One lock, the controller's section, guards the double buffer's state: WriteData, EndWrite and
// WriteInThread hold it, and the subclass's block write runs inside it. A producer that finds both
// buffers occupied waits with the section released, so that the worker can write the current
// block and hand the waiting one over; WriteData must therefore be called without the section
// held by the caller.
#include <chrono>
#include <condition_variable>

#include "enginebase/CBufferController.h"
#include "winkit/CDoubleBufferThread.h"
#include "winkit/CZkCriticalSection.h"

class CThreadBufferController : public CBufferController {
 public:
  CThreadBufferController();
  // Ends the worker after it has written what is waiting.
  ~CThreadBufferController() override;

  // The base's: no buffers.
  bool Create() override;
  // The worker is running.
  bool IsOpen() override;
  bool WriteData(const unsigned char* data, ULONG count) override;
  // Makes the buffer current and wakes the worker.
  bool ReallyWriteData(CDataBuffer* buffer) override;
  void EndWrite(CDataBuffer* buffer) override;

  // Worker thread, under the section: writes the current block and hands the waiting one over;
  // false when no block is current.
  virtual bool WriteInThread();
  // Worker thread, section held: the real write of one block. Nothing in the base.
  virtual void WriteBufferInThread(CDataBuffer* buffer);
  // Worker thread: waits until a block may be current or `longest` has passed.
  void WaitForBlock(std::chrono::milliseconds longest);

 protected:
  // False while the worker runs; otherwise starts it.
  bool OpenSelf() override;
  // Ends the worker once it has written every block handed over, and waits for it.
  void CloseSelf() override;
  CZkCriticalSection& GetSection() { return mSection; }

 private:
  // Producer thread, section held once: waits for the worker with the section released.
  void PauseWhileBusy() override;

  CZkCriticalSection mSection;
  std::condition_variable_any mChanged;  // a block handed over or written; waits on mSection
  CDoubleBufferThread mThread;
};
