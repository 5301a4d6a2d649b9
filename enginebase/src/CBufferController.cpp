#include "enginebase/CBufferController.h"

#include <chrono>
#include <thread>

CBufferController::CBufferController(bool immediateWrite) : mImmediateWrite(immediateWrite) {}

CBufferController::~CBufferController() { CBufferController::Release(); }

bool CBufferController::Create() { return false; }

void CBufferController::Release() {
  Close();
  mCurrent = nullptr;
  mBufferA.reset();
  mBufferB.reset();
}

bool CBufferController::Open() { return IsOpen() || OpenSelf(); }

void CBufferController::Close() {
  if (IsOpen()) CloseSelf();
}

bool CBufferController::IsOpen() { return false; }

bool CBufferController::OpenSelf() { return true; }

void CBufferController::CloseSelf() {}

bool CBufferController::WriteData(const unsigned char* data, ULONG count) {
  if (!mBufferA || !mBufferB) return false;
  CDataBuffer* current = mCurrent;
  if (!current) return HandOver(*mBufferA, data, count);
  return mImmediateWrite ? WriteImmediately(*current, data, count)
                         : WriteQueued(*current, data, count);
}

bool CBufferController::ReallyWriteData(CDataBuffer* buffer) {
  mCurrent = buffer;
  return true;
}

void CBufferController::ReachEnd() {
  if (mImmediateWrite) {
    // The other buffer, when still busy, was handed over first and so finishes first.
    CDataBuffer* other = GetOtherBuffer(mCurrent);
    EndWrite(other->IsAvailable() ? mCurrent : other);
    return;
  }
  CDataBuffer* finished = mCurrent;
  mCurrent = nullptr;
  EndWrite(finished);
}

void CBufferController::EndWrite(CDataBuffer* buffer) {
  buffer->ReleaseData();
  if (mImmediateWrite) return;
  CDataBuffer* waiting = GetOtherBuffer(buffer);
  if (waiting && !waiting->IsAvailable()) ReallyWriteData(waiting);
}

CDataBuffer* CBufferController::GetOtherBuffer(const CDataBuffer* b) const {
  return b == mBufferA.get() ? mBufferB.get() : mBufferA.get();
}

void CBufferController::SetBuffers(std::unique_ptr<CDataBuffer> a, std::unique_ptr<CDataBuffer> b) {
  mCurrent = nullptr;
  mBufferA = std::move(a);
  mBufferB = std::move(b);
}

void CBufferController::PauseWhileBusy() {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void CBufferController::WaitUntilAvailable(const CDataBuffer& buffer) {
  while (!buffer.IsAvailable()) PauseWhileBusy();
}

// A buffer that refused the block still holds an older one: handing it over again would output
// that block twice.
bool CBufferController::HandOver(CDataBuffer& buffer, const unsigned char* data, ULONG count) {
  return buffer.SetData(data, count) && ReallyWriteData(&buffer);
}

bool CBufferController::WriteImmediately(CDataBuffer& current, const unsigned char* data,
                                         ULONG count) {
  CDataBuffer& next = *GetOtherBuffer(&current);
  WaitUntilAvailable(next);
  return HandOver(next, data, count);
}

// The block waits in the free buffer; when both are taken, it waits for the one being written,
// whose completion hands the waiting block over.
bool CBufferController::WriteQueued(CDataBuffer& current, const unsigned char* data, ULONG count) {
  CDataBuffer& other = *GetOtherBuffer(&current);
  if (other.IsAvailable()) return other.SetData(data, count);
  WaitUntilAvailable(current);
  // While the producer waited, the output may have finished the other block too: with nothing
  // left at the output, this block is handed over rather than left waiting for a completion.
  if (!mCurrent) return HandOver(current, data, count);
  return current.SetData(data, count);
}
