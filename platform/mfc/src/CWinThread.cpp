#include "mfc/CWinThread.h"

namespace {
thread_local CWinThread* sCurrent = nullptr;
}

CWinThread::CWinThread() {
  if (!sCurrent) sCurrent = this;
}

CWinThread::~CWinThread() {
  if (sCurrent == this) sCurrent = nullptr;
}

CWinThread* AfxGetThread() { return sCurrent; }
