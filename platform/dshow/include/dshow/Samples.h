#pragma once
// Samples, the allocators that own their buffers, and the input side that receives them.
#include "dshow/MediaTypes.h"
#include "dshow/Types.h"

struct ALLOCATOR_PROPERTIES {
  LONG cBuffers;
  LONG cbBuffer;
  LONG cbAlign;
  LONG cbPrefix;
};

// One buffer of media data with its times and flags. Releasing the last reference returns the
// buffer to its allocator.
struct IMediaSample : IUnknown {
  virtual HRESULT GetPointer(BYTE** buffer) = 0;
  virtual LONG GetSize() = 0;
  // VFW_E_SAMPLE_TIME_NOT_SET when the sample carries no time.
  virtual HRESULT GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) = 0;
  // A null start clears the times.
  virtual HRESULT SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) = 0;
  // S_OK or S_FALSE.
  virtual HRESULT IsSyncPoint() = 0;
  virtual HRESULT SetSyncPoint(BOOL syncPoint) = 0;
  virtual HRESULT IsPreroll() = 0;
  virtual HRESULT SetPreroll(BOOL preroll) = 0;
  virtual LONG GetActualDataLength() = 0;
  // VFW_E_BUFFER_OVERFLOW beyond the buffer's size.
  virtual HRESULT SetActualDataLength(LONG length) = 0;
  // S_FALSE and null when the type has not changed with this sample; else a copy that the caller
  // frees with DeleteMediaType.
  virtual HRESULT GetMediaType(AM_MEDIA_TYPE** type) = 0;
  virtual HRESULT SetMediaType(AM_MEDIA_TYPE* type) = 0;
  virtual HRESULT IsDiscontinuity() = 0;
  virtual HRESULT SetDiscontinuity(BOOL discontinuity) = 0;
  virtual HRESULT GetMediaTime(LONGLONG* start, LONGLONG* stop) = 0;
  virtual HRESULT SetMediaTime(LONGLONG* start, LONGLONG* stop) = 0;
};
inline constexpr IID IID_IMediaSample = MakeGuid("{56A8689A-0AD4-11CE-B03A-0020AF0BA770}");

// dwSampleFlags of AM_SAMPLE2_PROPERTIES.
constexpr DWORD AM_SAMPLE_SPLICEPOINT = 0x01;
constexpr DWORD AM_SAMPLE_PREROLL = 0x02;
constexpr DWORD AM_SAMPLE_DATADISCONTINUITY = 0x04;
constexpr DWORD AM_SAMPLE_TYPECHANGED = 0x08;
constexpr DWORD AM_SAMPLE_TIMEVALID = 0x10;
constexpr DWORD AM_SAMPLE_STOPVALID = 0x100;

// dwStreamId: media data, or control data that filters pass on untouched.
constexpr DWORD AM_STREAM_MEDIA = 0;
constexpr DWORD AM_STREAM_CONTROL = 1;

// Every property of a sample in one record.
struct AM_SAMPLE2_PROPERTIES {
  DWORD cbData;  // the size of this record that the caller passes
  DWORD dwTypeSpecificFlags;
  DWORD dwSampleFlags;
  LONG lActual;
  REFERENCE_TIME tStart;
  REFERENCE_TIME tStop;
  DWORD dwStreamId;
  AM_MEDIA_TYPE* pMediaType;
  BYTE* pbBuffer;
  LONG cbBuffer;
};

struct IMediaSample2 : IMediaSample {
  // The first `size` bytes of the record.
  virtual HRESULT GetProperties(DWORD size, BYTE* properties) = 0;
  virtual HRESULT SetProperties(DWORD size, const BYTE* properties) = 0;
};
inline constexpr IID IID_IMediaSample2 = MakeGuid("{36B73884-C2C8-11CF-8B46-00805F6CEF60}");

struct IMemAllocator : IUnknown {
  // Asks for the properties; `actual` receives what the allocator grants.
  virtual HRESULT SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) = 0;
  virtual HRESULT GetProperties(ALLOCATOR_PROPERTIES* properties) = 0;
  virtual HRESULT Commit() = 0;
  // Waiting GetBuffer calls return VFW_E_NOT_COMMITTED.
  virtual HRESULT Decommit() = 0;
  // Waits for a free buffer; the times and flags are hints.
  virtual HRESULT GetBuffer(IMediaSample** sample, REFERENCE_TIME* start, REFERENCE_TIME* stop,
                            DWORD flags) = 0;
  // Called by a sample when its last reference goes.
  virtual HRESULT ReleaseBuffer(IMediaSample* sample) = 0;
};
inline constexpr IID IID_IMemAllocator = MakeGuid("{56A8689C-0AD4-11CE-B03A-0020AF0BA770}");

// The transport of input pins that take samples pushed from upstream.
struct IMemInputPin : IUnknown {
  // The allocator the pin would like the upstream pin to use.
  virtual HRESULT GetAllocator(IMemAllocator** allocator) = 0;
  // The allocator chosen for the connection; read-only samples must not be changed in place.
  virtual HRESULT NotifyAllocator(IMemAllocator* allocator, BOOL readOnly) = 0;
  // E_NOTIMPL when the pin has none.
  virtual HRESULT GetAllocatorRequirements(ALLOCATOR_PROPERTIES* properties) = 0;
  // S_FALSE: take no more samples until the next flush or run.
  virtual HRESULT Receive(IMediaSample* sample) = 0;
};
inline constexpr IID IID_IMemInputPin = MakeGuid("{56A8689D-0AD4-11CE-B03A-0020AF0BA770}");
