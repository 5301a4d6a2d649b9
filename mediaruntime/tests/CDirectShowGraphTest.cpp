// The graph wrapper: creation, run states, the seeker and its time conversions, stepping, the
// event drain and its broadcasts, and hosting the video in a window.
#include "GraphEvents.h"
#include "RuntimeFixture.h"
#include "com/Variant.h"
#include "dshow/Errors.h"

namespace {

// One second of media time, in units of 100 ns.
constexpr LONGLONG kSecond = 10000000;
// Queued behind an event that ends the run, to show where the drain stops.
constexpr LONG kLaterEvent = 0x50;

// Holds one created graph with a listener, and a source filter with its pin that tests set up when
// they need a seeker. Members are destroyed in reverse order: the pin, then its filter, and the
// graph last.
class GraphTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
    mGraph.AddListener(&mListener);
  }

  // A filter in the graph whose output pin seeks: media time, and frames when asked.
  void AddSeekingSource(DWORD seeking, LONGLONG duration, LONGLONG position) {
    // The preset takes effect at creation, so the order of preset, Create and SetSeeking matters.
    // SetSeeking then addresses the first pin by index 0.
    Preset(CLSID_LxFakeFilterA, {OutputPin(u"Out", MEDIATYPE_Video, MEDIASUBTYPE_YUY2, seeking)});
    ASSERT_TRUE(mSource.Create());
    Fake(mSource)->SetSeeking(0, duration, position, 0);
  }
  SLxSeekRecord SeekRecord() {
    SLxSeekRecord record{};
    Fake(mSource)->GetSeekRecord(0, &record);
    return record;
  }
  void Notify(LONG code, LONG_PTR param1 = 0, LONG_PTR param2 = 0) {
    // Puts an event into the graph's queue the way a filter would. Nothing handles it until
    // HandleEvent runs, directly or through an attached window.
    QueryRef<IMediaEventSink>(mGraph.GetGraph(), IID_IMediaEventSink)->Notify(code, param1, param2);
  }
  // The events still queued, taken.
  std::vector<LONG> Remaining() {
    std::vector<LONG> codes;
    TComRef<IMediaEventEx> events = QueryRef<IMediaEventEx>(mGraph.GetGraph(), IID_IMediaEventEx);
    LONG code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    // With a timeout of 0 GetEvent fails at once on an empty queue, which ends the loop instead of
    // blocking it.
    while (SUCCEEDED(events->GetEvent(&code, &p1, &p2, 0))) {
      // Some events carry allocated parameters, and whoever takes an event must free them.
      events->FreeEventParams(code, p1, p2);
      codes.push_back(code);
    }
    return codes;
  }

  CDirectShowGraph mGraph;
  CGraphListener mListener;
  CTestFilter mSource{&mGraph, "Source", CLSID_LxFakeFilterA};
  CFilterPin mSourcePin{&mSource, "Out", false};
};

TEST_F(GraphTest, OneManagerAtATime) {
  IGraphBuilder* first = mGraph.GetGraph();
  ASSERT_TRUE(first);
  // The wrapper refuses a second Create and keeps its manager. CDirectShowAdministrator::Create
  // differs: it tears down the old graph and builds anew.
  EXPECT_FALSE(mGraph.Create());
  EXPECT_EQ(mGraph.GetGraph(), first);
  mGraph.Release();
  EXPECT_EQ(mGraph.GetGraph(), nullptr);
  EXPECT_FALSE(mGraph.Play());
  // Without a manager there is no state at all, so even stopped is answered with false.
  EXPECT_FALSE(mGraph.IsStopped());
  EXPECT_TRUE(mGraph.Create());
}

TEST_F(GraphTest, RunStateRequestsAreRefusedInTheirOwnStateAndBroadcastOtherwise) {
  EXPECT_TRUE(mGraph.IsStopped());
  EXPECT_FALSE(mGraph.Stop());
  EXPECT_TRUE(mListener.codes.empty());

  EXPECT_TRUE(mGraph.Pause());
  EXPECT_TRUE(mGraph.IsPaused());
  EXPECT_FALSE(mGraph.Pause());
  EXPECT_TRUE(mGraph.Play());
  EXPECT_TRUE(mGraph.IsPlaying());
  EXPECT_FALSE(mGraph.Play());
  EXPECT_TRUE(mGraph.Stop());
  EXPECT_TRUE(mGraph.IsStopped());
  // Only the three accepted requests broadcast. The refused Stop, Pause and Play leave no message.
  EXPECT_EQ(mListener.codes, (std::vector<LONG>{kPlayStateMessage, kPlayStateMessage, kPlayStateMessage}));
}

