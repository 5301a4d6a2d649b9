#pragma once
// A renderer that pulls a byte stream through its pull pin and keeps what it read.
#include <mutex>
#include <string>

#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CPullInputPin.h"
#include "lxtestfilters/TestFilters.h"

class CPullSink;

class CPullSinkPin final : public CPullInputPin {
 public:
  CPullSinkPin(CPullSink* filter, CCritSec* lock, HRESULT* phr);

  // MEDIATYPE_Stream of any subtype.
  HRESULT CheckMediaType(const CMediaType* type) override;

 protected:
  HRESULT OnPulled(IMediaSample* sample) override;
  void OnPullEnd() override;

 private:
  CPullSink* const mSink;
};

class CPullSink final : public CBaseFilter, public ILxTestPullSink {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  ~CPullSink() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? mPin : nullptr; }
  // From stopped: starts over and pulls the range.
  HRESULT Pause() override;

  HRESULT SetRange(LONGLONG start, LONGLONG stop) override;
  HRESULT GetPulled(LONGLONG* first, BYTE* buffer, LONGLONG capacity, LONGLONG* size) override;
  HRESULT GetPieces(LONG* pieces, LONG* outOfOrder) override;

 private:
  friend class CPullSinkPin;

  CPullSink(LPUNKNOWN outer, HRESULT* phr);
  void Keep(LONGLONG position, const BYTE* data, LONG length);

  CCritSec mFilterLock;
  LONGLONG mStart = 0;   // mFilterLock
  LONGLONG mStop = -1;   // mFilterLock
  std::mutex mDataLock;  // the reader thread's results, below
  LONGLONG mFirst = -1;
  std::string mData;
  LONG mPieces = 0;
  LONG mOutOfOrder = 0;
  CPullSinkPin* mPin = nullptr;
};
