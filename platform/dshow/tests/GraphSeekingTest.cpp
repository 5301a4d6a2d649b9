// Seeking the graph: through its renderers (or the pins feeding them), restarting the data.
#include "GraphFixture.h"

#include <algorithm>

namespace {

constexpr LONGLONG kSecond = kUnitsPerSecond;

class GraphSeekingTest : public GraphFixture {
 protected:
  void SetUp() override {
    GraphFixture::SetUp();
    mControl = Graph<IMediaControl>(IID_IMediaControl);
    mSeeking = Graph<IMediaSeeking>(IID_IMediaSeeking);
    mEvents = Graph<IMediaEventEx>(IID_IMediaEventEx);
    // With no clock in the graph the start time handed to the filters is 0, which is why the
    // running case of the first test can expect the exact entry "Run 0".
    Graph<IMediaFilter>(IID_IMediaFilter)->SetSyncSource(nullptr);
  }

  // A source feeding a renderer that seeks with the given duration and position.
  CFakeFilter* AddRenderer(const std::string& name, LONGLONG duration, LONGLONG current,
                           CFakeSeeking** seeking = nullptr) {
    CFakeFilter* source = Add(name + " source", {PINDIR_OUTPUT});
    CFakeFilter* renderer = Add(name, {PINDIR_INPUT});
    EXPECT_EQ(Join(source->Pin(0), renderer->Pin(0)), S_OK);
    const TComPtr<CFakeSeeking> made = MakeSeeking(name, duration, current);
    renderer->Answers(IID_IMediaSeeking, made.Get());
    // The caller's pointer carries no reference of its own. The local one goes at the return, so
    // the pointer is good only while the renderer keeps the object.
    if (seeking) *seeking = made.Get();
    return renderer;
  }

  // A seeking part that writes its SetPositions calls to the log under the name.
  TComPtr<CFakeSeeking> MakeSeeking(const std::string& name, LONGLONG duration, LONGLONG current) {
    auto made = TComPtr<CFakeSeeking>::Adopt(new CFakeSeeking(duration, current));
    made->LogTo(name, &mLog);
    return made;
  }

  // Takes one event off the queue without waiting, so it is true only when the completion is
  // already next in line. Another event at the front is used up and gives false.
  bool Completed() {
    LONG code = 0;
    LONG_PTR param1 = 0, param2 = 0;
    return mEvents->GetEvent(&code, &param1, &param2, 0) == S_OK && code == EC_COMPLETE;
  }

