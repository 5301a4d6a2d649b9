/*
 * Wraps one DirectShow filter graph: it builds the graph manager, joins pins, runs, pauses and
 * stops the graph, seeks in it and places its video window. Create fetches the control interfaces
 * from the manager, and the other methods test the ones they use, so a call before Create or after
 * Release does nothing or gives false. Seeking goes through mSeeker, which is connected separately
 * and is kept in media time between calls. State changes and the end of a run go out as
 * broadcasts, and a listener may delete the graph while it handles the latter.
 */
#include "mediaruntime/CDirectShowGraph.h"

#include <string>
#include <utility>

#include "RuntimeLog.h"
#include "com/Guid.h"
#include "com/Runtime.h"
#include "dshow/Errors.h"
#include "mediaruntime/CDirectShowWindow.h"
#include "mediaruntime/CFilterPin.h"
#include "mediaruntime/TComRef.h"
#include "mfc/CWnd.h"
#include "win32/Time.h"

namespace {

// Seconds moved for each frame when the seeker cannot count in frames.
constexpr double kFallbackStep = 1.0 / 15;
constexpr LONG kStateTimeout = 10;
constexpr DWORD kStopWait = 50;
constexpr int kStopWaits = 10;

// Drops the fraction of a unit where Rounded goes to the nearest one: at ten million units a
// second, 0.06666668 s is 666666.8 units, so this gives 666666 and Rounded gives 666667.
LONGLONG Truncated(double seconds) { return static_cast<LONGLONG>(seconds * static_cast<double>(kUnitsPerSecond)); }
LONGLONG Rounded(double seconds) { return static_cast<LONGLONG>(seconds * static_cast<double>(kUnitsPerSecond) + 0.5); }
double Seconds(LONGLONG units) { return static_cast<double>(units) * 1e-7; }

bool IsAbort(LONG code) { return code == EC_ERRORABORT || code == EC_ERRORABORTEX || code == EC_USERABORT; }

}  // namespace

CDirectShowGraph::~CDirectShowGraph() {
  // The window goes first, while the graph is still whole, because SetGraph on it may reach back
  // into this object.
  SetVideoWindow(nullptr);
  CDirectShowGraph::Release();
}

bool CDirectShowGraph::SetVideoWindow(CDirectShowWindow* window) {
  if (window == mVideoWindow) return true;
  // The member changes before either window is told, so a window that calls back with the same
  // value returns at the test above instead of recursing.
  CDirectShowWindow* old = std::exchange(mVideoWindow, window);
  // An old window that already follows another graph is left alone.
  if (old && old->GetGraph() == this) old->SetGraph(nullptr);
  if (window) window->SetGraph(this);
  return true;
}

bool CDirectShowGraph::Create() {
  // A second Create without a Release is refused, so a live graph is never replaced under its
  // users.
  if (mGraphBuilder) return false;
  if (!Succeeds(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                 mGraphBuilder.ReceiveVoid()),
                "Create", "the filter graph manager") ||
      !mGraphBuilder)
    return false;
  // These interfaces may come back null without failing Create; their users test them one by one.
  mControl = QueryRef<IMediaControl>(mGraphBuilder.Get(), IID_IMediaControl);
  mEvents = QueryRef<IMediaEventEx>(mGraphBuilder.Get(), IID_IMediaEventEx);
  mMediaFilter = QueryRef<IMediaFilter>(mGraphBuilder.Get(), IID_IMediaFilter);
  mVideoWindowControl = QueryRef<IVideoWindow>(mGraphBuilder.Get(), IID_IVideoWindow);
  return true;
}

void CDirectShowGraph::Release() {
  // Listeners hear of the seeker's end while the rest of the graph still exists.
  DisconnectSeeker();
  mControl.Reset();
  mEvents.Reset();
  mMediaFilter.Reset();
  if (mVideoWindowControl) {
    // The video window is hidden and cut off from its message drain and owner before the graph
    // goes; otherwise it could still send messages to a window that no longer expects them.
    mVideoWindowControl->put_Visible(OAFALSE);
    mVideoWindowControl->put_MessageDrain(0);
    mVideoWindowControl->put_Owner(0);
    mVideoWindowControl.Reset();
  }
  mGraphBuilder.Reset();
}

void CDirectShowGraph::UseSeeker(TComRef<IMediaSeeking> seeker) {
  if (!seeker) return;
  mSeeker = std::move(seeker);
  // GetPosition, SetPosition and their kin convert in 100 ns units, so the format is set before
  // any listener learns of the seeker and asks for a position.
  mSeeker->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME);
  Broadcast(kSeekerConnectedMessage, this, nullptr);
}

