// A stop waits for the streaming thread under the filter's lock, so whatever the streaming thread
// calls upstream on its way must not take that lock. Each case stops a filter while the sink, on
// the streaming thread, keeps calling back upstream.
#include <gtest/gtest.h>

#include <atomic>

#include "TestFilters.h"
#include "testsupport/Deadlines.h"

namespace {

// A deadlocked stop leaves threads that can never be joined: the run ends with the reason.
HRESULT StopWithinDeadline(IBaseFilter* filter, const char* what) {
  const StDeadline deadline(what);
  return filter->Stop();
}

// Whether the allocator has been decommitted. Either stop does that first, under the filter's
// lock, before it waits for the streaming thread; a buffer taken meanwhile goes straight back.
bool Decommitted(IMemAllocator* allocator) {
  IMediaSample* sample = nullptr;
  const HRESULT hr = allocator->GetBuffer(&sample, nullptr, nullptr, 0);
  if (sample) sample->Release();
  return hr == VFW_E_NOT_COMMITTED;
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
    IMemAllocator* sourceAllocator = nullptr;
    IMemInputPin* transformIn = nullptr;
    ASSERT_EQ(invert->GetPin(0)->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&transformIn)), S_OK);
    ASSERT_EQ(transformIn->GetAllocator(&sourceAllocator), S_OK);
    transformIn->Release();
    // The first sample waits inside Receive until the stop has decommitted the source's
    // allocator, so the call upstream comes while the stop holds the filter's lock.
    std::atomic<bool> inside{false};
    sink->Pin().onReceive = [&] {
      inside = true;
      EXPECT_TRUE(WaitUntil([&] { return Decommitted(sourceAllocator); })) << "the stop never began";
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
    sourceAllocator->Release();
  }
}

}  // namespace
