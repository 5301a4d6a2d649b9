// A stop waits for the streaming thread under the filter's lock, so whatever the streaming thread
// calls upstream on its way must not take that lock. Each case stops a filter while the sink, on
// the streaming thread, keeps calling back upstream.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "TestFilters.h"
#include "testsupport/Deadlines.h"

namespace {

// A deadlocked stop leaves threads that can never be joined: the run ends with the reason.
HRESULT StopWithinDeadline(IBaseFilter* filter, const char* what) {
  const StDeadline deadline(what);
  return filter->Stop();
}

TEST(StopWatchdogTest, UpstreamCallsFromTheStreamingThreadDoNotHoldUpAStop) {
  enum EStopped { kSource, kTransform };
  const struct {
    EStopped stopped;
    const char* call;
  } cases[] = {{kSource, "QueryAccept on the source pin"}, {kTransform, "IMediaSeeking on the transform's output pin"}};
  for (const auto& c : cases) {
    Held<CCountingSource> source(new CCountingSource);
    Held<CInvertFilter> invert(new CInvertFilter);
    Held<CSinkFilter> sink(new CSinkFilter);
    IPin* sourcePin = source->Stream();
    IPin* transformOut = invert->GetPin(1);
    source->Stream()->frames = -1;
    ASSERT_EQ(ConnectPins(sourcePin, invert->GetPin(0)), S_OK);
    ASSERT_EQ(ConnectPins(transformOut, &sink->Pin()), S_OK);
    const CMediaType type = source->Stream()->CurrentMediaType();
    // The first sample waits inside Receive until the stop is on its way, so the call upstream
    // comes while the stop holds the filter's lock.
    std::atomic<bool> inside{false}, stopping{false};
    sink->Pin().onReceive = [&] {
      inside = true;
      WaitUntil([&] { return stopping.load(); });
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (c.stopped == kSource) {
        sourcePin->QueryAccept(&type);
        return;
      }
      IMediaSeeking* seeking = nullptr;
      if (SUCCEEDED(transformOut->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)))) {
        LONGLONG position = 0;
        seeking->GetCurrentPosition(&position);
        seeking->Release();
      }
    };
    ASSERT_EQ(sink->Pause(), S_OK);
    ASSERT_EQ(invert->Pause(), S_OK);
    ASSERT_EQ(source->Pause(), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return inside.load(); })) << "no sample reached the sink";
    stopping = true;
    if (c.stopped == kSource) {
      EXPECT_EQ(StopWithinDeadline(source.get(), "stopping the source"), S_OK) << c.call;
    } else {
      EXPECT_EQ(StopWithinDeadline(invert.get(), "stopping the transform"), S_OK) << c.call;
    }
    sink->Stop();
    invert->Stop();
    source->Stop();
    DisconnectPins(sourcePin, invert->GetPin(0));
    DisconnectPins(transformOut, &sink->Pin());
  }
}

}  // namespace
