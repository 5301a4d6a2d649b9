// The event queue: completion once every renderer has ended, other events as they come, and the
// notify window.
#include <thread>

#include "GraphFixture.h"
#include "com/Variant.h"
#include "win32/Message.h"
#include "win32/Window.h"

namespace {

class GraphEventsTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    mControl = Graph<IMediaControl>(IID_IMediaControl);
    mEvents = Graph<IMediaEventEx>(IID_IMediaEventEx);
    // No test here depends on stream times, so the graph runs without a clock.
    Graph<IMediaFilter>(IID_IMediaFilter)->SetSyncSource(nullptr);
  }

  // A source feeding two renderers.
  void BuildTwoRenderers() {
    mSource = Add("source", {PINDIR_OUTPUT, PINDIR_OUTPUT});
    mVideo = Add("video", {PINDIR_INPUT});
    mAudio = Add("audio", {PINDIR_INPUT});
    ASSERT_EQ(Join(mSource->Pin(0), mVideo->Pin(0)), S_OK);
    ASSERT_EQ(Join(mSource->Pin(1), mAudio->Pin(0)), S_OK);
  }

  struct SEvent {
    LONG code;
    LONG_PTR param1;
    LONG_PTR param2;
    // Lets whole lists of events be compared in one expectation.
    bool operator==(const SEvent&) const = default;
  };
  // The events queued now, parameters freed.
  std::vector<SEvent> Drain() {
    std::vector<SEvent> events;
    SEvent event{};
    // A wait of 0 makes GetEvent fail as soon as the queue is empty, which ends the loop instead
    // of blocking it.
    while (mEvents->GetEvent(&event.code, &event.param1, &event.param2, 0) == S_OK) {
      // The list keeps the plain numbers. The string of an EC_ERRORABORTEX is gone after this, so
      // param2 may be compared but not read.
      mEvents->FreeEventParams(event.code, event.param1, event.param2);
      events.push_back(event);
    }
    return events;
  }

  TComPtr<IMediaControl> mControl;
  TComPtr<IMediaEventEx> mEvents;
  CFakeFilter* mSource = nullptr;
  CFakeFilter* mVideo = nullptr;
  CFakeFilter* mAudio = nullptr;
};

TEST_F(GraphEventsTest, CompletionComesOnceEveryRendererHasEnded) {
  BuildTwoRenderers();
  ASSERT_EQ(mControl->Run(), S_OK);
  // Three reports arrive here, but from a single renderer, so the graph must remember who has
  // ended and not just count.
  mVideo->Notify(EC_COMPLETE);
  mVideo->Notify(EC_COMPLETE);
  mSource->Notify(EC_COMPLETE);
  EXPECT_TRUE(Drain().empty()) << "one renderer twice, and a filter that renders nothing";
  mAudio->Notify(EC_COMPLETE);
  EXPECT_EQ(Drain(), (std::vector<SEvent>{{EC_COMPLETE, S_OK, 0}}));
  mAudio->Notify(EC_COMPLETE);
  EXPECT_TRUE(Drain().empty()) << "once per run";

  // Video's report comes between the runs and is dropped, so audio alone does not complete the
  // second run until video reports again.
  ASSERT_EQ(mControl->Stop(), S_OK);
  mVideo->Notify(EC_COMPLETE);
  ASSERT_EQ(mControl->Run(), S_OK);
  mAudio->Notify(EC_COMPLETE);
  EXPECT_TRUE(Drain().empty()) << "an end reported while stopped does not count for the next run";
  mVideo->Notify(EC_COMPLETE);
  EXPECT_EQ(Drain(), (std::vector<SEvent>{{EC_COMPLETE, S_OK, 0}})) << "a new run counts anew";
}