TEST_F(GraphTest, PositionsTruncateWhileStopsAndSpansRound) {
  AddSeekingSource(kLxFakeSeeking, 60 * kSecond, 5 * kSecond);
  mGraph.ReconnectSeeker(&mSourcePin);
  ASSERT_TRUE(mGraph.SeekerConnected());
  EXPECT_EQ(mListener.codes, std::vector<LONG>{kSeekerConnectedMessage});

  // 1.23456789 s is 12345678.9 units. SetPosition cuts it to 12345678, while SetStop rounds it to
  // 12345679.
  mGraph.SetPosition(1.23456789);
  SLxSeekRecord record = SeekRecord();
  EXPECT_EQ(record.current, 12345678);
  EXPECT_EQ(record.currentFlags, AM_SEEKING_AbsolutePositioning);
  EXPECT_EQ(record.stopFlags, AM_SEEKING_NoPositioning);
  mGraph.SetStop(1.23456789);
  record = SeekRecord();
  EXPECT_EQ(record.stop, 12345679);
  // Each call moves one end only and marks the other as not positioned, so setting the stop
  // doesn't make the stream jump.
  EXPECT_EQ(record.stopFlags, AM_SEEKING_AbsolutePositioning);
  EXPECT_EQ(record.currentFlags, AM_SEEKING_NoPositioning);
  double seconds = 0;
  ASSERT_TRUE(mGraph.GetStop(seconds));
  EXPECT_DOUBLE_EQ(seconds, 1.2345679);
  ASSERT_TRUE(mGraph.GetDuration(seconds));
  EXPECT_DOUBLE_EQ(seconds, 60.0);
  mGraph.ResetPosition();
  ASSERT_TRUE(mGraph.GetPosition(seconds));
  EXPECT_EQ(seconds, 0.0);
}

TEST_F(GraphTest, PlayDurationSpansFromTheCurrentPositionUnlessItReachesTheEnd) {
  AddSeekingSource(kLxFakeSeeking, 60 * kSecond, 0);
  mGraph.ReconnectSeeker(&mSourcePin);
  struct SCase {
    double position, span;
    bool changes;
    LONGLONG start, stop;
  };
  const SCase table[] = {
      {5, 10, true, 5 * kSecond, 15 * kSecond},
      {1.00000004, 0.33333336, true, 10000000, 13333334},
      {55, 10, false, 0, 0},
      {50, 10, false, 0, 0},  // reaching the end is enough
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.position);
    mGraph.SetPosition(c.position);
    // SetPosition is a request too, so the count is taken after it.
    const LONG calls = SeekRecord().calls;
    mGraph.SetPlayDuration(c.span);
    const SLxSeekRecord record = SeekRecord();
    // Start and stop go out together in a single request.
    ASSERT_EQ(record.calls, calls + (c.changes ? 1 : 0));
    if (!c.changes) continue;
    EXPECT_EQ(record.current, c.start);
    EXPECT_EQ(record.stop, c.stop);
    EXPECT_EQ(record.stopFlags, AM_SEEKING_AbsolutePositioning);
    double span = 0;
    ASSERT_TRUE(mGraph.GetPlayDuration(span));
    // One unit is 1e-7 s, so this allows for the rounding of the span: 0.33333336 reads back as
    // 0.3333334.
    EXPECT_NEAR(span, c.span, 1e-7);
  }
}

