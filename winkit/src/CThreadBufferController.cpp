/*
 * Lets a worker thread write out the buffers a producer fills. WriteData, EndWrite and
 * WriteInThread take the same section, and mChanged wakes whoever waits for a buffer to change
 * hands.
 */
#include "winkit/CThreadBufferController.h"

CThreadBufferController::CThreadBufferController() { mThread.SetController(this); }

// A subclass that overrides WriteBufferInThread has to close in its own destructor, because its
// override is gone by now.
CThreadBufferController::~CThreadBufferController() { CThreadBufferController::Close(); }

bool CThreadBufferController::Create() { return CBufferController::Create(); }

bool CThreadBufferController::IsOpen() { return mThread.IsRunning(); }

bool CThreadBufferController::OpenSelf() {
  if (mThread.IsRunning()) return false;
  mThread.Execute();
  return true;
}

void CThreadBufferController::CloseSelf() {
  mThread.End();
  // Notified after End, so that a waiter does not sleep out its timeout before the join.
  mChanged.notify_all();
  mThread.Join();
}

bool CThreadBufferController::WriteData(const unsigned char* data, ULONG count) {
  CZkSingleLock lock(&mSection);
  return CBufferController::WriteData(data, count);
}

void CThreadBufferController::EndWrite(CDataBuffer* buffer) {
  CZkSingleLock lock(&mSection);
  CBufferController::EndWrite(buffer);
  mChanged.notify_all();
}

bool CThreadBufferController::ReallyWriteData(CDataBuffer* buffer) {
  const bool taken = CBufferController::ReallyWriteData(buffer);
  mChanged.notify_all();
  return taken;
}

bool CThreadBufferController::WriteInThread() {
  CZkSingleLock lock(&mSection);
  CDataBuffer* current = GetCurrentBuffer();
  if (!current) return false;
  // The section stays held during the write, so a producer waits meanwhile.
  WriteBufferInThread(current);
  ReachEnd();
  return true;
}

void CThreadBufferController::WriteBufferInThread(CDataBuffer*) {}

void CThreadBufferController::WaitForBlock(std::chrono::milliseconds longest) {
  CZkSingleLock lock(&mSection);
  if (GetCurrentBuffer()) return;
  mChanged.wait_for(mSection, longest);
}

// The caller must hold the section: the wait gives it up so that the worker can get in.
void CThreadBufferController::PauseWhileBusy() { mChanged.wait_for(mSection, std::chrono::milliseconds(20)); }