TEST_F(GraphEventsTest, AnAbortedRunIsNotReportedAsComplete) {
  BuildTwoRenderers();
  for (const LONG abort : {EC_ERRORABORT, EC_USERABORT}) {
    ASSERT_EQ(mControl->Run(), S_OK);
    // Both renderers still report their end after the abort, as they may in practice. The abort
    // must be the only event in the queue.
    mSource->Notify(abort, E_FAIL);
    mVideo->Notify(EC_COMPLETE);
    mAudio->Notify(EC_COMPLETE);
    const std::vector<SEvent> events = Drain();
    ASSERT_EQ(events.size(), 1u) << abort;
    EXPECT_EQ(events[0].code, abort);
    // Ends the aborted run, so that the next Run starts with neither the abort nor the ends
    // reported in this one.
    ASSERT_EQ(mControl->Stop(), S_OK);
  }
  ASSERT_EQ(mControl->Run(), S_OK);
  mVideo->Notify(EC_COMPLETE);
  mAudio->Notify(EC_COMPLETE);
  EXPECT_EQ(Drain(), (std::vector<SEvent>{{EC_COMPLETE, S_OK, 0}})) << "the next run completes";
}

TEST_F(GraphEventsTest, CompletionWhilePausedWaitsForTheRunAndCarriesAFailure) {
  BuildTwoRenderers();
  ASSERT_EQ(mControl->Pause(), S_OK);
  // Both renderers have ended by the next line, yet nothing is queued while paused. Run then
  // delivers the completion with video's E_FAIL, although audio reported success after it.
  mVideo->Notify(EC_COMPLETE, E_FAIL);
  mAudio->Notify(EC_COMPLETE);
  EXPECT_TRUE(Drain().empty());
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(Drain(), (std::vector<SEvent>{{EC_COMPLETE, E_FAIL, 0}})) << "a renderer's failure is not lost";
}

TEST_F(GraphEventsTest, RenderersAreFedFiltersWithoutOutputsOrThatSaySo) {
  // Three branches, of which writer, preview and tee count as renderers. The first two have an
  // input and no output; the tee has an output in use but sets the renderer flag. The mux passes
  // its data on and does not count.
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT, PINDIR_OUTPUT, PINDIR_OUTPUT});
  CFakeFilter* decoder = Add("decoder", {PINDIR_INPUT, PINDIR_OUTPUT});  // its output leads nowhere
  CFakeFilter* mux = Add("mux", {PINDIR_INPUT, PINDIR_OUTPUT});
  CFakeFilter* writer = Add("writer", {PINDIR_INPUT});
  CFakeFilter* tee = Add("tee renderer", {PINDIR_INPUT, PINDIR_OUTPUT});
  CFakeFilter* preview = Add("preview", {PINDIR_INPUT});
  Add("unconnected", {PINDIR_INPUT});
  tee->SaysItRenders();
  ASSERT_EQ(Join(source->Pin(0), decoder->Pin(0)), S_OK);
  ASSERT_EQ(Join(source->Pin(1), mux->Pin(0)), S_OK);
  ASSERT_EQ(Join(mux->Pin(1), writer->Pin(0)), S_OK);
  ASSERT_EQ(Join(source->Pin(2), tee->Pin(0)), S_OK);
  ASSERT_EQ(Join(tee->Pin(1), preview->Pin(0)), S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  writer->Notify(EC_COMPLETE);
  preview->Notify(EC_COMPLETE);
  // Two of the three have ended, so the completion is still held back.
  EXPECT_TRUE(Drain().empty()) << "the tee says it renders";
  tee->Notify(EC_COMPLETE);
  EXPECT_EQ(Drain(), (std::vector<SEvent>{{EC_COMPLETE, S_OK, 0}}))
      << "neither the decoder left without a downstream nor the unconnected filter holds the graph up";
}

TEST_F(GraphEventsTest, AGraphWithoutRenderersCompletesAsItRuns) {
  Add("source", {PINDIR_OUTPUT});
  // With no renderer to wait for, the completion is queued by Run itself, and a caller waiting for
  // it does not hang.
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(Drain(), (std::vector<SEvent>{{EC_COMPLETE, S_OK, 0}}));
}