// A frame step changes the time format for its request. Where frames are not supported or the
// frame is refused, the step is 1/15 s, or 666666.67 units, with the target truncated: 5 s becomes
// 50666666 forward and 49333333 back.
TEST_F(GraphTest, StepsGoByFramesOrFallBackToAFifteenthOfASecond) {
  struct SCase {
    const char* label;
    DWORD seeking;
    LONGLONG position;
    bool forward;
    // True for a step by frames, and also for a step back that is already at the first frame. The
    // time fallback answers false even when it moves.
    bool answer;
    LONGLONG target;  // the position asked for; -1: none
    GUID format;      // of the request
  };
  // The length of a frame in units of 100 ns, 40 ms. Position 10 * frame is thus frame 10, and the
  // steps ask for 11 and 9.
  const LONGLONG frame = 400000;
  const SCase table[] = {
      {"frame forward", kLxFakeFrames, 10 * frame, true, true, 11, TIME_FORMAT_FRAME},
      {"frame back", kLxFakeFrames, 10 * frame, false, true, 9, TIME_FORMAT_FRAME},
      {"back at the first frame", kLxFakeFrames, 0, false, true, -1, GUID_NULL},
      // A frame the seeker refuses (it lies past the end) is no step: the fallback moves 1/15 s,
      // which the seeker refuses too, and the answer is false either way.
      {"frame forward refused", kLxFakeFrames, 60 * kSecond, true, false, 60 * kSecond + 666666, TIME_FORMAT_MEDIA_TIME},
      {"frame back refused", kLxFakeFrames, 70 * kSecond, false, false, 70 * kSecond - 666667, TIME_FORMAT_MEDIA_TIME},
      {"time forward", kLxFakeSeeking, 5 * kSecond, true, false, 50666666, TIME_FORMAT_MEDIA_TIME},
      {"time back", kLxFakeSeeking, 5 * kSecond, false, false, 49333333, TIME_FORMAT_MEDIA_TIME},
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.label);
    // The pin goes before its filter, and the filter before the next preset: a filter that still
    // existed would keep the seeking of the row before.
    mSourcePin.Release();
    mSource.Release();
    AddSeekingSource(c.seeking, 60 * kSecond, c.position);
    mGraph.ReconnectSeeker(&mSourcePin);
    EXPECT_EQ(c.forward ? mGraph.StepForward() : mGraph.StepBackward(), c.answer);
    const SLxSeekRecord record = SeekRecord();
    if (c.target < 0) {
      EXPECT_EQ(record.calls, 0);
    } else {
      EXPECT_EQ(record.current, c.target);
      EXPECT_EQ(record.timeFormat, c.format);
      // Only the positioning bits are compared, so other flags may be set as well.
      EXPECT_EQ(record.currentFlags & AM_SEEKING_PositioningBitsMask, AM_SEEKING_AbsolutePositioning);
    }
    GUID format = GUID_NULL;
    QueryRef<IMediaSeeking>(mSourcePin.GetPin(), IID_IMediaSeeking)->GetTimeFormat(&format);
    // The format must be back at media time after every step, or later positions would be read as
    // frame numbers.
    EXPECT_EQ(format, TIME_FORMAT_MEDIA_TIME);
  }
  mGraph.DisconnectSeeker();
  EXPECT_FALSE(mGraph.StepForward());
}

TEST_F(GraphTest, SeekerMovesBetweenTheGraphAndAPin) {
  // With no seeking flags the pin offers no seeking, as the step to the pin below needs.
  AddSeekingSource(0, 0, 0);
  mGraph.ConnectSeeker();
  mGraph.ConnectSeeker();  // one is held already
  EXPECT_EQ(mListener.codes, std::vector<LONG>{kSeekerConnectedMessage});
  // A pin that cannot seek leaves no seeker behind.
  mGraph.ReconnectSeeker(&mSourcePin);
  EXPECT_FALSE(mGraph.SeekerConnected());
  EXPECT_EQ(mListener.codes, (std::vector<LONG>{kSeekerConnectedMessage, kSeekerDisconnectedMessage}));
  // Without an argument the seeker comes from the graph again. Passing a null pin is something
  // else: it only drops the seeker.
  mGraph.ReconnectSeeker();
  EXPECT_TRUE(mGraph.SeekerConnected());
  mGraph.ReconnectSeeker(nullptr);
  EXPECT_FALSE(mGraph.SeekerConnected());
  // Two connections, both from the graph, and two losses: the pin that cannot seek and the null
  // pin.
  EXPECT_EQ(mListener.Count(kSeekerConnectedMessage), 2);
  EXPECT_EQ(mListener.Count(kSeekerDisconnectedMessage), 2);
  double seconds = -1;
  EXPECT_FALSE(mGraph.GetPosition(seconds));
  EXPECT_EQ(seconds, -1);
}

TEST_F(GraphTest, OneNotificationDrainsUpToTheCompletionAndLeavesLaterEvents) {
  AddSeekingSource(kLxFakeSeeking, 60 * kSecond, 5 * kSecond);
  mGraph.ReconnectSeeker(&mSourcePin);
  // The queue ends up as clock change, completion, later event. The first HandleEvent has to go
  // past the clock change to find the completion.
  Notify(EC_CLOCK_CHANGED);
  ASSERT_TRUE(mGraph.Play());  // the source leads to no renderer: the run completes at once
  Notify(kLaterEvent);
  mGraph.HandleEvent(0, 0);
  EXPECT_EQ(mListener.Count(kGraphCompleteMessage), 1);
  // Nobody handled it: the graph is stopped and rewound.
  EXPECT_TRUE(mGraph.IsStopped());
  EXPECT_EQ(SeekRecord().current, 0);
  EXPECT_EQ(Remaining(), std::vector<LONG>{kLaterEvent});
  mGraph.HandleEvent(0, 0);
  EXPECT_EQ(mListener.Count(kGraphCompleteMessage), 1);
}

