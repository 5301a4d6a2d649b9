// Running, pausing and stopping: the order the filters hear it in, failures, and the clock.
#include "GraphFixture.h"
#include "dshow/Clock.h"

namespace {

class GraphControlTest : public GraphFixture {
 protected:
  // source -> transform -> sink, and a filter that nothing is connected to.
  void SetUp() override {
    GraphFixture::SetUp();
    // The filters are added from the source down but expected to hear of changes from the sink up,
    // so the order in the log has to come from the connections and not from the order of joining.
    mSource = Add("source", {PINDIR_OUTPUT});
    mTransform = Add("transform", {PINDIR_INPUT, PINDIR_OUTPUT});
    mSink = Add("sink", {PINDIR_INPUT});
    mSpare = Add("spare", {PINDIR_INPUT});
    ASSERT_EQ(Join(mTransform->Pin(1), mSink->Pin(0)), S_OK);
    ASSERT_EQ(Join(mSource->Pin(0), mTransform->Pin(0)), S_OK);
    mControl = Graph<IMediaControl>(IID_IMediaControl);
    mMediaFilter = Graph<IMediaFilter>(IID_IMediaFilter);
  }

  OAFilterState State() {
    // -1 is no filter state, so an answer that was never written fails the caller's comparison.
    OAFilterState state = -1;
    // SUCCEEDED and not S_OK, because a change still under way is reported with a success code.
    EXPECT_TRUE(SUCCEEDED(mControl->GetState(0, &state)));
    return state;
  }