void CDirectShowGraph::ConnectSeeker() {
  // A seeker already held is kept, even one taken from a pin; ReconnectSeeker is the way to
  // replace it.
  if (mSeeker || !mGraphBuilder) return;
  UseSeeker(QueryRef<IMediaSeeking>(mGraphBuilder.Get(), IID_IMediaSeeking));
}

void CDirectShowGraph::ReconnectSeeker(CFilterPin* pin) {
  // The old seeker goes first in any case, so a null or unresolved pin leaves the graph with no
  // seeker rather than the previous one.
  DisconnectSeeker();
  if (IPin* resolved = pin ? pin->GetPin() : nullptr)
    UseSeeker(QueryRef<IMediaSeeking>(resolved, IID_IMediaSeeking));
}

void CDirectShowGraph::ReconnectSeeker() {
  DisconnectSeeker();
  ConnectSeeker();
}

void CDirectShowGraph::DisconnectSeeker() {
  if (!mSeeker) return;
  // Broadcast before the reset, so listeners can still read a last position; with no seeker held
  // there is no message.
  Broadcast(kSeekerDisconnectedMessage, this, nullptr);
  mSeeker.Reset();
}

bool CDirectShowGraph::ConnectPins(CFilterPin* a, CFilterPin* b, const AM_MEDIA_TYPE* type) {
  if (!a || !b || !mGraphBuilder) return false;
  // The pins may come in either order: if a is the input, b is taken as the output.
  CFilterPin* output = a->IsInputPin() ? b : a;
  CFilterPin* input = a->IsInputPin() ? a : b;
  IPin* outputPin = output->GetPin();
  IPin* inputPin = input->GetPin();
  if (!outputPin || !inputPin) {
    // With both pins missing, the output is the one named.
    const char* missing = (outputPin ? input : output)->GetName();
    kRuntimeLog.Refuse(VFW_E_NOT_FOUND, "Connect", (std::string("no pin \"") + missing + "\" on its filter").c_str());
    return false;
  }
  std::string what = DescribePin(outputPin) + " to " + DescribePin(inputPin);
  if (type) what += " as " + GuidToString(type->subtype);
  // ConnectDirect puts no converting filter between the pins; a null type leaves the two to agree
  // on one.
  return Succeeds(mGraphBuilder->ConnectDirect(outputPin, inputPin, type), "Connect", what);
}

void CDirectShowGraph::DisconnectPin(CFilterPin* pin) {
  if (!mGraphBuilder || !pin) return;
  // The graph's Disconnect frees only the pin it is given, so breaking a connection fully takes a
  // call for each end.
  if (IPin* resolved = pin->GetPin()) mGraphBuilder->Disconnect(resolved);
}

bool CDirectShowGraph::SetDisplayWindow(HWND window) {
  if (!mVideoWindowControl) return false;
  // Stored before the calls below because Resize measures this window.
  mDisplayWindow = window;
  if (!Succeeds(mVideoWindowControl->put_Owner(reinterpret_cast<OAHWND>(window)), "SetDisplayWindow", "the owner"))
    return false;
  // Clearing the owner is all that a null window needs; there is no client area to fit.
  if (!window) return true;
  // The chain stops at the first failure and leaves the earlier settings in place.
  return Succeeds(mVideoWindowControl->put_Left(0), "SetDisplayWindow", "the left edge") &&
         Succeeds(mVideoWindowControl->put_Top(0), "SetDisplayWindow", "the top edge") && Resize() &&
         Succeeds(mVideoWindowControl->put_WindowStyle(static_cast<LONG>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)),
                  "SetDisplayWindow", "the child style");
}

bool CDirectShowGraph::Resize() {
  if (!mGraphBuilder || !mDisplayWindow) return false;
  RECT client{};
  GetClientRect(mDisplayWindow, &client);
  // The interface is asked for again if Create did not get it.
  if (!mVideoWindowControl) mVideoWindowControl = QueryRef<IVideoWindow>(mGraphBuilder.Get(), IID_IVideoWindow);
  if (!mVideoWindowControl) return false;
  return Succeeds(mVideoWindowControl->put_Width(client.right - client.left), "Resize", "the width") &&
         Succeeds(mVideoWindowControl->put_Height(client.bottom - client.top), "Resize", "the height");
}

