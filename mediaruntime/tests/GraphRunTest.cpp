// Whole runs through the wrappers: real filters stream to the end and the graph says so through
// its window, or a streaming failure ends the run with the graph-error broadcast.
#include "GraphEvents.h"
#include "RuntimeFixture.h"
#include "lxtestfilters/TestFilters.h"
#include "mediaruntime/CInputFilter.h"
#include "mediaruntime/COutputFilter.h"
#include "mediaruntime/CVideoDecoderFilter.h"

namespace {

constexpr LONG kFrames = 50;
// The high bit makes this a failure code. The test expects the same value back in the broadcast.
constexpr HRESULT kBrokenFrame = static_cast<HRESULT>(0x80040FA1);

class GraphRunTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(mGraph.Create());
    mGraph.AddListener(&mListener);
    // The listener and the window are in place before any filter exists, so no event of the run
    // can be missed.
    mWindow.Attach(&mGraph);
    ASSERT_TRUE(mSource.Create() && mTransform.Create() && mSink.Create());
    mSettings = QueryRef<ILxTestFrameSource>(mSource.GetFilter(), IID_ILxTestFrameSource);
    mCounts = QueryRef<ILxTestCountingSink>(mSink.GetFilter(), IID_ILxTestCountingSink);
    ASSERT_TRUE(mSettings && mCounts);
    mSettings->SetFrameCount(kFrames);
  }
  void TearDown() override {
    // The graph stops first, while its window is still attached; notifications still queued after
    // the detachment are dropped.
    mGraph.Stop();
    mWindow.Attach(nullptr);
    RuntimeTest::TearDown();
  }

  // Source, in-place transform and sink connected, the graph run as fast as they go, through the
  // graph's own seeker.
  void Run() {
    ASSERT_TRUE(mSource.GetOutputPin()->Connect(mTransform.GetInputPin()));
    ASSERT_TRUE(mTransform.GetOutputPin()->Connect(mSink.GetInputPin()));
    mGraph.ConnectSeeker();
    // Without a clock the sink does not wait for each frame's time, so the run is not held to the
    // frame rate.
    mGraph.TurnOffReferenceClock();
    ASSERT_TRUE(mGraph.Play());
  }
  SLxSinkCounts Counts() {
    SLxSinkCounts counts{};
    mCounts->GetCounts(&counts);
    return counts;
  }
  // Counting both outcomes lets an unexpected error end the wait at once, not at the deadline.
  bool Ended() { return mListener.Count(kGraphCompleteMessage) + mListener.Count(kGraphErrorMessage) > 0; }

  // Members are destroyed in reverse order, so the graph, declared first, outlives the wrappers
  // that were given its address.
  CDirectShowGraph mGraph;
  CGraphListener mListener;
  CEventWindow mWindow;
  TWrapper<CInputFilter> mSource{&mGraph, "Frames", CLSID_LxTestFrameSource};
  TWrapper<CVideoDecoderFilter> mTransform{&mGraph, "In-Place", CLSID_LxTestInPlace};
  TWrapper<COutputFilter> mSink{&mGraph, "Counter", CLSID_LxTestCountingSink};
  TComRef<ILxTestFrameSource> mSettings;
  TComRef<ILxTestCountingSink> mCounts;
};

TEST_F(GraphRunTest, EveryFrameArrivesAndTheCompletionStopsAndRewinds) {
  Run();
  // The graph reports through window messages, so this thread has to handle them; a plain blocking
  // wait would never see the end.
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return Ended(); }));
  EXPECT_EQ(mListener.Count(kGraphCompleteMessage), 1);
  EXPECT_TRUE(mListener.errors.empty());
  const SLxSinkCounts counts = Counts();
  EXPECT_EQ(counts.samples, kFrames);
  EXPECT_EQ(counts.firstFrame, 0);
  // Frames count from 0, so the last of 50 is 49. With 50 samples and no gaps, none was lost or
  // repeated.
  EXPECT_EQ(counts.lastFrame, kFrames - 1);
  EXPECT_EQ(counts.gaps, 0);
  EXPECT_TRUE(mGraph.IsStopped());
  // Starts at -1 so that the 0.0 below can only come from GetPosition, after the rewind.
  double position = -1;
  ASSERT_TRUE(mGraph.GetPosition(position));
  EXPECT_EQ(position, 0.0);
}

TEST_F(GraphRunTest, StreamingFailureEndsTheRunWithTheGraphError) {
  // Set before the run starts. Failing at frame 25 lets frames 0 to 24 through, hence the 25
  // samples expected below.
  mSettings->SetFailure(kFrames / 2, kBrokenFrame);
  Run();
  ASSERT_TRUE(CEventWindow::PumpUntil([&] { return Ended(); }));
  ASSERT_EQ(mListener.errors.size(), 1u);
  EXPECT_EQ(mListener.errors[0].eventCode, EC_ERRORABORT);
  EXPECT_EQ(mListener.errors[0].result, kBrokenFrame);
  EXPECT_EQ(mListener.Count(kGraphCompleteMessage), 0);
  EXPECT_EQ(Counts().samples, kFrames / 2);
  EXPECT_TRUE(mGraph.IsStopped());
}

}  // namespace