TEST_F(GraphEventsTest, OtherEventsAreQueuedAsTheyCome) {
  BuildTwoRenderers();
  EXPECT_EQ(mEvents->GetEvent(nullptr, nullptr, nullptr, 0), E_POINTER);
  LONG code = 0;
  LONG_PTR param1 = 0, param2 = 0;
  // The wait is 0, so an empty queue is reported at once.
  EXPECT_EQ(mEvents->GetEvent(&code, &param1, &param2, 0), E_ABORT) << "nothing queued";
  const TComPtr<IMediaEventSink> sink = Graph<IMediaEventSink>(IID_IMediaEventSink);
  // The graph is not running here; these events are queued in order all the same, and an abort
  // does not keep a later one out.
  sink->Notify(EC_ERRORABORT, E_OUTOFMEMORY, 0);
  sink->Notify(EC_USERABORT, 0, 0);
  // The string passes to the graph with Notify and to the caller with GetEvent, who hands it back
  // through FreeEventParams.
  sink->Notify(EC_ERRORABORTEX, E_FAIL, reinterpret_cast<LONG_PTR>(SysAllocString(u"decoder gave up")));
  // Left in the queue: the graph frees it.
  sink->Notify(EC_ERRORABORTEX, E_FAIL, reinterpret_cast<LONG_PTR>(SysAllocString(u"never taken")));
  ASSERT_EQ(mEvents->GetEvent(&code, &param1, &param2, 0), S_OK);
  EXPECT_EQ(code, EC_ERRORABORT);
  EXPECT_EQ(param1, E_OUTOFMEMORY);
  ASSERT_EQ(mEvents->GetEvent(&code, &param1, &param2, 0), S_OK);
  EXPECT_EQ(code, EC_USERABORT);
  ASSERT_EQ(mEvents->GetEvent(&code, &param1, &param2, 0), S_OK);
  EXPECT_EQ(code, EC_ERRORABORTEX);
  // Has to be read before FreeEventParams, which frees the string.
  EXPECT_EQ(std::u16string(reinterpret_cast<BSTR>(param2)), u"decoder gave up");
  EXPECT_EQ(mEvents->FreeEventParams(code, param1, param2), S_OK);
}

// Records the notifications a window of the core receives.
std::vector<LPARAM> sNotified;

LRESULT NotifyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The lParam is the caller's own value from SetNotifyWindow. The message carries no event; that
  // has to be fetched from the queue.
  if (message == WM_GRAPH_NOTIFY) sNotified.push_back(lParam);
  return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(GraphEventsTest, EachEventIsPostedToTheNotifyWindow) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = NotifyProcedure;
  windowClass.lpszClassName = "GraphNotify";
  RegisterClass(&windowClass);
  // A window under HWND_MESSAGE is never shown and only receives messages.
  const HWND window = CreateWindowEx(0, "GraphNotify", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  sNotified.clear();
  BuildTwoRenderers();
  // 77 is an arbitrary value that has to come back with each message.
  ASSERT_EQ(mEvents->SetNotifyWindow(reinterpret_cast<OAHWND>(window), WM_GRAPH_NOTIFY, 77), S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  // From streaming threads, as filters report.
  std::thread video([this] { mVideo->Notify(EC_COMPLETE); });
  std::thread source([this] { mSource->Notify(EC_CLOCK_CHANGED); });
  // Both threads must be done before audio reports. The order of their two reports does not
  // matter: video's posts nothing while audio is still open, so the clock change and the final
  // completion make two messages.
  video.join();
  source.join();
  mAudio->Notify(EC_COMPLETE);
  // The messages are posted, not sent, so the procedure is not called until this thread takes them
  // from its queue.
  DispatchPendingMessages();
  EXPECT_EQ(sNotified, (std::vector<LPARAM>{77, 77})) << "the clock change and the completion";
  // Posting a message does not take its event out of the queue.
  EXPECT_EQ(Drain().size(), 2u);

  // Turns the messages off before the window is destroyed. The event that follows is still
  // reported to the graph but posts nothing, so the count stays at 2.
  ASSERT_EQ(mEvents->SetNotifyWindow(0, 0, 0), S_OK);
  mSource->Notify(EC_USERABORT);
  DispatchPendingMessages();
  EXPECT_EQ(sNotified.size(), 2u) << "no window, no message";
  DestroyWindow(window);
  UnregisterClass("GraphNotify", nullptr);
}

}  // namespace