bool CDirectShowGraph::SetNotifyWindow(HWND window) {
  if (!mEvents) return false;
  // The graph posts WM_GRAPH_NOTIFY to this window when events wait; a null window ends the
  // posting.
  return Succeeds(mEvents->SetNotifyWindow(reinterpret_cast<OAHWND>(window), static_cast<LONG>(WM_GRAPH_NOTIFY), 0),
                  "SetNotifyWindow", "the event window");
}

void CDirectShowGraph::SetNotificationWindow(const CWnd* window) {
  SetNotifyWindow(window ? window->GetSafeHwnd() : nullptr);
}

bool CDirectShowGraph::ShowWindow(bool show) {
  return mVideoWindowControl &&
         Succeeds(mVideoWindowControl->put_Visible(show ? OATRUE : OAFALSE), "ShowWindow", show ? "shown" : "hidden");
}

bool CDirectShowGraph::ShowFullScreen(bool fullScreen) {
  return mVideoWindowControl && Succeeds(mVideoWindowControl->put_FullScreenMode(fullScreen ? OATRUE : OAFALSE),
                                         "ShowFullScreen", fullScreen ? "on" : "off");
}

void CDirectShowGraph::HandleEvent(WPARAM, LPARAM) {
  if (!mEvents) return;
  LONG code = 0;
  LONG_PTR param1 = 0, param2 = 0;
  // One notification may stand for several events, so the queue is drained; the zero timeout makes
  // GetEvent fail at once when it is empty, which ends the loop.
  while (SUCCEEDED(mEvents->GetEvent(&code, &param1, &param2, 0))) {
    // A user abort carries no result code in its first parameter, so E_ABORT stands in. The value
    // is copied before the parameters are freed.
    const HRESULT result = code == EC_USERABORT ? E_ABORT : static_cast<HRESULT>(param1);
    mEvents->FreeEventParams(code, param1, param2);
    // Returns straight from EndRun without another look at the queue, since the graph may have
    // been deleted in it.
    if (code == EC_COMPLETE || IsAbort(code)) return EndRun(code, result);
  }
}

void CDirectShowGraph::EndRun(LONG code, HRESULT result) {
  // The listeners may delete the graph (the batch loop moves on to its next item inside the
  // broadcast): nothing of it is touched unless it survived.
  if (code == EC_COMPLETE) {
    LONG handled = 0;
    // The flag lives on the stack, so it can be read whatever became of the graph. A listener that
    // sets it takes over, and the graph is neither stopped nor reset here.
    if (!SurvivesBroadcast(kGraphCompleteMessage, &handled, nullptr) || handled) return;
    // A graph that reports completion stays in the running state until it is stopped.
    Stop();
    ResetPosition();
    return;
  }
  SGraphErrorData error{code, result, 0};
  if (!SurvivesBroadcast(kGraphErrorMessage, &error, nullptr) || error.handled) return;
  Stop();
}

bool CDirectShowGraph::Play() {
  if (!mGraphBuilder || !mControl || IsPlaying()) return false;
  const HRESULT result = mControl->Run();
  // Sent even when Run failed, so that listeners read the actual state again.
  Broadcast(kPlayStateMessage, nullptr, nullptr);
  return Succeeds(result, "Play", "the graph would not run");
}

bool CDirectShowGraph::Pause() {
  if (!mGraphBuilder || !mControl || IsPaused()) return false;
  const HRESULT result = mControl->Pause();
  Broadcast(kPlayStateMessage, nullptr, nullptr);
  return Succeeds(result, "Pause", "the graph would not pause");
}

bool CDirectShowGraph::Stop() {
  if (!mGraphBuilder || !mControl || IsStopped()) return false;
  const HRESULT result = mControl->Stop();
  // Stopping may finish late, so the state is polled: at most ten sleeps of 50 ms and ten queries
  // of up to 10 ms, about 600 ms, after which it goes on regardless.
  for (int wait = 0; wait < kStopWaits && !IsStopped(); ++wait) Sleep(kStopWait);
  Broadcast(kPlayStateMessage, nullptr, nullptr);
  return Succeeds(result, "Stop", "the graph would not stop");
}

bool CDirectShowGraph::InState(FILTER_STATE state) {
  // Without a graph all three state questions answer false, so "not playing" does not mean
  // "stopped".
  if (!mGraphBuilder || !mControl) return false;
  OAFilterState current = State_Stopped;
  // A transition still under way is also a success code of GetState, so the state it reports then
  // counts as well.
  return SUCCEEDED(mControl->GetState(kStateTimeout, &current)) && current == state;
}