TEST_F(GraphTest, HandledCompletionLeavesTheGraphToItsListener) {
  mListener.react = [](LONG code, void* p1) {
    // For a completion the first pointer leads to a LONG. Setting it to 1 tells the graph that the
    // listener takes over, and the graph then neither stops nor rewinds.
    if (code == kGraphCompleteMessage) *static_cast<LONG*>(p1) = 1;
  };
  CEventWindow window;
  window.Attach(&mGraph);
  ASSERT_TRUE(mGraph.Play());
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return mListener.Count(kGraphCompleteMessage) == 1; }));
  EXPECT_TRUE(mGraph.IsPlaying());
}

TEST_F(GraphTest, AbortsEndTheRunWithTheGraphErrorBroadcast) {
  struct SCase {
    LONG code;
    // Sent as the event's first parameter. Both error aborts pass it on as the result, while a
    // user abort carries no code and is reported as E_ABORT.
    HRESULT carried;
    HRESULT result;
  };
  const SCase table[] = {
      {EC_ERRORABORT, VFW_E_TYPE_NOT_ACCEPTED, VFW_E_TYPE_NOT_ACCEPTED},
      {EC_ERRORABORTEX, E_OUTOFMEMORY, E_OUTOFMEMORY},
      {EC_USERABORT, 0, E_ABORT},
  };
  for (const SCase& c : table) {
    SCOPED_TRACE(c.code);
    mListener.codes.clear();
    mListener.errors.clear();
    ASSERT_TRUE(mGraph.Pause());  // paused, so no completion comes first
    Notify(EC_CLOCK_CHANGED);
    // The extended abort carries a string as its second parameter. It has to be a BSTR, because
    // freeing the event's parameters frees it.
    Notify(c.code, c.carried, c.code == EC_ERRORABORTEX ? reinterpret_cast<LONG_PTR>(SysAllocString(u"broken")) : 0);
    Notify(kLaterEvent);
    mGraph.HandleEvent(0, 0);
    ASSERT_EQ(mListener.errors.size(), 1u);
    EXPECT_EQ(mListener.errors[0].eventCode, c.code);
    EXPECT_EQ(mListener.errors[0].result, c.result);
    EXPECT_EQ(mListener.Count(kGraphCompleteMessage), 0);
    // Unhandled, the graph stops itself; what came after the abort waits for the next message.
    EXPECT_TRUE(mGraph.IsStopped());
    // Taking the remaining events also empties the queue for the next row.
    EXPECT_EQ(Remaining(), std::vector<LONG>{kLaterEvent});
  }
}

TEST_F(GraphTest, ListenerMayDeleteTheGraphInsideItsEndBroadcast) {
  for (const LONG ending : {EC_COMPLETE, EC_ERRORABORT}) {
    for (const bool handled : {true, false}) {
      SCOPED_TRACE(std::to_string(ending) + (handled ? " handled" : " unhandled"));
      CEventWindow window;
      // Owned by the listener's reaction below, which deletes it in the middle of the broadcast.
      // The graph must not touch its own members once that broadcast returns, handled or not.
      auto* graph = new CDirectShowGraph;
      ASSERT_TRUE(graph->Create());
      CGraphListener loop;
      graph->AddListener(&loop);
      // The batch loop releases the graph and moves on inside the broadcast.
      loop.react = [&](LONG code, void* p1) {
        // The play-state message arrives first and has to pass, or the graph would be deleted
        // inside Play or Pause.
        if (code != kGraphCompleteMessage && code != kGraphErrorMessage) return;
        // The completion brings a LONG and the abort an SGraphErrorData, so the flag is set
        // through a different type for each.
        if (handled) code == kGraphCompleteMessage ? void(*static_cast<LONG*>(p1) = 1) : void(static_cast<SGraphErrorData*>(p1)->handled = 1);
        // The window lets go of the graph before the delete, so that a notification still in its
        // queue cannot reach a deleted object.
        window.Attach(nullptr);
        delete graph;
      };
      window.Attach(graph);
      if (ending == EC_COMPLETE) {
        ASSERT_TRUE(graph->Play());  // completes at once: no renderer
      } else {
        ASSERT_TRUE(graph->Pause());
        QueryRef<IMediaEventSink>(graph->GetGraph(), IID_IMediaEventSink)->Notify(ending, E_FAIL, 0);
      }
      // Two messages make up a full run here: the play state, then the completion or the error.
      ASSERT_TRUE(CEventWindow::PumpUntil([&] { return loop.codes.size() >= 2; }));
      EXPECT_EQ(loop.GetBroadcasterCount(), 0);
      // A notification that comes late finds nothing to do.
      PostMessage(window.Handle(), WM_GRAPH_NOTIFY, 0, 0);
      // Posting only queues the message, so this count doesn't include it yet and the wait below
      // proves that it was delivered.
      const int seen = window.Notifications();
      ASSERT_TRUE(CEventWindow::PumpUntil([&] { return window.Notifications() > seen; }));
    }
  }
}

