#pragma once
// One filter graph manager for the whole of one task (a conversion, a playback, a probe): its
// control, events, reference clock and video window; pin connections for the pin wrappers; run,
// pause and stop; a seeker (the graph's, or one pin's) through which positions are read and set in
// seconds; and the graph's events, taken on the UI thread, turned into broadcasts.
//
// Times are seconds as double; positions convert to 100 ns units by truncation, stop times and
// spans by rounding to the nearest unit.
#include "dshow/Events.h"
#include "dshow/Graph.h"
#include "dshow/Seeking.h"
#include "dshow/Video.h"
#include "enginebase/CBroadcaster.h"
#include "mediaruntime/TComRef.h"
#include "win32/Window.h"

class CDirectShowWindow;
class CFilterPin;
class CWnd;

// Broadcasts of the graph (first pointer, second pointer).
constexpr LONG kSeekerConnectedMessage = 1000;     // the graph, null
constexpr LONG kSeekerDisconnectedMessage = 1001;  // the graph, null; before the seeker goes
constexpr LONG kGraphCompleteMessage = 1002;       // LONG* handled flag (0), null
constexpr LONG kPlayStateMessage = 1003;           // null, null; after each run-state request
constexpr LONG kGraphErrorMessage = 1004;          // SGraphErrorData*, null

// A run that ended with an abort instead of its completion: the event, the failure it carried
// (E_ABORT for a user's abort), and the flag a listener sets once it has stopped the graph.
struct SGraphErrorData {
  LONG eventCode;
  HRESULT result;
  LONG handled;
};

class CDirectShowGraph : public CBroadcaster {
 public:
  CDirectShowGraph() = default;
  ~CDirectShowGraph() override;

  // False when a manager exists or none can be made; the interfaces it lacks stay null and make
  // their operations answer false.
  virtual bool Create();
  // Drops the seeker, the interfaces and the manager; a Create may follow.
  virtual void Release();
  IGraphBuilder* GetGraph() const { return mGraphBuilder.Get(); }

  // The graph's own seeker (nothing when one is held), in media time; broadcasts 1000.
  void ConnectSeeker();
  // Seeks through the pin instead (nothing when it has no seeking); the old seeker goes first.
  void ReconnectSeeker(CFilterPin* pin);
  void ReconnectSeeker();
  // Broadcasts 1001, then drops the seeker.
  void DisconnectSeeker();
  bool SeekerConnected() const { return static_cast<bool>(mSeeker); }

  // Connects the output side of the two to the input side directly, with the type (null: any).
  bool ConnectPins(CFilterPin* a, CFilterPin* b, const AM_MEDIA_TYPE* type = nullptr);
  // Breaks the pin's side of its connection.
  void DisconnectPin(CFilterPin* pin);

  // Puts the video inside the window (its whole client area), or takes it out with null; false,
  // logged, when the video window refuses a step.
  bool SetDisplayWindow(HWND window);
  // Makes the window the graph's display and event window (CDirectShowWindow::SetGraph); null
  // detaches the attached one. Always true. The destructor detaches the window.
  bool SetVideoWindow(CDirectShowWindow* window);
  CDirectShowWindow* GetVideoWindow() const { return mVideoWindow; }
  // Fits the video to the display window's client area again; false without one, or when the
  // video window refuses the size.
  bool Resize();
  // The window that gets WM_GRAPH_NOTIFY for each event; null stops the messages. False when the
  // events refuse it.
  bool SetNotifyWindow(HWND window);
  void SetNotificationWindow(const CWnd* window);
  bool ShowWindow(bool show);
  bool ShowFullScreen(bool fullScreen);

  // For each WM_GRAPH_NOTIFY (the parameters are not used): takes the queued events up to the
  // first that ends the run and broadcasts its end. EC_COMPLETE broadcasts 1002 and, when no
  // listener set the handled flag, stops and rewinds; an abort (EC_ERRORABORT, EC_ERRORABORTEX,
  // EC_USERABORT) broadcasts kGraphErrorMessage and, when unhandled, stops. Other events are
  // dropped; events after the end stay queued. A listener may delete the graph in the broadcast.
  void HandleEvent(WPARAM wParam, LPARAM lParam);

  // False without the control, or when already in that state; otherwise the request is made and
  // broadcast (1003), and the answer is whether it succeeded.
  bool Play();
  bool Pause();
  // As Play, and waits up to 500 ms (ten waits of 50 ms) for the stopped state.
  bool Stop();
  // The manager's state, asked with a 10 ms time-out (a change under way counts).
  bool IsPlaying();
  bool IsPaused();
  bool IsStopped();

  // One frame on (or back) in frame time; a seeker without frames, or one that refuses the frame,
  // moves 1/15 s instead and answers false. Backward at frame 0 stays and answers true.
  bool StepForward();
  bool StepBackward();

  // The graph runs as fast as its filters deliver.
  void TurnOffReferenceClock();

  // Through the seeker; false without one or when it fails.
  bool GetDuration(double& seconds);
  bool GetPosition(double& seconds);
  bool GetStop(double& seconds);
  bool GetPlayDuration(double& seconds);
  // Through the seeker; nothing without one, failures logged.
  void SetPosition(double seconds);
  void ResetPosition() { SetPosition(0); }
  void SetStop(double seconds);
  // Plays a span from the current position: nothing when it would reach the end.
  void SetPlayDuration(double seconds);

 private:
  bool InState(FILTER_STATE state);
  bool Step(LONGLONG frames);
  void UseSeeker(TComRef<IMediaSeeking> seeker);
  void EndRun(LONG code, HRESULT result);

  TComRef<IMediaSeeking> mSeeker;
  TComRef<IGraphBuilder> mGraphBuilder;
  TComRef<IMediaControl> mControl;
  TComRef<IMediaEventEx> mEvents;
  TComRef<IMediaFilter> mMediaFilter;
  TComRef<IVideoWindow> mVideoWindowControl;
  HWND mDisplayWindow = nullptr;  // not owned
  CDirectShowWindow* mVideoWindow = nullptr;  // not owned
};
