#pragma once
// A seeking part that records what it is told and answers fixed positions in media time. Alone it
// is a COM object with a count of its own (it starts with one reference); made with an owner (a
// pin), it is part of that owner, which counts for it and answers its queries.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "dshow/Seeking.h"

class CFakeSeeking final : public IMediaSeeking {
 public:
  CFakeSeeking(LONGLONG duration, LONGLONG current, IUnknown* owner = nullptr)
      : mCurrent(current), mOwner(owner), mDuration(duration) {}

  // Each SetPositions call appends "<name> SetPositions" to the log.
  void LogTo(std::string name, std::vector<std::string>* log) {
    mName = std::move(name);
    mLog = log;
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (mOwner) return mOwner->QueryInterface(iid, object);
    if (!object) return E_POINTER;
    *object = iid == IID_IUnknown || iid == IID_IMediaSeeking ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return mOwner ? mOwner->AddRef() : ++mReferences; }
  ULONG Release() override {
    if (mOwner) return mOwner->Release();
    const ULONG left = --mReferences;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetCapabilities(DWORD* answer) override {
    *answer = mCapabilities;
    return S_OK;
  }
  HRESULT CheckCapabilities(DWORD*) override { return E_NOTIMPL; }
  HRESULT IsFormatSupported(const GUID* format) override { return *format == TIME_FORMAT_MEDIA_TIME ? S_OK : S_FALSE; }
  HRESULT QueryPreferredFormat(GUID*) override { return E_NOTIMPL; }
  HRESULT GetTimeFormat(GUID*) override { return E_NOTIMPL; }
  HRESULT IsUsingTimeFormat(const GUID*) override { return E_NOTIMPL; }
  HRESULT SetTimeFormat(const GUID*) override { return E_NOTIMPL; }
  HRESULT GetDuration(LONGLONG* duration) override {
    *duration = mDuration;
    return S_OK;
  }
  // The stop set last; the duration before one is set.
  HRESULT GetStopPosition(LONGLONG* answer) override {
    *answer = mStop ? mStop : mDuration;
    return S_OK;
  }
  HRESULT GetCurrentPosition(LONGLONG* answer) override {
    *answer = mCurrent;
    return S_OK;
  }
  HRESULT ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
  // Logged; answers mSetResult without moving when that is not S_OK.
  HRESULT SetPositions(LONGLONG* newCurrent, DWORD newCurrentFlags, LONGLONG* newStop, DWORD newStopFlags) override {
    if (mLog) mLog->push_back(mName + " SetPositions");
    if (mSetResult != S_OK) return mSetResult;
    mCurrentFlags = newCurrentFlags;
    if ((newCurrentFlags & AM_SEEKING_PositioningBitsMask) == AM_SEEKING_AbsolutePositioning) mCurrent = *newCurrent;
    if ((newStopFlags & AM_SEEKING_PositioningBitsMask) == AM_SEEKING_AbsolutePositioning) mStop = *newStop;
    return S_OK;
  }
  HRESULT GetPositions(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT GetAvailable(LONGLONG*, LONGLONG*) override { return E_NOTIMPL; }
  HRESULT SetRate(double newRate) override {
    mRate = newRate;
    return S_OK;
  }
  HRESULT GetRate(double*) override { return E_NOTIMPL; }
  HRESULT GetPreroll(LONGLONG*) override { return E_NOTIMPL; }

  DWORD mCapabilities = AM_SEEKING_CanSeekAbsolute | AM_SEEKING_CanGetDuration;
  HRESULT mSetResult = S_OK;
  // What the last calls set.
  LONGLONG mCurrent;
  LONGLONG mStop = 0;
  DWORD mCurrentFlags = 0;
  double mRate = 1.0;

 private:
  IUnknown* mOwner;
  LONGLONG mDuration;
  std::atomic<ULONG> mReferences{1};
  std::string mName;
  std::vector<std::string>* mLog = nullptr;
};
