/*
 * The pin holds no results of its own: it passes type checks, samples and stream ends to private
 * methods of its filter, which owns the pin and keeps the counts. Callers read them through
 * ILxTestCountingSink.
 */
#pragma once
// A renderer that counts the frames it receives and reports the end of each stream.
#include <mutex>
#include <vector>

#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "lxtestfilters/TestFilters.h"

class CCountingSink;

class CCountingInputPin final : public CBaseInputPin {
 public:
  CCountingInputPin(CCountingSink* filter, CCritSec* lock, HRESULT* phr);

  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;

 private:
  CCountingSink* const mSink;
};

class CCountingSink final : public CBaseFilter, public ILxTestCountingSink {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  ~CCountingSink() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? mPin : nullptr; }
  // Counting starts over when the filter leaves the stopped state.
  HRESULT Pause() override;

  HRESULT SetAcceptedSubtype(REFGUID subtype) override;
  HRESULT GetCounts(SLxSinkCounts* counts) override;
  HRESULT GetModuleObjects(LONG* objects) override;
  HRESULT GetCreated(REFCLSID clsid, LONG* created) override;
  HRESULT GetSample(LONG index, SLxSinkSample* sample) override;

 private:
  friend class CCountingInputPin;

  CCountingSink(LPUNKNOWN outer, HRESULT* phr);
  bool Takes(const CMediaType* type);
  void Count(LONG frame, const SLxSinkSample& sample);
  void CountEndOfStream();

  CCritSec mFilterLock;
  // Guards mAccepted, mCounts and mSamples between the streaming thread and callers. It is not
  // recursive, so a method that holds it must not call another that takes it.
  std::mutex mCountsLock;
  GUID mAccepted = GUID_NULL;
  SLxSinkCounts mCounts{};
  std::vector<SLxSinkSample> mSamples;
  // Made in the constructor and deleted in the destructor; it stays null if memory ran out, and
  // phr then says so.
  CCountingInputPin* mPin = nullptr;
};
