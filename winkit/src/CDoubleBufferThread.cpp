/*
 * Runs the controller's block writing on a thread that is joined before a restart and on
 * destruction.
 */
#include "winkit/CDoubleBufferThread.h"

#include <chrono>

#include "winkit/CThreadBufferController.h"

CDoubleBufferThread::~CDoubleBufferThread() { Join(); }

void CDoubleBufferThread::Execute() {
  Join();
  mEnd = false;
  mRunning = true;
  mThread = std::thread([this] {
    ExecuteSelf();
    Finish();
  });
}

void CDoubleBufferThread::ExecuteSelf() {
  if (!mController) return;
  for (;;) {
    if (mController->WriteInThread()) continue;
    // Looked at only when no block was written, so waiting blocks go first.
    if (mEnd) return;
    mController->WaitForBlock(std::chrono::milliseconds(20));
  }
}

void CDoubleBufferThread::Join() {
  End();
  if (mThread.joinable()) mThread.join();
}
