#include "mediaruntime/CDirectShowInterface.h"

#include "mediaruntime/CDirectShowGraph.h"

CDirectShowInterface::CDirectShowInterface() { mTimer.AddListener(this); }

// The destructor's calls reach this class's own hooks only: the panel deriving from it is gone.
CDirectShowInterface::~CDirectShowInterface() {
  SetGraph(nullptr);
  mTimer.RemoveListener(this);
}

void CDirectShowInterface::SetGraph(CDirectShowGraph* graph) {
  if (graph == mGraph) return;
  if (mGraph) mGraph->RemoveListener(this);
  mGraph = graph;
  if (mGraph) mGraph->AddListener(this);
  ReflectState();
}

void CDirectShowInterface::EnableSeeker(bool enable) {
  if (enable) mTimer.Activate(kSeekerPeriod);
  else mTimer.Deactivate();
}

void CDirectShowInterface::ReflectState() { EnableSeeker(mGraph != nullptr); }

bool CDirectShowInterface::ListenToMessage(LONG message, const void* p1, const void* p2) {
  switch (message) {
    case kSeekerConnectedMessage:
      EnableSeeker(true);
      return true;
    case kSeekerDisconnectedMessage:
      EnableSeeker(false);
      return true;
    case kGraphCompleteMessage:
      return true;
    case kPlayStateMessage:
      ReflectState();
      return true;
    case kTimerMessage:
      ReflectSeeker();
      return true;
    case kBroadcasterGoneMessage:
      // A graph deleted while followed (an administrator's Release) is let go, never touched.
      if (mGraph && p1 == static_cast<const CBroadcaster*>(mGraph)) {
        mGraph = nullptr;
        ReflectState();
      }
      return CListener::ListenToMessage(message, p1, p2);
    default:
      return CListener::ListenToMessage(message, p1, p2);
  }
}