  CFakeFilter* mSource = nullptr;
  CFakeFilter* mTransform = nullptr;
  CFakeFilter* mSink = nullptr;
  CFakeFilter* mSpare = nullptr;
  TComPtr<IMediaControl> mControl;
  TComPtr<IMediaFilter> mMediaFilter;
};

TEST_F(GraphControlTest, EveryChangeReachesTheRenderersFirst) {
  // Makes the start times predictable; with a clock, Run would pass a time that differs with each
  // run.
  ASSERT_EQ(mMediaFilter->SetSyncSource(nullptr), S_OK);
  ASSERT_EQ(mControl->Run(), S_OK);
  // Each state goes through the whole graph before the next begins: four pauses, then four runs.
  // Downstream filters are ready before the source could deliver to them, and the unconnected
  // filter comes last.
  EXPECT_EQ(TakeLog(), (CallLog{"sink Pause", "transform Pause", "source Pause", "spare Pause", "sink Run 0",
                                "transform Run 0", "source Run 0", "spare Run 0"}))
      << "paused on the way to running; without a clock, stream time starts at 0";
  EXPECT_EQ(State(), State_Running);
  EXPECT_EQ(mControl->Run(), S_OK);
  EXPECT_TRUE(TakeLog().empty()) << "nothing to change";
  ASSERT_EQ(mControl->Pause(), S_OK);
  EXPECT_EQ(TakeLog(), (CallLog{"sink Pause", "transform Pause", "source Pause", "spare Pause"}));
  ASSERT_EQ(mControl->Stop(), S_OK);
  EXPECT_EQ(TakeLog(), (CallLog{"sink Stop", "transform Stop", "source Stop", "spare Stop"}));
  EXPECT_EQ(State(), State_Stopped);
}

TEST_F(GraphControlTest, AFailedChangeLeavesEveryFilterStopped) {
  const struct {
    const char* what;
    FILTER_STATE failing;
  } cases[] = {{"pausing", State_Paused}, {"running", State_Running}};
  for (const auto& c : cases) {
    // The transform is in the middle, so the sink has already changed when the failure comes. In
    // the second case the four filters are paused by then and the sink is running, and those that
    // never failed have to be stopped as well.
    mTransform->FailOn(c.failing, E_UNEXPECTED);
    EXPECT_EQ(mControl->Run(), E_UNEXPECTED) << c.what;
    for (CFakeFilter* filter : {mSource, mTransform, mSink, mSpare})
      EXPECT_EQ(filter->State(), State_Stopped) << c.what << ": " << filter->Name();
    EXPECT_EQ(State(), State_Stopped) << c.what;
    // S_OK is the initial value of the failure, so this takes it back before the next case.
    mTransform->FailOn(c.failing, S_OK);
  }
}

TEST_F(GraphControlTest, TheStateWaitsForFiltersStillChanging) {
  ASSERT_EQ(mControl->Pause(), S_OK);
  mSink->StaysIntermediate();
  OAFilterState state = -1;
  // One filter that is still changing is enough to make the whole graph's answer intermediate. The
  // state written is the one being changed to, so a caller can use it in either case.
  EXPECT_EQ(mControl->GetState(10, &state), VFW_S_STATE_INTERMEDIATE);
  EXPECT_EQ(state, State_Paused);
}

TEST_F(GraphControlTest, TheClockIsARenderersOrTheSystemsUnlessTheCallerChooses) {
  const struct {
    const char* what;
    bool rendererClock;
  } cases[] = {{"the system clock", false}, {"the renderer's clock", true}};
  for (const auto& c : cases) {
    TComPtr<IReferenceClock> rendererClock;
    // Created in both cases: in the first, the renderer does not offer it and it must not be
    // chosen.
    ASSERT_EQ(CoCreateInstance(CLSID_SystemClock, nullptr, CLSCTX_INPROC_SERVER, IID_IReferenceClock,
                               rendererClock.ReceiveVoid()),
              S_OK);
    CFakeFilter* sink = Add("clocked sink", {PINDIR_INPUT});
    CFakeFilter* feed = Add("feed", {PINDIR_OUTPUT});
    ASSERT_EQ(Join(feed->Pin(0), sink->Pin(0)), S_OK);
    // The only difference between the cases. The graph finds the clock by asking the filter for
    // IReferenceClock.
    if (c.rendererClock) sink->Answers(IID_IReferenceClock, rendererClock.Get());

    REFERENCE_TIME before = 0;
    rendererClock->GetTime(&before);
    ASSERT_EQ(mControl->Run(), S_OK) << c.what;
    IReferenceClock* chosen = mSource->SyncSource();
    ASSERT_NE(chosen, nullptr) << c.what;
    EXPECT_EQ(chosen == rendererClock.Get(), c.rendererClock) << c.what;
    for (CFakeFilter* filter : {mTransform, mSink, mSpare, sink, feed})
      EXPECT_EQ(filter->SyncSource(), chosen) << c.what << ": every filter has the same clock";
    const std::string run = TakeLog().back();  // "feed Run <start>"
    // The start time is the text after the last space of the entry. In the first case the graph
    // runs on another clock object than the one read before, so the comparison relies on system
    // clocks sharing one time base.
    EXPECT_GT(std::stoll(run.substr(run.rfind(' ') + 1)), before) << c.what << ": stream time 0 is ahead";
    ASSERT_EQ(mControl->Stop(), S_OK);
    // The next case adds filters of the same names, and the graph has to choose its clock anew on
    // Run.
    mGraph->RemoveFilter(sink);
    mGraph->RemoveFilter(feed);
  }
}

TEST_F(GraphControlTest, WithoutAClockTheGraphRunsFree) {
  ASSERT_EQ(mControl->Run(), S_OK);
  ASSERT_EQ(mControl->Stop(), S_OK);
  // The first runs show that the graph picks a clock if it is told nothing. A null clock set by
  // the caller is therefore a choice of its own and not the same as none set.
  ASSERT_NE(mSink->SyncSource(), nullptr);
  ASSERT_EQ(mMediaFilter->SetSyncSource(nullptr), S_OK);
  // The filters lose their clock at once, not only with the next Run.
  for (CFakeFilter* filter : {mSource, mTransform, mSink, mSpare}) EXPECT_EQ(filter->SyncSource(), nullptr);
  CFakeFilter* late = Add("late", {PINDIR_INPUT});
  TakeLog();
  ASSERT_EQ(mControl->Run(), S_OK);
  EXPECT_EQ(late->SyncSource(), nullptr) << "the choice holds for filters added later and for later runs";
  EXPECT_EQ(TakeLog().back(), "late Run 0");
}

TEST_F(GraphControlTest, TheClockChangesOnlyWhileStoppedAndLeavesWithItsFilter) {
  ASSERT_EQ(mControl->Run(), S_OK);
  IReferenceClock* running = mSink->SyncSource();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(mMediaFilter->SetSyncSource(nullptr), VFW_E_NOT_STOPPED);
  ASSERT_EQ(mControl->Pause(), S_OK);
  // Paused is not stopped: the filters were already given times on the present clock.
  EXPECT_EQ(mMediaFilter->SetSyncSource(nullptr), VFW_E_NOT_STOPPED);
  EXPECT_EQ(mSink->SyncSource(), running) << "the filters keep the clock their stream times are of";
  ASSERT_EQ(mControl->Stop(), S_OK);
  ASSERT_EQ(mGraph->RemoveFilter(mSpare), S_OK);
  // Stop alone does not take the clock away; leaving the graph does.
  EXPECT_EQ(mSpare->SyncSource(), nullptr) << "a filter that leaves lets go of the graph's clock";
  EXPECT_EQ(mMediaFilter->SetSyncSource(nullptr), S_OK);
}

}  // namespace
