/*
 * Takes the memory allocator through its cycle: set the properties, commit, get samples, release
 * them, decommit. The steps depend on that order, and the tests check the error code for each one
 * taken too early or too late. Two tests start a second thread that blocks in GetBuffer and make
 * sure it is asleep before waking it with a release or a decommit. Others follow a sample's
 * contents across reuse and the allocator's lifetime while a sample is out.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "TestFilters.h"
#include "testsupport/Deadlines.h"

namespace {

// Whether the thread sleeps in the kernel: for a waiter with nothing else to wait on, blocked in
// GetBuffer. Waits for it until the test deadline.
bool FallsAsleep(const std::atomic<pid_t>& thread) {
  return WaitUntil([&] {
    const pid_t id = thread.load();
    // Zero means that the thread has not stored its id yet, so the check is tried again.
    if (!id) return false;
    std::ifstream stat("/proc/self/task/" + std::to_string(id) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state letter follows the thread name, which stands in parentheses and may contain spaces
    // or parentheses itself. Searching from the end finds the right one: in "12 (a) b) S 1" the
    // last ") " is followed by S.
    const std::size_t state = line.rfind(") ");
    // S is an interruptible sleep. If the file could not be read the line is empty, nothing is
    // found and the answer is false.
    return state != std::string::npos && state + 2 < line.size() && line[state + 2] == 'S';
  });
}

// An allocator held by the test, with its properties set.
class CMemAllocatorTest : public ::testing::Test {
 protected:
  CMemAllocatorTest() : mAllocator(new CMemAllocator("test", nullptr)) {}

  // The parameters make this an overload that hides the test framework's SetUp() and does not
  // override it. Tests call it themselves, because several need an allocator without properties
  // first.
  HRESULT SetUp(LONG count, LONG size, LONG align = 1, LONG prefix = 0) {
    ALLOCATOR_PROPERTIES wanted{count, size, align, prefix};
    return mAllocator->SetProperties(&wanted, &mGranted);
  }

  // Blocks while the samples are all out, so a test must not ask for more than it has set up
  // unless another thread gives one back.
  IMediaSample* Get() {
    IMediaSample* sample = nullptr;
    EXPECT_EQ(mAllocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
    return sample;
  }

  Held<CMemAllocator> mAllocator;
  ALLOCATOR_PROPERTIES mGranted{};
};

TEST_F(CMemAllocatorTest, GrantsSizesRoundedToTheAlignmentAndRefusesBadRequests) {
  struct Case {
    ALLOCATOR_PROPERTIES wanted;
    HRESULT result;
    ALLOCATOR_PROPERTIES granted;
  };
  // The size is rounded up to the alignment: 100 at 16 becomes 112, and 64 at 64 stays. Alignments
  // 0 and 3 are not powers of two. 0x7FFFFFF0 at 32 would round up to 0x80000000, which no longer
  // fits a LONG.
  const Case cases[] = {
      {{3, 100, 1, 0}, S_OK, {3, 100, 1, 0}},
      {{2, 100, 16, 4}, S_OK, {2, 112, 16, 4}},
      {{1, 64, 64, 0}, S_OK, {1, 64, 64, 0}},
      {{1, 100, 0, 0}, VFW_E_BADALIGN, {}},
      {{1, 100, 3, 0}, VFW_E_BADALIGN, {}},
      {{-1, 100, 1, 0}, E_INVALIDARG, {}},
      {{1, -5, 1, 0}, E_INVALIDARG, {}},
      {{1, 0x7FFFFFF0, 32, 0}, E_INVALIDARG, {}},
  };
  for (const Case& c : cases) {
    ALLOCATOR_PROPERTIES wanted = c.wanted;
    ALLOCATOR_PROPERTIES granted{};
    ASSERT_EQ(mAllocator->SetProperties(&wanted, &granted), c.result) << wanted.cbBuffer << "/" << wanted.cbAlign;
    // The granted values are compared after a success alone; a refused request promises nothing
    // about them.
    if (c.result != S_OK) continue;
    EXPECT_EQ(granted.cBuffers, c.granted.cBuffers);
    EXPECT_EQ(granted.cbBuffer, c.granted.cbBuffer);
    EXPECT_EQ(granted.cbAlign, c.granted.cbAlign);
    EXPECT_EQ(granted.cbPrefix, c.granted.cbPrefix);
  }
}

TEST_F(CMemAllocatorTest, HandsOutBuffersOnlyWhileCommitted) {
  IMediaSample* sample = nullptr;
  EXPECT_EQ(mAllocator->Commit(), VFW_E_SIZENOTSET);
  ASSERT_EQ(SetUp(2, 32), S_OK);
  EXPECT_EQ(mAllocator->GetBuffer(&sample, nullptr, nullptr, 0), VFW_E_NOT_COMMITTED);
  // A failed GetBuffer leaves the caller's pointer null.
  EXPECT_EQ(sample, nullptr);
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  EXPECT_EQ(SetUp(4, 32), VFW_E_ALREADY_COMMITTED);
  sample = Get();
  EXPECT_EQ(mAllocator->Decommit(), S_OK);
  // The sample out keeps the old buffers: their properties cannot change yet.
  EXPECT_EQ(SetUp(4, 32), VFW_E_BUFFERS_OUTSTANDING);
  sample->Release();
  // The last sample is back, so the decommit is complete and new properties are accepted.
  EXPECT_EQ(SetUp(4, 32), S_OK);
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  EXPECT_EQ(mAllocator->Decommit(), S_OK);
}

TEST_F(CMemAllocatorTest, BetweenRunsItIsCommittedAgainAtANewSize) {
  ASSERT_EQ(SetUp(2, 32), S_OK);
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  IMediaSample* sample = Get();
  EXPECT_EQ(sample->GetSize(), 32);
  sample->Release();
  ASSERT_EQ(mAllocator->Decommit(), S_OK);
  ASSERT_EQ(SetUp(3, 4096), S_OK) << "a larger format after a type change";
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  // Three samples held at once show that the new count took effect; with the old count of 2 the
  // third call would block.
  IMediaSample* samples[] = {Get(), Get(), Get()};
  for (IMediaSample* made : samples) {
    EXPECT_EQ(made->GetSize(), 4096);
    made->Release();
  }
  EXPECT_EQ(mAllocator->Decommit(), S_OK);
}

TEST_F(CMemAllocatorTest, BuffersAreAlignedWithRoomForThePrefixAndReusedWithoutNewSamples) {
  ASSERT_EQ(SetUp(3, 100, 16, 8), S_OK);
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  std::set<IMediaSample*> seen;
  std::set<BYTE*> buffers;
  for (int round = 0; round < 50; ++round) {
    IMediaSample* samples[3] = {Get(), Get(), Get()};
    for (IMediaSample* sample : samples) {
      BYTE* buffer = nullptr;
      sample->GetPointer(&buffer);
      // The address the caller sees is the aligned one. The prefix lies in front of it and must
      // not shift it.
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer) % 16, 0u);
      EXPECT_EQ(sample->GetSize(), 112);
      buffer[-8] = 0xAB;  // the prefix belongs to the buffer
      seen.insert(sample);
      buffers.insert(buffer);
    }
    for (IMediaSample* sample : samples) sample->Release();
  }
  // 150 requests were served by three samples and three buffers, so nothing was allocated after
  // the commit.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(buffers.size(), 3u);
  mAllocator->Decommit();
}

TEST_F(CMemAllocatorTest, GetBufferWaitsForASampleToComeBack) {
  ASSERT_EQ(SetUp(1, 16), S_OK);
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  IMediaSample* only = Get();
  IMediaSample* waited = nullptr;
  HRESULT result = E_FAIL;
  std::atomic<pid_t> waiting{0};
  std::thread waiter([&] {
    // The id is published right before the call, so a sleep seen afterwards is the wait inside
    // GetBuffer.
    waiting = gettid();
    result = mAllocator->GetBuffer(&waited, nullptr, nullptr, 0);
  });
  // The release has to come after the thread is asleep; otherwise GetBuffer could find the sample
  // free and not wait. The outcome is checked after the join, since leaving the test with a
  // running std::thread would end the program.
  const bool blocked = FallsAsleep(waiting);
  only->Release();
  waiter.join();
  EXPECT_TRUE(blocked) << "GetBuffer returned without waiting";
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(waited, only);
  waited->Release();
  mAllocator->Decommit();
}

TEST_F(CMemAllocatorTest, DecommitWakesAWaitingGetBuffer) {
  ASSERT_EQ(SetUp(1, 16), S_OK);
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  IMediaSample* only = Get();
  IMediaSample* waited = nullptr;
  // Starts as success, so the error expected below can come from GetBuffer alone.
  HRESULT result = S_OK;
  std::atomic<pid_t> waiting{0};
  std::thread waiter([&] {
    waiting = gettid();
    result = mAllocator->GetBuffer(&waited, nullptr, nullptr, 0);
  });
  const bool blocked = FallsAsleep(waiting);
  mAllocator->Decommit();
  waiter.join();
  EXPECT_TRUE(blocked) << "GetBuffer returned without waiting";
  EXPECT_EQ(result, VFW_E_NOT_COMMITTED);
  EXPECT_EQ(waited, nullptr);
  only->Release();
}

TEST_F(CMemAllocatorTest, ASampleOutKeepsItsAllocatorAlive) {
  // The fixture's own allocator is already in this count, so the test compares against it and not
  // against zero.
  const LONG before = CBaseObject::ObjectsActive();
  auto* allocator = new CMemAllocator("short-lived", nullptr);
  allocator->AddRef();
  ALLOCATOR_PROPERTIES wanted{1, 8, 1, 0};
  ALLOCATOR_PROPERTIES granted{};
  ASSERT_EQ(allocator->SetProperties(&wanted, &granted), S_OK);
  ASSERT_EQ(allocator->Commit(), S_OK);
  IMediaSample* sample = nullptr;
  ASSERT_EQ(allocator->GetBuffer(&sample, nullptr, nullptr, 0), S_OK);
  // The test's reference is gone; the sample that is out now keeps the allocator alive.
  allocator->Release();
  EXPECT_EQ(CBaseObject::ObjectsActive(), before + 1);
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  // Index 7 is the last of the buffer's 8 bytes.
  buffer[7] = 1;  // still valid memory
  sample->Release();
  // Giving back the last sample dropped the last hold on the allocator, which then destroyed
  // itself.
  EXPECT_EQ(CBaseObject::ObjectsActive(), before);
}

TEST_F(CMemAllocatorTest, SampleKeepsTimesFlagsAndTypeUntilItGoesBack) {
  ASSERT_EQ(SetUp(1, 16), S_OK);
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  IMediaSample* sample = Get();
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  EXPECT_EQ(sample->GetTime(&start, &stop), VFW_E_SAMPLE_TIME_NOT_SET);
  REFERENCE_TIME from = 100;
  REFERENCE_TIME to = 200;
  sample->SetTime(&from, &to);
  EXPECT_EQ(sample->GetTime(&start, &stop), S_OK);
  EXPECT_EQ(start, 100);
  EXPECT_EQ(stop, 200);
  // Without a stop time, GetTime gives the start plus one: 100 becomes 101.
  sample->SetTime(&from, nullptr);
  sample->GetTime(&start, &stop);
  EXPECT_EQ(stop, 101);
  LONGLONG mediaStart = 0;
  LONGLONG mediaStop = 0;
  EXPECT_EQ(sample->GetMediaTime(&mediaStart, &mediaStop), VFW_E_MEDIA_TIME_NOT_SET);
  LONGLONG frame = 5;
  LONGLONG next = 6;
  sample->SetMediaTime(&frame, &next);
  EXPECT_EQ(sample->GetMediaTime(&mediaStart, &mediaStop), S_OK);
  EXPECT_EQ(mediaStop, 6);
  // The buffer holds 16 bytes, so 17 is the first length that is too long.
  EXPECT_EQ(sample->SetActualDataLength(17), VFW_E_BUFFER_OVERFLOW);
  EXPECT_EQ(sample->SetActualDataLength(-1), VFW_E_BUFFER_OVERFLOW);
  EXPECT_EQ(sample->SetActualDataLength(3), S_OK);
  sample->SetSyncPoint(TRUE);
  sample->SetDiscontinuity(TRUE);
  sample->SetPreroll(TRUE);
  AM_MEDIA_TYPE* type = nullptr;
  EXPECT_EQ(sample->GetMediaType(&type), S_FALSE);
  CMediaType video = VideoType(MEDIASUBTYPE_RGB8);
  sample->SetMediaType(&video);
  ASSERT_EQ(sample->GetMediaType(&type), S_OK);
  EXPECT_TRUE(CMediaType(*type) == video);
  // GetMediaType gave out a copy, which the caller has to delete.
  DeleteMediaType(type);
  sample->Release();

  IMediaSample* again = Get();
  // With a single buffer the next request must yield the same sample, so the checks below show
  // what its return to the allocator has reset.
  ASSERT_EQ(again, sample);
  EXPECT_EQ(again->GetTime(&start, &stop), VFW_E_SAMPLE_TIME_NOT_SET);
  EXPECT_EQ(again->GetMediaTime(&mediaStart, &mediaStop), VFW_E_MEDIA_TIME_NOT_SET);
  EXPECT_EQ(again->IsSyncPoint(), S_FALSE);
  EXPECT_EQ(again->IsDiscontinuity(), S_FALSE);
  EXPECT_EQ(again->IsPreroll(), S_FALSE);
  EXPECT_EQ(again->GetMediaType(&type), S_FALSE);
  // The length goes back to the whole buffer and does not stay at the 3 set before.
  EXPECT_EQ(again->GetActualDataLength(), 16);
  again->Release();
  mAllocator->Decommit();
}

TEST_F(CMemAllocatorTest, SamplePropertiesRoundTripButNotAnotherBuffer) {
  ASSERT_EQ(SetUp(1, 16), S_OK);
  ASSERT_EQ(mAllocator->Commit(), S_OK);
  IMediaSample* sample = Get();
  IMediaSample2* sample2 = nullptr;
  ASSERT_EQ(sample->QueryInterface(IID_IMediaSample2, reinterpret_cast<void**>(&sample2)), S_OK);
  AM_SAMPLE2_PROPERTIES props{};
  ASSERT_EQ(sample2->GetProperties(sizeof props, reinterpret_cast<BYTE*>(&props)), S_OK);
  EXPECT_EQ(props.cbBuffer, 16);
  EXPECT_EQ(props.dwStreamId, AM_STREAM_MEDIA);
  CMediaType video = VideoType(MEDIASUBTYPE_RGB8);
  // The flags say which fields count: without the time and stop flags tStart and tStop would be
  // ignored, and pMediaType needs the type flag.
  props.dwSampleFlags = AM_SAMPLE_TIMEVALID | AM_SAMPLE_STOPVALID | AM_SAMPLE_SPLICEPOINT | AM_SAMPLE_TYPECHANGED;
  props.tStart = 10;
  props.tStop = 20;
  props.lActual = 4;
  props.dwStreamId = AM_STREAM_CONTROL;
  props.pMediaType = &video;
  ASSERT_EQ(sample2->SetProperties(sizeof props, reinterpret_cast<const BYTE*>(&props)), S_OK);
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  EXPECT_EQ(sample->GetTime(&start, &stop), S_OK);
  EXPECT_EQ(stop, 20);
  EXPECT_EQ(sample->IsSyncPoint(), S_OK);
  EXPECT_EQ(sample->GetActualDataLength(), 4);
  AM_SAMPLE2_PROPERTIES read{};
  sample2->GetProperties(sizeof read, reinterpret_cast<BYTE*>(&read));
  EXPECT_EQ(read.dwStreamId, AM_STREAM_CONTROL);
  ASSERT_NE(read.pMediaType, nullptr);
  EXPECT_NE(read.pMediaType, &video);  // the sample's own copy
  EXPECT_TRUE(CMediaType(*read.pMediaType) == video);

  AM_SAMPLE2_PROPERTIES foreign = read;
  BYTE other[16];
  // A sample keeps the buffer its allocator gave it, so properties that name another one are
  // refused.
  foreign.pbBuffer = other;
  EXPECT_EQ(sample2->SetProperties(sizeof foreign, reinterpret_cast<const BYTE*>(&foreign)), E_INVALIDARG);
  // Starts again from the values read, so that the length is the one thing wrong this time.
  foreign = read;
  foreign.lActual = 17;
  EXPECT_EQ(sample2->SetProperties(sizeof foreign, reinterpret_cast<const BYTE*>(&foreign)), VFW_E_BUFFER_OVERFLOW);
  // The refused call left the earlier length in place.
  EXPECT_EQ(sample->GetActualDataLength(), 4);
  sample2->Release();
  sample->Release();
  mAllocator->Decommit();
}

}  // namespace
