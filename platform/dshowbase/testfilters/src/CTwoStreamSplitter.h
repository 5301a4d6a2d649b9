#pragma once
// A splitter-like source of two streams fed by one reading thread through output queues.
//
// Locks, outermost first: the seeking lock (CSourceSeeking::m_SeekLock: a seek's flush and
// restart), the filter's lock (mLock: state changes, the reading thread's start and end), the
// seeking object's position lock. The reading thread takes none of the first two: it reads its
// settings, fixed before the first pause, and the start it was given.
#include <atomic>
#include <thread>

#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CSourceSeeking.h"
#include "dshowbase/CSplitterOutputPin.h"
#include "lxtestfilters/TestFilters.h"

class CTwoStreamSplitter;

class CTwoStreamPin final : public CSplitterOutputPin {
 public:
  CTwoStreamPin(CTwoStreamSplitter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name, COutputQueueGroup* group);

  // IMediaSeeking is the filter's one seeking object.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // YUY2 video of the frame source's layout.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;

 private:
  CTwoStreamSplitter* const mSplitter;
};

class CTwoStreamSplitter final : public CBaseFilter, public ILxTestTwoStreamSplitter {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  ~CTwoStreamSplitter() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override { return 2; }
  CBasePin* GetPin(int n) override;
  // From stopped: the pins' queues start, then the reading thread from the seeking start.
  HRESULT Pause() override;
  // The pins go inactive (which lets the reading thread out), then the thread is joined.
  HRESULT Stop() override;

  HRESULT SetStreams(LONG packets, REFERENCE_TIME frameTime, DWORD seed) override;

 private:
  friend class CTwoStreamPin;

  // Moves the streams when the start changes while active.
  class CSeeking final : public CSourceSeeking {
   public:
    CSeeking(CTwoStreamSplitter* filter, HRESULT* phr);

   protected:
    HRESULT ChangeStart() override;
    HRESULT ChangeRate() override { return ChangeStart(); }

   private:
    CTwoStreamSplitter* const mFilter;
  };

  CTwoStreamSplitter(LPUNKNOWN outer, HRESULT* phr);
  // Caller holds mLock.
  void StartReading();
  void StopReading();
  // The reading thread: the packets from `start` on, then the ends of both streams.
  void Read(REFERENCE_TIME start, REFERENCE_TIME stop);
  // A seek while active: flush both streams, restart the reading from the new start.
  HRESULT Restart();

  CCritSec mLock;
  COutputQueueGroup mGroup;
  CSeeking mSeeking;
  CTwoStreamPin mVideo;
  CTwoStreamPin mAudio;
  LONG mPackets = 100;
  REFERENCE_TIME mFrameTime = kLxTestFrameTime;
  DWORD mSeed = 1;
  std::atomic<bool> mStopReading{false};
  std::thread mReader;  // mLock
};
