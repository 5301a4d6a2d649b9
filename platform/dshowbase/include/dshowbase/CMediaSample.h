#pragma once
// One buffer of an allocator with its times, flags and type. The allocator owns the sample; the
// last Release hands it back (IMemAllocator::ReleaseBuffer) with its times, flags and type cleared.
#include <atomic>

#include "dshow/Samples.h"

class CMediaSample final : public IMediaSample2 {
 public:
  CMediaSample(IMemAllocator* allocator, BYTE* buffer, LONG size);
  CMediaSample(const CMediaSample&) = delete;
  CMediaSample& operator=(const CMediaSample&) = delete;
  ~CMediaSample();

  HRESULT QueryInterface(REFIID iid, void** object) override;
  ULONG AddRef() override;
  ULONG Release() override;

  HRESULT GetPointer(BYTE** buffer) override;
  LONG GetSize() override { return mSize; }
  // A sample with a start and no stop reports stop = start + 1.
  HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override;
  HRESULT SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override;
  HRESULT IsSyncPoint() override { return Flag(AM_SAMPLE_SPLICEPOINT); }
  HRESULT SetSyncPoint(BOOL syncPoint) override { return SetFlag(AM_SAMPLE_SPLICEPOINT, syncPoint); }
  HRESULT IsPreroll() override { return Flag(AM_SAMPLE_PREROLL); }
  HRESULT SetPreroll(BOOL preroll) override { return SetFlag(AM_SAMPLE_PREROLL, preroll); }
  LONG GetActualDataLength() override { return mActual; }
  HRESULT SetActualDataLength(LONG length) override;
  HRESULT GetMediaType(AM_MEDIA_TYPE** type) override;
  // Null: the type has not changed with this sample.
  HRESULT SetMediaType(AM_MEDIA_TYPE* type) override;
  HRESULT IsDiscontinuity() override { return Flag(AM_SAMPLE_DATADISCONTINUITY); }
  HRESULT SetDiscontinuity(BOOL discontinuity) override {
    return SetFlag(AM_SAMPLE_DATADISCONTINUITY, discontinuity);
  }
  HRESULT GetMediaTime(LONGLONG* start, LONGLONG* stop) override;
  // A null start clears the media times.
  HRESULT SetMediaTime(LONGLONG* start, LONGLONG* stop) override;

  // pMediaType is the sample's own type (valid while the sample is held), null when unchanged.
  HRESULT GetProperties(DWORD size, BYTE* properties) override;
  // Sets the fields that the first `size` bytes hold. The buffer cannot change: pbBuffer and
  // cbBuffer must be the sample's own. A type is taken when the flags say AM_SAMPLE_TYPECHANGED.
  HRESULT SetProperties(DWORD size, const BYTE* properties) override;

 private:
  HRESULT Flag(DWORD flag) const { return mFlags & flag ? S_OK : S_FALSE; }
  HRESULT SetFlag(DWORD flag, BOOL on);
  HRESULT ReplaceMediaType(const AM_MEDIA_TYPE* type);
  void Reset();

  IMemAllocator* const mAllocator;
  BYTE* const mBuffer;
  const LONG mSize;
  std::atomic<ULONG> mReferences{0};
  LONG mActual;
  DWORD mFlags = 0;  // AM_SAMPLE_* without AM_SAMPLE_TYPECHANGED, which mType stands for
  DWORD mTypeSpecificFlags = 0;
  DWORD mStreamId = AM_STREAM_MEDIA;
  REFERENCE_TIME mStart = 0;
  REFERENCE_TIME mStop = 0;
  bool mMediaTimeValid = false;
  LONGLONG mMediaStart = 0;
  LONGLONG mMediaStop = 0;
  AM_MEDIA_TYPE* mType = nullptr;
};
