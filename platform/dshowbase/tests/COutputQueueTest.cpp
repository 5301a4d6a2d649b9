// Output queues and the splitter's output pins: order, the bounds that keep one reading thread
// feeding a fully interleaving consumer, flushes, refusals, and packets of unconnected pins.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "TestFilters.h"
#include "testsupport/Deadlines.h"

namespace {

// A pushing filter connected to a sink, both paused: the queue's samples come from the push pin's
// allocator and go to the sink's pin.
struct SStream {
  SStream() {
    // Has to be set before the pins connect, when the allocator's properties are agreed. 200 is
    // more than a test here sends through one stream, at most 100, so the queue's bounds do the
    // blocking and not an empty allocator.
    push->Pin().buffers = 200;
    const CMediaType type = VideoType(MEDIASUBTYPE_YUY2);
    EXPECT_EQ(ConnectPins(&push->Pin(), &sink->Pin(), &type), S_OK);
    EXPECT_EQ(sink->Pause(), S_OK);
    EXPECT_EQ(push->Pause(), S_OK);
  }
  ~SStream() {
    sink->Stop();
    push->Stop();
    DisconnectPins(&push->Pin(), &sink->Pin());
  }
  // A sample of one byte.
  IMediaSample* Sample(BYTE value) {
    IMediaSample* sample = nullptr;
    EXPECT_EQ(push->Pin().Allocator()->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    data[0] = value;
    // A new sample reports its full buffer as data; cut to one byte, it compares equal to a
    // one-element vector.
    sample->SetActualDataLength(1);
    return sample;
  }
  HRESULT Queue(COutputQueue& queue, BYTE value) {
    IMediaSample* sample = Sample(value);
    const HRESULT hr = queue.Receive(sample);
    // The test gives up its reference as soon as Receive returns. A queued sample lives on through
    // the queue's own reference.
    sample->Release();
    return hr;
  }
  std::size_t Received() {
    std::size_t count = 0;
    // The predicate is true at its first check, so this takes a snapshot of the count and does not
    // wait for samples.
    sink->Pin().WaitUntil([&] {
      count = sink->Pin().samples.size();
      return true;
    });
    return count;
  }

  Held<CPushFilter> push{new CPushFilter};
  Held<CSinkFilter> sink{new CSinkFilter};
};

TEST(COutputQueueTest, SamplesSegmentsAndTheEndGoDownstreamInOrderOnTheQueuesThread) {
  SStream stream;
  COutputQueueGroup group;
  HRESULT hr = S_OK;
  COutputQueue queue(&stream.sink->Pin(), &group, {}, &hr);
  ASSERT_EQ(hr, S_OK);
  std::thread::id deliveredOn;
  stream.sink->Pin().onReceive = [&] { deliveredOn = std::this_thread::get_id(); };
  ASSERT_EQ(stream.Queue(queue, 0), S_OK);
  // Sent between samples 0 and 1: a segment that overtook or trailed the samples would show in the
  // event list below.
  ASSERT_EQ(queue.NewSegment(10, 20, 1.0), S_OK);
  ASSERT_EQ(stream.Queue(queue, 1), S_OK);
  ASSERT_EQ(stream.Queue(queue, 2), S_OK);
  ASSERT_EQ(queue.EOS(), S_OK);
  stream.sink->Pin().WaitUntil([&] { return stream.sink->Pin().events.size() == 5; });
  EXPECT_EQ(stream.sink->Pin().events, (std::vector<std::string>{"sample", "segment", "sample", "sample", "eos"}));
  for (BYTE i = 0; i < 3; ++i) EXPECT_EQ(stream.sink->Pin().samples.at(i).data, std::vector<BYTE>{i});
  EXPECT_NE(deliveredOn, std::this_thread::get_id());
  // Polled, because the sink sees the end before the queue's thread is back from delivering it.
  EXPECT_TRUE(WaitUntil([&] { return queue.IsIdle(); }));
}

// A consumer that takes the k-th sample of one stream only once the other stream has had k - 1,
// as a fully interleaving multiplexer does, fed by one thread in bursts longer than the soft
// bound: the queue of the stream waited for must let the burst through.
TEST(COutputQueueTest, OneThreadFeedsAFullyInterleavingConsumerInBurstsBeyondTheSoftBound) {
  SStream video, audio;
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t taken[2] = {0, 0};
  bool abandoned = false;
  const auto interleave = [&](int self) {
    // The stream index is captured by value, as the parameter is gone once the inner lambda has
    // been returned. The counters and the lock belong to the test and outlive it.
    return [&, self] {
      std::unique_lock lock(mutex);
      // A stream may go on while the other has taken at least as many. From 0 and 0 video takes
      // one; at 1 and 0 its next sample waits here until audio has taken its first.
      changed.wait(lock, [&] { return abandoned || taken[1 - self] >= taken[self]; });
      ++taken[self];
      changed.notify_all();
    };
  };
  video.sink->Pin().onReceive = interleave(0);
  audio.sink->Pin().onReceive = interleave(1);
  COutputQueueGroup group;
  HRESULT hr = S_OK;
  // The bounds are 4 soft and 64 hard, and a burst is 20. Before the first audio sample arrives,
  // video can take one and hold one in the sink, so 18 have to stay queued: beyond the soft bound,
  // within the hard one. If the reader were stopped at 4, audio would never be fed.
  COutputQueue videoQueue(&video.sink->Pin(), &group, {4, 64}, &hr);
  COutputQueue audioQueue(&audio.sink->Pin(), &group, {4, 64}, &hr);
  ASSERT_EQ(hr, S_OK);
  constexpr int kBursts = 5, kBurst = 20;
  std::atomic<bool> fed{false};
  std::thread reader([&] {
    for (int burst = 0; burst < kBursts; ++burst) {
      for (int i = 0; i < kBurst; ++i) video.Queue(videoQueue, static_cast<BYTE>(i));
      for (int i = 0; i < kBurst; ++i) audio.Queue(audioQueue, static_cast<BYTE>(i));
    }
    fed = true;
  });
  // The test waits for the counts before it joins the reader, because after a deadlock the join
  // would hang.
  const bool arrived =
      WaitUntil([&] { return video.Received() == kBursts * kBurst && audio.Received() == kBursts * kBurst; });
  EXPECT_TRUE(arrived) << "deadlock: " << video.Received() << " and " << audio.Received() << " samples arrived";
  if (!arrived) {
    // Let every waiting thread go so that the test ends.
    videoQueue.Close();
    audioQueue.Close();
    const std::lock_guard lock(mutex);
    abandoned = true;
    changed.notify_all();
  }
  reader.join();
  EXPECT_TRUE(fed);
}

TEST(COutputQueueTest, TheHardBoundHoldsWhileAnotherQueueIsDryAndAFlushLetsTheWaitingThreadGo) {
  SStream blocked, dry;
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  blocked.sink->Pin().onReceive = [&] {
    std::unique_lock lock(mutex);
    // The wait has a deadline, so that the sink's thread gets out even if the test fails before
    // releasing it.
    changed.wait_for(lock, kTestDeadline, [&] { return released; });
  };
  COutputQueueGroup group;
  HRESULT hr = S_OK;
  COutputQueue queue(&blocked.sink->Pin(), &group, {2, 5}, &hr);
  COutputQueue dryQueue(&dry.sink->Pin(), &group, {2, 5}, &hr);
  ASSERT_EQ(hr, S_OK);

  std::atomic<int> accepted{0};
  // Written by the producer alone and read after the join, so it needs no lock.
  std::vector<HRESULT> results;
  std::thread producer([&] {
    for (int i = 0; i < 10; ++i) {
      const HRESULT result = blocked.Queue(queue, static_cast<BYTE>(i));
      if (result == S_OK) ++accepted;
      results.push_back(result);
    }
  });
  // One in the sink's hands and five queued: the other queue is dry, the hard bound holds.
  const bool bounded = WaitUntil([&] { return accepted == 6; });
  EXPECT_TRUE(bounded) << accepted << " taken";
  // The seventh call is waiting at the bound when the flush begins and returns S_FALSE; the three
  // after it are refused at once.
  EXPECT_EQ(queue.BeginFlush(), S_OK);
  {
    const std::lock_guard lock(mutex);
    // The sink is let go after the flush has begun, so that the five queued samples are not
    // delivered in the meantime.
    released = true;
    changed.notify_all();
  }
  producer.join();
  // Comes after the join, since a running thread must not be left behind. Without the bound
  // reached, the split of results below would mean nothing.
  if (!bounded) return;
  EXPECT_EQ(results, (std::vector<HRESULT>{S_OK, S_OK, S_OK, S_OK, S_OK, S_OK, S_FALSE, S_FALSE, S_FALSE, S_FALSE}));
  ASSERT_EQ(queue.EndFlush(), S_OK);
  ASSERT_EQ(blocked.Queue(queue, 42), S_OK);
  blocked.sink->Pin().WaitUntil([&] { return blocked.sink->Pin().events.back() == "sample"; });
  const auto& events = blocked.sink->Pin().events;
  EXPECT_EQ(std::count(events.begin(), events.end(), "begin-flush"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "end-flush"), 1);
  EXPECT_EQ(blocked.sink->Pin().samples.back().data, std::vector<BYTE>{42}) << "the queued samples were dropped";
  // At most the sample that was in the sink's hands and the one sent after the flush.
  EXPECT_LE(blocked.sink->Pin().samples.size(), 2u);
}

// A flush that ends while the queue's thread is inside a Receive downstream waits for that
// Receive, and goes on once it returns.
TEST(COutputQueueTest, AnEndingFlushWaitsForTheDeliveryInHand) {
  SStream stream;
  std::mutex mutex;
  std::condition_variable changed;
  bool inside = false, released = false;
  std::atomic<bool> receiveReturned{false};
  stream.sink->Pin().onReceive = [&] {
    std::unique_lock lock(mutex);
    inside = true;
    changed.notify_all();
    changed.wait_for(lock, kTestDeadline, [&] { return released; });
    // The last step of the delivery, so seeing it set means that the sink had finished its work.
    receiveReturned = true;
  };
  COutputQueueGroup group;
  HRESULT hr = S_OK;
  COutputQueue queue(&stream.sink->Pin(), &group, {}, &hr);
  ASSERT_EQ(stream.Queue(queue, 0), S_OK);
  {
    std::unique_lock lock(mutex);
    // The flush must not begin until the queue's thread is inside the sink; otherwise there would
    // be no delivery to wait for.
    ASSERT_TRUE(changed.wait_for(lock, kTestDeadline, [&] { return inside; }));
  }
  ASSERT_EQ(queue.BeginFlush(), S_OK);
  std::atomic<bool> flushEnded{false};
  bool returnedFirst = false;
  std::thread ending([&] {
    queue.EndFlush();
    // Recorded right after EndFlush returns, which keeps the order of the two events even if the
    // test thread looks later.
    returnedFirst = receiveReturned;
    flushEnded = true;
  });
  // Time for EndFlush to start waiting; without it the test passes without showing anything.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(flushEnded) << "the flush ended with the Receive still in hand";
  {
    const std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
  const bool ended = WaitUntil([&] { return flushEnded.load(); });
  EXPECT_TRUE(ended) << "the end of the Receive did not wake the ending flush";
  if (!ended) queue.Close();  // wakes it, so the thread can be joined
  ending.join();
  EXPECT_TRUE(returnedFirst);
}

TEST(COutputQueueTest, ADownstreamRefusalEndsTheStreamsSamplesUntilTheFlush) {
  SStream stream;
  stream.sink->Pin().receiveResult = S_FALSE;
  COutputQueueGroup group;
  HRESULT hr = S_OK;
  COutputQueue queue(&stream.sink->Pin(), &group, {}, &hr);
  // The queue takes the sample with S_OK because the sink's answer comes later, on the queue's
  // thread.
  ASSERT_EQ(stream.Queue(queue, 0), S_OK);
  // Once the queue is idle the refusal has come back, so the next call must report it.
  ASSERT_TRUE(WaitUntil([&] { return queue.IsIdle(); }));
  EXPECT_EQ(stream.Queue(queue, 1), S_FALSE) << "the reading thread learns the stream is refused";
  EXPECT_EQ(queue.EOS(), S_OK) << "the end still goes down";
  stream.sink->Pin().WaitUntil([&] { return stream.sink->Pin().events.back() == "eos"; });
  // Sample 1 was turned away by the queue and did not reach the sink.
  EXPECT_EQ(stream.sink->Pin().samples.size(), 1u);
  // The sink would accept samples again from here on, but it is the flush that clears the refusal
  // kept in the queue.
  stream.sink->Pin().receiveResult = S_OK;
  ASSERT_EQ(queue.BeginFlush(), S_OK);
  ASSERT_EQ(queue.EndFlush(), S_OK);
  EXPECT_EQ(stream.Queue(queue, 2), S_OK);
  queue.Close();
  // A closed queue reports an error, unlike a refused or flushing one, which answers S_FALSE.
  EXPECT_EQ(stream.Queue(queue, 3), VFW_E_WRONG_STATE);
}

// A demultiplexer's pin of test types: any type, buffers of 16 bytes.
class CTestSplitterPin final : public CSplitterOutputPin {
 public:
  CTestSplitterPin(CBaseFilter* filter, CCritSec* lock, LPCWSTR name, COutputQueueGroup* group)
      : CSplitterOutputPin("test splitter pin", filter, lock, nullptr, name, group, {2, 8}) {}
  HRESULT CheckMediaType(const CMediaType*) override { return S_OK; }
  HRESULT GetMediaType(int position, CMediaType* type) override {
    if (position > 0) return VFW_S_NO_MORE_ITEMS;
    *type = VideoType(MEDIASUBTYPE_YUY2);
    return S_OK;
  }
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override {
    // Starts from the proposed properties so that the alignment and prefix stay as they were
    // negotiated.
    ALLOCATOR_PROPERTIES wanted = *properties, granted{};
    // Asks for less than the queue can hold, so that the test can see the pin raise the count to
    // its hard bound of 8.
    wanted.cBuffers = 1;
    wanted.cbBuffer = 16;
    return allocator->SetProperties(&wanted, &granted);
  }
};

// A filter with two output pins that share one queue group. The tests connect the first and leave
// the second free.
class CTestSplitter final : public CBaseFilter {
 public:
  CTestSplitter()
      : CBaseFilter("test splitter", nullptr, &mLock, CLSID_NULL),
        mConnected(this, &mLock, u"Stream 00", &mGroup),
        mFree(this, &mLock, u"Stream 01", &mGroup) {}
  int GetPinCount() override { return 2; }
  // An index outside 0 and 1 gives null.
  CBasePin* GetPin(int n) override { return n == 0 ? &mConnected : n == 1 ? &mFree : nullptr; }

  // The lock and the group stand before the pins that point to them, so they are built earlier and
  // destroyed later.
  CCritSec mLock;
  COutputQueueGroup mGroup;
  CTestSplitterPin mConnected;
  CTestSplitterPin mFree;
};

TEST(CSplitterOutputPinTest, PacketsReachTheConnectedPinWithTheirTimesAndFlagsAndTheFreePinDropsThem) {
  Held<CTestSplitter> splitter(new CTestSplitter);
  Held<CSinkFilter> sink(new CSinkFilter);
  ASSERT_EQ(ConnectPins(&splitter->mConnected, &sink->Pin()), S_OK);
  ALLOCATOR_PROPERTIES granted{};
  ASSERT_EQ(sink->Pin().Allocator()->GetProperties(&granted), S_OK);
  EXPECT_GE(granted.cBuffers, 8) << "room for the queue's hard bound, whatever DecideBufferSize asked";
  ASSERT_EQ(sink->Pause(), S_OK);
  ASSERT_EQ(splitter->Pause(), S_OK);

  const BYTE bytes[] = {1, 2, 3};
  SPacket packet;
  packet.data = bytes;
  packet.size = 3;
  packet.hasTime = true;
  packet.start = 100;
  packet.stop = 200;
  packet.syncPoint = true;
  // A free pin answers S_OK, so a splitter can send packets of each stream without asking which
  // pins are connected. The drop shows in the counter instead.
  EXPECT_EQ(splitter->mFree.DeliverPacket(packet), S_OK);
  EXPECT_EQ(splitter->mFree.DeliverEndOfStream(), S_OK);
  EXPECT_EQ(splitter->mFree.DroppedPackets(), 1);
  ASSERT_EQ(splitter->mConnected.DeliverPacket(packet), S_OK);
  // The start and stop stay filled in from the first packet; with hasTime false they must not
  // reach the sample.
  packet.hasTime = false;
  packet.syncPoint = false;
  packet.preroll = true;
  ASSERT_EQ(splitter->mConnected.DeliverPacket(packet), S_OK);
  // One byte more than the 16 of a buffer. The packet is refused whole, not cut, and the stream
  // goes on.
  const BYTE large[17] = {};
  EXPECT_EQ(splitter->mConnected.DeliverPacket({large, 17}), VFW_E_BUFFER_OVERFLOW);
  ASSERT_EQ(splitter->mConnected.DeliverEndOfStream(), S_OK);
  // The end is last in the queue, so once it has arrived the samples before it have too. The empty
  // check comes first because back() on an empty vector is undefined.
  sink->Pin().WaitUntil([&] { return !sink->Pin().events.empty() && sink->Pin().events.back() == "eos"; });
  // Two of three packets: the oversized one left no sample behind.
  ASSERT_EQ(sink->Pin().samples.size(), 2u);
  const SeenSample& timed = sink->Pin().samples[0];
  EXPECT_EQ(timed.data, (std::vector<BYTE>{1, 2, 3}));
  EXPECT_TRUE(timed.timed && timed.start == 100 && timed.stop == 200);
  EXPECT_TRUE(timed.syncPoint);
  EXPECT_FALSE(timed.preroll);
  const SeenSample& untimed = sink->Pin().samples[1];
  EXPECT_FALSE(untimed.timed);
  EXPECT_TRUE(untimed.preroll);
  EXPECT_FALSE(untimed.syncPoint);

  ASSERT_EQ(splitter->Stop(), S_OK);
  EXPECT_EQ(splitter->mConnected.DeliverPacket(packet), VFW_E_NOT_COMMITTED) << "stopped: no buffer to fill";
  ASSERT_EQ(sink->Stop(), S_OK);
  DisconnectPins(&splitter->mConnected, &sink->Pin());
}

TEST(CSplitterOutputPinTest, APacketRefusedByAFlushMarksTheNextOneAsAGap) {
  Held<CTestSplitter> splitter(new CTestSplitter);
  Held<CSinkFilter> sink(new CSinkFilter);
  ASSERT_EQ(ConnectPins(&splitter->mConnected, &sink->Pin()), S_OK);
  ASSERT_EQ(sink->Pause(), S_OK);
  ASSERT_EQ(splitter->Pause(), S_OK);
  const BYTE byte = 7;
  ASSERT_EQ(splitter->mConnected.DeliverBeginFlush(), S_OK);
  // The loss happens here: the flushing queue does not take the packet, and the pin has to
  // remember that.
  EXPECT_EQ(splitter->mConnected.DeliverPacket({&byte, 1}), S_FALSE);
  ASSERT_EQ(splitter->mConnected.DeliverEndFlush(), S_OK);
  ASSERT_EQ(splitter->mConnected.DeliverPacket({&byte, 1}), S_OK);
  sink->Pin().WaitUntil([&] { return sink->Pin().samples.size() == 1; });
  // The packet itself carried no such mark; the pin set it because the one before was lost.
  EXPECT_TRUE(sink->Pin().samples[0].discontinuity);
  ASSERT_EQ(splitter->Stop(), S_OK);
  ASSERT_EQ(sink->Stop(), S_OK);
  DisconnectPins(&splitter->mConnected, &sink->Pin());
}

}  // namespace