TEST_F(GraphTest, ReleasedGraphTakesNoEvents) {
  ASSERT_TRUE(mGraph.Play());
  // The completion of the run may still be queued at this point. Releasing gives up the queue with
  // the manager, so the late HandleEvent broadcasts nothing.
  mGraph.Release();
  mGraph.HandleEvent(0, 0);
  EXPECT_EQ(mListener.Count(kGraphCompleteMessage), 0);
  EXPECT_FALSE(mGraph.SetNotifyWindow(nullptr));
}

TEST_F(GraphTest, VideoGoesIntoTheDisplayWindowAndBackOut) {
  CEventWindow display(352, 288);
  EXPECT_FALSE(mGraph.SetDisplayWindow(display.Handle()));  // no video to place yet: nothing placed
  EXPECT_FALSE(mGraph.ShowWindow(true));

  // The preset gives the filter a video window, which is what makes placing and showing succeed
  // from here on.
  Preset(CLSID_LxFakeFilterB, {InputPin(u"In")}, kLxFakeVideoWindow);
  CTestFilter renderer(&mGraph, "Video", CLSID_LxFakeFilterB);
  ASSERT_TRUE(renderer.Create());
  // Reads the fake's record anew on each call, so every check sees the current state.
  const auto shown = [&] {
    SLxVideoWindowRecord record{};
    Fake(renderer)->GetVideoWindow(&record);
    return record;
  };
  ASSERT_TRUE(mGraph.SetDisplayWindow(display.Handle()));
  SLxVideoWindowRecord record = shown();
  // The video becomes a child of the display window and fills its client area from the origin.
  EXPECT_EQ(record.owner, reinterpret_cast<OAHWND>(display.Handle()));
  EXPECT_EQ(record.left, 0);
  EXPECT_EQ(record.top, 0);
  EXPECT_EQ(record.width, 352);
  EXPECT_EQ(record.height, 288);
  EXPECT_EQ(record.style, static_cast<LONG>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
  EXPECT_TRUE(mGraph.ShowWindow(true));
  EXPECT_TRUE(mGraph.ShowFullScreen(false));
  EXPECT_EQ(shown().visible, OATRUE);
  EXPECT_EQ(shown().fullScreen, OAFALSE);

  // Moving the display window doesn't resize the video by itself. Resize reads the window's new
  // size and passes it on.
  MoveWindow(display.Handle(), 0, 0, 640, 360, FALSE);
  mGraph.Resize();
  EXPECT_EQ(shown().width, 640);
  EXPECT_EQ(shown().height, 360);

  // Releasing undoes the hosting while the display window still exists: the video is hidden and
  // loses its owner and its message drain. The renderer's wrapper is still alive, so the record
  // can be read afterwards.
  mGraph.Release();
  record = shown();
  EXPECT_EQ(record.visible, OAFALSE);
  EXPECT_EQ(record.owner, 0);
  EXPECT_EQ(record.drain, 0);
}

TEST_F(GraphTest, ReferenceClockCanBeTurnedOff) {
  Preset(CLSID_LxFakeFilterB, {});
  CTestFilter writer(&mGraph, "Writer", CLSID_LxFakeFilterB);
  ASSERT_TRUE(writer.Create());
  // Turned off before the graph leaves the stopped state, since a graph otherwise picks a clock of
  // its own when it first pauses or runs. The check after Pause shows that the writer still has
  // none.
  mGraph.TurnOffReferenceClock();
  ASSERT_TRUE(mGraph.Pause());
  BOOL cleared = FALSE;
  Fake(writer)->GetSyncSourceCleared(&cleared);
  EXPECT_TRUE(cleared);
}

}  // namespace
