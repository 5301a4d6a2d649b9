#pragma once
// A fully interleaving multiplexer for tests: two inputs, one output. The k-th sample of one
// input passes only once the other input has passed k - 1, has ended or is flushing, as a mux
// that writes its streams interleaved waits for the stream that lags. Samples go out as they
// came, under one delivery lock; the end of stream goes out once both inputs ended; a flush of
// either input goes out once.
//
// Locks, outermost first: the filter's lock (mLock: state changes, connections), mDeliverLock
// (one streaming thread downstream at a time), mMutex (the counts below, short sections; a
// streaming thread waits on mChanged with it).
#include <condition_variable>
#include <mutex>

#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "dshowbase/CBaseOutputPin.h"
#include "dshowbase/CMultiPinPosPassThru.h"
#include "lxtestfilters/TestFilters.h"

class CInterleavingMux;

class CMuxInputPin final : public CBaseInputPin {
 public:
  CMuxInputPin(CInterleavingMux* mux, CCritSec* lock, HRESULT* phr, LPCWSTR name, int index);

  HRESULT CheckMediaType(const CMediaType* type) override;
  // Waits for its turn, then passes the sample on.
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;
  HRESULT BeginFlush() override;
  HRESULT EndFlush() override;
  HRESULT NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;
  // Lets a waiting Receive go before the base decommits.
  HRESULT Inactive() override;

 private:
  CInterleavingMux* const mMux;
  const int mIndex;
};

class CMuxOutputPin final : public CBaseOutputPin {
 public:
  CMuxOutputPin(CInterleavingMux* mux, CCritSec* lock, HRESULT* phr);

  // IMediaSeeking over both inputs' upstream pins.
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // The type of the first input.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;

 private:
  CInterleavingMux* const mMux;
  CMultiPinPosPassThru mSeeking;
};

class CInterleavingMux final : public CBaseFilter, public ILxTestInterleavingMux {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  HRESULT GetOutOfOrder(LONG* samples) override;

  int GetPinCount() override { return 3; }
  CBasePin* GetPin(int n) override;
  // From stopped: a new stream on both inputs.
  HRESULT Pause() override;

 private:
  friend class CMuxInputPin;
  friend class CMuxOutputPin;

  CInterleavingMux(LPUNKNOWN outer, HRESULT* phr);
  // Streaming threads, as the pin calls say.
  HRESULT Pass(int input, IMediaSample* sample);
  void End(int input);
  void Flush(int input, bool begin);
  void Segment(int input, REFERENCE_TIME start, REFERENCE_TIME stop, double rate);
  // Lets every waiting Receive go (stop).
  void ReleaseWaiting();
  // Caller holds mMutex.
  void Reset();
  // Counts the sample when its number does not follow its input's last one; caller holds mMutex.
  void CheckOrder(int input, IMediaSample* sample);

  CCritSec mLock;
  CMuxInputPin mFirst;
  CMuxInputPin mSecond;
  CMuxOutputPin mOutput;
  std::mutex mDeliverLock;
  std::mutex mMutex;
  std::condition_variable mChanged;
  LONG mPassed[2] = {0, 0};        // mMutex
  bool mEnded[2] = {false, false};  // mMutex
  bool mFlushing[2] = {false, false};  // mMutex
  bool mReleased = false;          // mMutex: stopping
  bool mEndSent = false;           // mMutex
  LONG mLastNumber[2] = {-1, -1};  // mMutex: of the current segment, -1 before its first
  LONG mOutOfOrder = 0;            // mMutex
};
