// A stop waits for the streaming thread under the filter's lock, so whatever the streaming thread
// calls upstream on its way must not take that lock. Each case stops a filter while the sink, on
// the streaming thread, keeps calling back upstream.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "TestFilters.h"

namespace {

// Far beyond any stop here; past it the stop is deadlocked.
constexpr auto kStopDeadline = std::chrono::seconds(30);

// A deadlocked stop leaves threads that can never be joined: the run ends here with the reason.
HRESULT StopWithinDeadline(IBaseFilter* filter, const char* what) {
  auto stopped = std::async(std::launch::async, [filter] { return filter->Stop(); });
  if (stopped.wait_for(kStopDeadline) != std::future_status::ready) {
    std::fprintf(stderr, "deadlock: stopping the %s never returned\n", what);
    std::abort();
  }
  return stopped.get();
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
      const auto deadline = std::chrono::steady_clock::now() + kStopDeadline;
      while (!stopping && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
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
    const auto deadline = std::chrono::steady_clock::now() + kStopDeadline;
    while (!inside && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(inside) << "no sample reached the sink";
    stopping = true;
    if (c.stopped == kSource) {
      EXPECT_EQ(StopWithinDeadline(source.get(), "source"), S_OK) << c.call;
    } else {
      EXPECT_EQ(StopWithinDeadline(invert.get(), "transform"), S_OK) << c.call;
    }
    sink->Stop();
    invert->Stop();
    source->Stop();
    DisconnectPins(sourcePin, invert->GetPin(0));
    DisconnectPins(transformOut, &sink->Pin());
  }
}

}  // namespace