bool CDirectShowGraph::IsPlaying() { return InState(State_Running); }
bool CDirectShowGraph::IsPaused() { return InState(State_Paused); }
bool CDirectShowGraph::IsStopped() { return InState(State_Stopped); }

// Tries to move by frames and, failing that, by time. The result is true only for the frame route:
// the time fallback may move the position and still give false.
bool CDirectShowGraph::Step(LONGLONG frames) {
  if (!mSeeker) return false;
  bool stepped = false;
  if (SUCCEEDED(mSeeker->SetTimeFormat(&TIME_FORMAT_FRAME))) {
    LONGLONG frame = 0;
    if (SUCCEEDED(mSeeker->GetCurrentPosition(&frame))) {
      LONGLONG target = frame + frames;
      if (target < 0) {
        stepped = true;  // at the first frame a step back stays where it is
      } else {
        const HRESULT moved = mSeeker->SetPositions(&target, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame,
                                                    nullptr, AM_SEEKING_NoPositioning);
        stepped = Succeeds(moved, "Step", "to frame " + std::to_string(target));
      }
    }
  }
  // Restored before the fallback, whose GetPosition and SetPosition reckon in media time.
  mSeeker->SetTimeFormat(&TIME_FORMAT_MEDIA_TIME);
  if (stepped) return true;
  // From 2.0 s a step of -1 asks for about 1.933 s.
  if (double position = 0; GetPosition(position)) SetPosition(position + static_cast<double>(frames) * kFallbackStep);
  return false;
}

bool CDirectShowGraph::StepForward() { return Step(1); }
bool CDirectShowGraph::StepBackward() { return Step(-1); }

void CDirectShowGraph::TurnOffReferenceClock() {
  // Without a clock the graph renders samples as fast as they arrive instead of at their time
  // stamps.
  if (mMediaFilter) mMediaFilter->SetSyncSource(nullptr);
}

bool CDirectShowGraph::GetDuration(double& seconds) {
  LONGLONG duration = 0;
  // On failure the caller's variable keeps its old value, as in the three getters that follow.
  if (!mSeeker || FAILED(mSeeker->GetDuration(&duration))) return false;
  seconds = Seconds(duration);
  return true;
}

bool CDirectShowGraph::GetPosition(double& seconds) {
  LONGLONG position = 0;
  if (!mSeeker || FAILED(mSeeker->GetCurrentPosition(&position))) return false;
  seconds = Seconds(position);
  return true;
}

bool CDirectShowGraph::GetStop(double& seconds) {
  LONGLONG current = 0, stop = 0;
  if (!mSeeker || FAILED(mSeeker->GetPositions(&current, &stop))) return false;
  seconds = Seconds(stop);
  return true;
}

bool CDirectShowGraph::GetPlayDuration(double& seconds) {
  LONGLONG current = 0, stop = 0;
  if (!mSeeker || FAILED(mSeeker->GetPositions(&current, &stop))) return false;
  // This is what remains from the current position to the stop position, not the length of the
  // whole medium.
  seconds = Seconds(stop - current);
  return true;
}

void CDirectShowGraph::SetPosition(double seconds) {
  if (!mSeeker) return;
  LONGLONG position = Truncated(seconds);
  Succeeds(mSeeker->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
           "SetPosition", std::to_string(seconds) + " s");
}

void CDirectShowGraph::SetStop(double seconds) {
  if (!mSeeker) return;
  LONGLONG stop = Rounded(seconds);
  Succeeds(mSeeker->SetPositions(nullptr, AM_SEEKING_NoPositioning, &stop, AM_SEEKING_AbsolutePositioning), "SetStop",
           std::to_string(seconds) + " s");
}

// Sets the stop position the given time after the current position. With no known duration it
// plays from zero instead.
void CDirectShowGraph::SetPlayDuration(double seconds) {
  if (!mSeeker) return;
  LONGLONG start = 0, stop = Rounded(seconds);
  if (double duration = 0; GetDuration(duration)) {
    double current = 0;
    // In a 10 s medium, 3 s from position 8 would reach 11, so nothing changes; from position 4
    // the range becomes 4 to 7.
    if (!GetPosition(current) || current + seconds >= duration) return;
    start = Rounded(current);
    stop = start + Rounded(seconds);
  }
  Succeeds(mSeeker->SetPositions(&start, AM_SEEKING_AbsolutePositioning, &stop, AM_SEEKING_AbsolutePositioning),
           "SetPlayDuration", std::to_string(seconds) + " s");
}
