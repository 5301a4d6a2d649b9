/*
 * Owns a graph with its input and output filters and drives playback through it. Create builds
 * graph, inputs, outputs and connections in that order, and a failed step undoes them all; Release
 * takes them down in reverse. Playback calls go to the graph and do nothing without one. The graph
 * reports back through ListenToMessage, which passes the news on to this object's own listeners.
 */
#include "mediaruntime/CDirectShowAdministrator.h"

CDirectShowAdministrator::CDirectShowAdministrator() = default;

// The release steps are virtual, but a subclass is gone by now: the base's steps release the
// base's objects, which are all there is.
CDirectShowAdministrator::~CDirectShowAdministrator() { CDirectShowAdministrator::Release(); }

bool CDirectShowAdministrator::Create() {
  // Anything built earlier goes first, so a second Create rebuilds the graph and does not add to
  // it.
  Release();
  if (!CreateGraph() || !CreateInputFilters() || !CreateOutputFilters() || !ConnectFilters()) {
    Release();
    return false;
  }
  // The seeker is attached only to a fully connected graph, and Release detaches it before the
  // filters come apart.
  mGraph->ConnectSeeker();
  mGraph->SetVideoWindow(mVideoWindow);
  return true;
}

void CDirectShowAdministrator::Release() {
  // DirectShow does not disconnect the pins of a running filter, so the graph is stopped first. It
  // is released last because filters take themselves out of it when they are released.
  Stop();
  if (mGraph) mGraph->DisconnectSeeker();
  DisconnectFilters();
  ReleaseOutputFilters();
  ReleaseInputFilters();
  ReleaseGraph();
}

bool CDirectShowAdministrator::CreateGraph() {
  if (!mGraph) mGraph = std::make_unique<CDirectShowGraph>();
  if (!mGraph->Create()) {
    // A graph that could not be created is dropped, so the null checks on mGraph also tell whether
    // there is one to use.
    mGraph.reset();
    return false;
  }
  mGraph->AddListener(this);
  return true;
}

bool CDirectShowAdministrator::ConnectFilters() {
  if (!mInputFilters || !mOutputFilters) {
    DisconnectFilters();
    return false;
  }
  return ConnectOutputFilters(mInputFilters->GetVideoOutPin(), mInputFilters->GetAudioOutPin());
}

bool CDirectShowAdministrator::ConnectOutputFilters(CFilterPin* videoPin, CFilterPin* audioPin) {
  if (mOutputFilters->Connect(videoPin, audioPin)) return true;
  PromptConnectFailure();
  // If one stream connected and the other did not, the half-made connection is undone too.
  DisconnectFilters();
  return false;
}

void CDirectShowAdministrator::DisconnectFilters() {
  if (mOutputFilters) mOutputFilters->Disconnect();
  if (mInputFilters) mInputFilters->Disconnect();
}

void CDirectShowAdministrator::ReleaseOutputFilters() {
  if (mOutputFilters) mOutputFilters->Release();
  mOutputFilters.reset();
}

void CDirectShowAdministrator::ReleaseInputFilters() {
  if (mInputFilters) mInputFilters->Release();
  mInputFilters.reset();
}

void CDirectShowAdministrator::ReleaseGraph() {
  if (mGraph) mGraph->Release();
  mGraph.reset();
}

bool CDirectShowAdministrator::Play() {
  if (!mGraph) return false;
  if (mGraph->Play()) return true;
  PromptPlayFailure();
  return false;
}

bool CDirectShowAdministrator::Stop() {
  if (!mGraph || !mGraph->Stop()) return false;
  // Stopping also rewinds, but only when the graph did stop.
  mGraph->SetPosition(0);
  return true;
}

bool CDirectShowAdministrator::Pause() { return mGraph && mGraph->Pause(); }

// Stepping is refused unless the graph is paused.
bool CDirectShowAdministrator::StepBackward() { return mGraph && mGraph->IsPaused() && mGraph->StepBackward(); }

bool CDirectShowAdministrator::StepForward() { return mGraph && mGraph->IsPaused() && mGraph->StepForward(); }

bool CDirectShowAdministrator::GetPosition(double& seconds) { return mGraph && mGraph->GetPosition(seconds); }

void CDirectShowAdministrator::SetPosition(double seconds) {
  if (mGraph) mGraph->SetPosition(seconds);
}

void CDirectShowAdministrator::SetStop(double seconds) {
  if (mGraph) mGraph->SetStop(seconds);
}

bool CDirectShowAdministrator::IsPlaying() { return mGraph && mGraph->IsPlaying(); }

bool CDirectShowAdministrator::IsPaused() { return mGraph && mGraph->IsPaused(); }

bool CDirectShowAdministrator::IsStopped() { return !mGraph || mGraph->IsStopped(); }

bool CDirectShowAdministrator::ListenToMessage(LONG message, const void* p1, const void* p2) {
  switch (message) {
    case kGraphCompleteMessage:
      // Playback stops before the broadcast, so listeners hear of it afterwards. The LONG behind
      // p1 serves as an answer and is set to 1.
      Stop();
      *static_cast<LONG*>(const_cast<void*>(p1)) = 1;
      Broadcast(kGraphCompleteMessage, this, mGraph.get());
      return true;
    case kGraphErrorMessage:
      Stop();
      // The data is marked as handled before it is passed on, so listeners see the mark.
      static_cast<SGraphErrorData*>(const_cast<void*>(p1))->handled = 1;
      Broadcast(kGraphErrorMessage, this, p1);
      return true;
    case kPlayStateMessage:
      Broadcast(kPlayStateMessage, this, mGraph.get());
      return true;
    default:
      return CListener::ListenToMessage(message, p1, p2);
  }
}
