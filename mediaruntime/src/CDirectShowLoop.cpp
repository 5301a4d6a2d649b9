#include "mediaruntime/CDirectShowLoop.h"

#include <malloc.h>

CDirectShowLoop::CDirectShowLoop() = default;

CDirectShowLoop::~CDirectShowLoop() {
  // An item still running is cancelled as Cancel would, without the broadcast: its writer
  // discards its half-written file before the administrator goes.
  if (!mAdministrator) return;
  mAdministrator->Stop();
  mAdministrator->Release();
}

void CDirectShowLoop::SetVideoWindow(CDirectShowWindow* window) {
  mVideoWindow = window;
  if (mAdministrator) mAdministrator->SetVideoWindow(window);
}

bool CDirectShowLoop::Start() {
  if (!mAdministrator) {
    mAdministrator.reset(CreateAdministrator());
    if (mAdministrator) mAdministrator->AddListener(this);
  }
  if (!mAdministrator) return false;
  mAdministrator->SetVideoWindow(mVideoWindow);
  return ProcessNext();
}

void CDirectShowLoop::Cancel() {
  if (!mAdministrator) return;
  mAdministrator->Stop();
  mAdministrator->Release();
  mAdministrator.reset();
  Broadcast(kLoopFinishedMessage, this, nullptr);
}

bool CDirectShowLoop::ProcessNext() {
  while (NextItem()) {
    if (ProcessItem()) {
      Broadcast(kLoopItemStartedMessage, this, nullptr);
      return true;
    }
    FailItem();
  }
  FinishLoop();
  Broadcast(kLoopFinishedMessage, this, nullptr);
  return false;
}

void CDirectShowLoop::EndItem(bool failed) {
  if (!mAdministrator) return;
  mAdministrator->Stop();
  mAdministrator->Release();
  // A graph's codecs leave their buffers in the allocator's arenas; a long list would keep the
  // largest item's for good.
  malloc_trim(0);
  if (failed) FailItem();
  ProcessNext();
}

bool CDirectShowLoop::ListenToMessage(LONG message, const void* p1, const void* p2) {
  switch (message) {
    case kGraphCompleteMessage:
      EndItem(false);
      return true;
    case kGraphErrorMessage:
      EndItem(true);
      return true;
    default:
      return CListener::ListenToMessage(message, p1, p2);
  }
}