  TComPtr<IMediaControl> mControl;
  TComPtr<IMediaSeeking> mSeeking;
  TComPtr<IMediaEventEx> mEvents;
};

TEST_F(GraphSeekingTest, ASeekStopsSeeksAndGoesBackToTheStateBefore) {
  CFakeFilter* renderer = AddRenderer("sink", 60 * kSecond, 0);
  // The member pointer lets one loop body enter either state. The resumed entry names the source,
  // not the sink, because filters are started from the renderer upwards and the source comes last.
  const struct {
    const char* what;
    HRESULT (IMediaControl::*enter)();
    const char* resumed;
  } cases[] = {{"running", &IMediaControl::Run, "sink source Run 0"}, {"paused", &IMediaControl::Pause, "sink source Pause"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(SUCCEEDED((mControl.Get()->*c.enter)())) << c.what;
    // Drops the calls made on entering the state, so that index 0 below is the first call of the
    // seek itself.
    TakeLog();
    LONGLONG position = 5 * kSecond;
    ASSERT_EQ(mSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
              S_OK)
        << c.what;
    const CallLog log = TakeLog();
    // The entries read below are the sink's stop at 0, its seek at 2 and the source's restart at
    // the end. Fewer than four would mean that a stop or a restart is missing, and the indexing
    // would not be valid.
    ASSERT_GE(log.size(), 4u) << c.what;
    EXPECT_EQ(log[0], "sink Stop") << c.what;
    EXPECT_EQ(log[2], "sink SetPositions") << c.what << ": the renderer is told while all is stopped";
    EXPECT_EQ(log.back(), c.resumed) << c.what;
    LONGLONG current = 0;
    EXPECT_EQ(mSeeking->GetCurrentPosition(&current), S_OK);
    EXPECT_EQ(current, 5 * kSecond);
    ASSERT_EQ(mControl->Stop(), S_OK);
  }

  // The graph passes a completion on once all its renderers have reported, and here there is just
  // one. The second report must count afresh: if the seek left the first one standing, no further
  // event would come.
  ASSERT_EQ(mControl->Run(), S_OK);
  renderer->Notify(EC_COMPLETE);
  EXPECT_TRUE(Completed());
  LONGLONG start = 0;
  mSeeking->SetPositions(&start, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  renderer->Notify(EC_COMPLETE);
  EXPECT_TRUE(Completed()) << "after a seek the run completes again";

  // The graph is still running here, so a restart would show up as Stop and Run entries around the
  // seek. Comparing the whole log rules them out.
  TakeLog();
  LONGLONG stop = 30 * kSecond;
  ASSERT_EQ(mSeeking->SetPositions(nullptr, AM_SEEKING_NoPositioning, &stop, AM_SEEKING_AbsolutePositioning), S_OK);
  EXPECT_EQ(TakeLog(), (CallLog{"sink SetPositions"})) << "a new stop time needs no restart";
}

TEST_F(GraphSeekingTest, PositionsGatherOverTheRenderers) {
  AddRenderer("video", 20 * kSecond, 4 * kSecond);
  AddRenderer("audio", 30 * kSecond, 3 * kSecond);
  // The values differ in both directions: durations of 20 and 30 seconds give the larger, 30,
  // while positions of 4 and 3 seconds give the smaller, 3.
  LONGLONG duration = 0, current = 0, stop = 0;
  EXPECT_EQ(mSeeking->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 30 * kSecond) << "the longest";
  EXPECT_EQ(mSeeking->GetPositions(&current, &stop), S_OK);
  EXPECT_EQ(current, 3 * kSecond) << "the one furthest behind";
  EXPECT_EQ(stop, 30 * kSecond);

  DWORD capabilities = 0;
  ASSERT_EQ(mSeeking->GetCapabilities(&capabilities), S_OK);
  EXPECT_EQ(capabilities, DWORD(AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanGetDuration));
  // The mask goes in as a question and comes back as the answer. Two abilities are asked for and
  // one is there, so the result is S_FALSE and the missing bit is cleared.
  capabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanSeekBackwards;
  EXPECT_EQ(mSeeking->CheckCapabilities(&capabilities), S_FALSE);
  EXPECT_EQ(capabilities, DWORD(AM_SEEKING_CanSeekAbsolute)) << "what all of them can";
}

// As the pins of one splitter answer with its one seeking object.
TEST_F(GraphSeekingTest, OneSeekingObjectBehindTwoRenderersIsSoughtOnce) {
  CFakeSeeking* shared = nullptr;
  AddRenderer("video", 20 * kSecond, 0, &shared);
  CFakeFilter* source = Add("audio source", {PINDIR_OUTPUT});
  CFakeFilter* audio = Add("audio", {PINDIR_INPUT});
  ASSERT_EQ(Join(source->Pin(0), audio->Pin(0)), S_OK);
  audio->Answers(IID_IMediaSeeking, shared);
  TakeLog();
  LONGLONG position = 5 * kSecond;
  ASSERT_EQ(mSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  const CallLog log = TakeLog();
  // The shared object logs as "video" whichever renderer it was reached through, so a seek sent
  // once per renderer would count 2 here.
  EXPECT_EQ(std::count(log.begin(), log.end(), "video SetPositions"), 1);
}

TEST_F(GraphSeekingTest, ATargetThatCannotSeekDoesNotFailTheSeekOfTheOthers) {
  CFakeSeeking* audio = nullptr;
  CFakeSeeking* video = nullptr;
  AddRenderer("audio", 30 * kSecond, 0, &audio);
  AddRenderer("video", 30 * kSecond, 0, &video);
  // E_NOTIMPL means the target does not seek and is passed over, while E_FAIL is reported although
  // the other target is still sought. The second row uses 6 seconds because the first leaves the
  // video at 5, and a seek that never reached it would otherwise go unseen.
  const struct {
    HRESULT audioAnswer;
    HRESULT expected;
    LONGLONG videoAt;
  } cases[] = {{E_NOTIMPL, S_OK, 5 * kSecond}, {E_FAIL, E_FAIL, 6 * kSecond}};
  for (const auto& c : cases) {
    audio->mSetResult = c.audioAnswer;
    LONGLONG position = c.videoAt;
    EXPECT_EQ(mSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning | AM_SEEKING_ReturnTime, nullptr,
                                     AM_SEEKING_NoPositioning),
              c.expected);
    EXPECT_EQ(position, c.videoAt) << "the time of the target that took the seek";
    LONGLONG current = 0;
    video->GetCurrentPosition(&current);
    EXPECT_EQ(current, c.videoAt) << "the other target moved";
  }
  // With both targets refusing, no success is left to hide the refusals, so E_NOTIMPL becomes the
  // result of the whole seek.
  video->mSetResult = E_NOTIMPL;
  audio->mSetResult = E_NOTIMPL;
  LONGLONG position = 0;
  EXPECT_EQ(mSeeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning),
            E_NOTIMPL)
      << "nothing could seek";
}

TEST_F(GraphSeekingTest, ARendererWithoutSeekingIsSoughtThroughThePinFeedingIt) {
  CFakeFilter* source = Add("source", {PINDIR_OUTPUT});
  CFakeFilter* renderer = Add("renderer", {PINDIR_INPUT});
  source->Pin(0)->Answers(IID_IMediaSeeking, MakeSeeking("pin", 9 * kSecond, 0).Get());
  LONGLONG duration = 0;
  // The pin can already seek, but it feeds no renderer yet, and the graph starts its search from
  // the renderers. The same call after the join must search again and not keep this answer.
  EXPECT_EQ(mSeeking->GetDuration(&duration), E_NOTIMPL) << "nothing to seek yet";
  ASSERT_EQ(Join(source->Pin(0), renderer->Pin(0)), S_OK);
  EXPECT_EQ(mSeeking->GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 9 * kSecond);
}

TEST_F(GraphSeekingTest, PositionsAreInMediaTimeOnly) {
  const struct {
    const GUID* format;
    HRESULT supported;
    HRESULT set;
  } cases[] = {
      {&TIME_FORMAT_MEDIA_TIME, S_OK, S_OK},
      {&TIME_FORMAT_FRAME, S_FALSE, E_INVALIDARG},
      {&TIME_FORMAT_NONE, S_FALSE, E_INVALIDARG},
  };
  for (const auto& c : cases) {
    // S_FALSE is a success code, so the exact value is compared; SUCCEEDED would accept the
    // unsupported formats too.
    EXPECT_EQ(mSeeking->IsFormatSupported(c.format), c.supported) << GuidToString(*c.format);
    EXPECT_EQ(mSeeking->SetTimeFormat(c.format), c.set) << GuidToString(*c.format);
  }
  // The refused formats came last in the table, so reading media time back shows that a refusal
  // leaves the format as it was.
  GUID format = GUID_NULL;
  EXPECT_EQ(mSeeking->GetTimeFormat(&format), S_OK);
  EXPECT_EQ(format, TIME_FORMAT_MEDIA_TIME);
  LONGLONG converted = 0;
  // A null format stands for the current one, so this converts media time to media time and 42
  // comes back unchanged.
  EXPECT_EQ(mSeeking->ConvertTimeFormat(&converted, nullptr, 42, &TIME_FORMAT_MEDIA_TIME), S_OK);
  EXPECT_EQ(converted, 42);
  EXPECT_EQ(mSeeking->ConvertTimeFormat(&converted, &TIME_FORMAT_FRAME, 42, nullptr), E_INVALIDARG);
}

}  // namespace
