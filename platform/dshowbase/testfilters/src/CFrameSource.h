/*
 * CFrameSource takes the settings, and its one CFrameStream makes the frames and answers
 * IMediaSeeking. The settings live in the stream as public atomics, written on callers' threads
 * and read by the streaming thread without a lock. The start and next frame stay private, since
 * only seeking and the stream itself move them.
 */
#pragma once
// A source of numbered frames on one output pin, which seeks by frame time.
#include <atomic>

#include "dshow/Seeking.h"
#include "dshowbase/CSource.h"
#include "lxtestfilters/TestFilters.h"

class CFrameSource;

class CFrameStream final : public CSourceStream, public IMediaSeeking {
 public:
  CFrameStream(HRESULT* phr, CFrameSource* filter);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT GetMediaType(CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) override;

  HRESULT GetCapabilities(DWORD* capabilities) override;
  HRESULT CheckCapabilities(DWORD* capabilities) override;
  HRESULT IsFormatSupported(const GUID* format) override;
  HRESULT QueryPreferredFormat(GUID* format) override;
  HRESULT GetTimeFormat(GUID* format) override;
  HRESULT IsUsingTimeFormat(const GUID* format) override;
  HRESULT SetTimeFormat(const GUID* format) override;
  HRESULT GetDuration(LONGLONG* duration) override;
  HRESULT GetStopPosition(LONGLONG* stop) override;
  HRESULT GetCurrentPosition(LONGLONG* current) override;
  HRESULT ConvertTimeFormat(LONGLONG*, const GUID*, LONGLONG, const GUID*) override { return E_NOTIMPL; }
  // Absolute positions only; a new start is taken when the stream next starts.
  HRESULT SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop, DWORD stopFlags) override;
  HRESULT GetPositions(LONGLONG* current, LONGLONG* stop) override;
  HRESULT GetAvailable(LONGLONG* earliest, LONGLONG* latest) override;
  // The frames have one fixed rate, so only 1.0 is accepted, which is also what GetRate reports.
  HRESULT SetRate(double rate) override { return rate == 1.0 ? S_OK : E_INVALIDARG; }
  HRESULT GetRate(double* rate) override;
  HRESULT GetPreroll(LONGLONG* preroll) override;

  std::atomic<LONG> mFrames{100};
  // At least sizeof(LONG), which SetSampleSize enforces, to leave room for the frame number.
  std::atomic<LONG> mSampleSize{64};
  // Frames are numbered from 0 upwards, so -1 means that none fails.
  std::atomic<LONG> mFailingFrame{-1};
  std::atomic<HRESULT> mFailure{S_OK};
  std::atomic<LONG> mWidth{0};  // 0: no format block
  std::atomic<LONG> mHeight{0};
  // Spaces the samples and turns seek times into frames; as a divisor it must not be 0.
  std::atomic<REFERENCE_TIME> mFrameTime{kLxTestFrameTime};
  std::atomic<REFERENCE_TIME> mTypeFrameTime{kLxTestFrameTime};  // what the type says; 0: nothing

 protected:
  HRESULT FillBuffer(IMediaSample* sample) override;
  HRESULT OnThreadCreate() override;

 private:
  // Where the next thread begins, and the zero point of the sample times.
  std::atomic<LONG> mStartFrame{0};
  // The frame FillBuffer makes next; multiplied by mFrameTime it is the current position.
  std::atomic<LONG> mNextFrame{0};
};

class CFrameSource final : public CSource, public ILxTestFrameSource {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT SetFrameCount(LONG frames) override;
  HRESULT SetSampleSize(LONG bytes) override;
  HRESULT SetFailure(LONG frame, HRESULT failure) override;
  HRESULT SetVideoFormat(LONG width, LONG height, REFERENCE_TIME frameTime) override;

 private:
  CFrameSource(LPUNKNOWN outer, HRESULT* phr);

  CFrameStream* mStream = nullptr;
};
