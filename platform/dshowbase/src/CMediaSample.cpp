/*
 * Wraps one buffer of an allocator together with its times, flags, data length and optional media
 * type. When the last reference goes, the sample is reset and handed back to its allocator instead
 * of being deleted. The single setters and SetProperties write the same fields, and bits in mFlags
 * tell whether the stored stream times count.
 */
#include "dshowbase/CMediaSample.h"

#include <cstring>

#include "dshow/Errors.h"

CMediaSample::CMediaSample(IMemAllocator* allocator, BYTE* buffer, LONG size)
    : mAllocator(allocator), mBuffer(buffer), mSize(size), mActual(size) {}

CMediaSample::~CMediaSample() { DeleteMediaType(mType); }

HRESULT CMediaSample::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid != IID_IUnknown && iid != IID_IMediaSample && iid != IID_IMediaSample2) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IMediaSample2*>(this);
  AddRef();
  return S_OK;
}

ULONG CMediaSample::AddRef() { return ++mReferences; }

ULONG CMediaSample::Release() {
  // Kept in a local because the result is still needed when the sample itself may be gone.
  const ULONG left = --mReferences;
  if (left == 0) {
    Reset();
    // The allocator may free the sample now: nothing of it is touched afterwards.
    mAllocator->ReleaseBuffer(this);
  }
  return left;
}

// Gives the next user a full-length sample without flags or type. The old time values stay in
// place, but the cleared flags mark them as unset.
void CMediaSample::Reset() {
  mActual = mSize;
  mFlags = 0;
  mTypeSpecificFlags = 0;
  mStreamId = AM_STREAM_MEDIA;
  mMediaTimeValid = false;
  DeleteMediaType(mType);
  mType = nullptr;
}

HRESULT CMediaSample::GetPointer(BYTE** buffer) {
  if (!buffer) return E_POINTER;
  *buffer = mBuffer;
  return S_OK;
}

HRESULT CMediaSample::GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) {
  if (!start || !stop) return E_POINTER;
  // With a start but no stop, the stop reported is one unit later: a start of 500 gives 500 and
  // 501.
  if (!(mFlags & AM_SAMPLE_TIMEVALID)) return VFW_E_SAMPLE_TIME_NOT_SET;
  *start = mStart;
  *stop = mFlags & AM_SAMPLE_STOPVALID ? mStop : mStart + 1;
  return S_OK;
}

HRESULT CMediaSample::SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) {
  // Both bits go first, so a call without a stop does not leave the previous stop marked as valid.
  // A null start therefore clears both times, even when a stop is given.
  mFlags &= ~(AM_SAMPLE_TIMEVALID | AM_SAMPLE_STOPVALID);
  if (!start) return S_OK;
  mFlags |= AM_SAMPLE_TIMEVALID;
  mStart = *start;
  if (stop) {
    mFlags |= AM_SAMPLE_STOPVALID;
    mStop = *stop;
  }
  return S_OK;
}

HRESULT CMediaSample::SetFlag(DWORD flag, BOOL on) {
  mFlags = on ? mFlags | flag : mFlags & ~flag;
  return S_OK;
}

HRESULT CMediaSample::SetActualDataLength(LONG length) {
  if (length < 0 || length > mSize) return VFW_E_BUFFER_OVERFLOW;
  mActual = length;
  return S_OK;
}

// The caller gets a copy of its own to free. S_FALSE with a null pointer means that the sample
// carries no type.
HRESULT CMediaSample::GetMediaType(AM_MEDIA_TYPE** type) {
  if (!type) return E_POINTER;
  *type = nullptr;
  if (!mType) return S_FALSE;
  *type = CreateMediaType(mType);
  return *type ? S_OK : E_OUTOFMEMORY;
}

HRESULT CMediaSample::SetMediaType(AM_MEDIA_TYPE* type) { return ReplaceMediaType(type); }

HRESULT CMediaSample::ReplaceMediaType(const AM_MEDIA_TYPE* type) {
  // Copied before the old one goes: the new type may be the sample's own.
  AM_MEDIA_TYPE* copy = type ? CreateMediaType(type) : nullptr;
  if (type && !copy) return E_OUTOFMEMORY;
  DeleteMediaType(mType);
  mType = copy;
  return S_OK;
}

HRESULT CMediaSample::GetMediaTime(LONGLONG* start, LONGLONG* stop) {
  if (!start || !stop) return E_POINTER;
  if (!mMediaTimeValid) return VFW_E_MEDIA_TIME_NOT_SET;
  *start = mMediaStart;
  *stop = mMediaStop;
  return S_OK;
}

HRESULT CMediaSample::SetMediaTime(LONGLONG* start, LONGLONG* stop) {
  if (!start) {
    mMediaTimeValid = false;
    return S_OK;
  }
  if (!stop) return E_POINTER;
  mMediaTimeValid = true;
  mMediaStart = *start;
  mMediaStop = *stop;
  return S_OK;
}

// Copies the first size bytes of the full record, so a caller may ask for just the leading fields.
// The media type in it is the sample's own pointer, not a copy, and must not be freed by the
// caller.
HRESULT CMediaSample::GetProperties(DWORD size, BYTE* properties) {
  if (!properties) return E_POINTER;
  if (size > sizeof(AM_SAMPLE2_PROPERTIES)) return E_INVALIDARG;
  const AM_SAMPLE2_PROPERTIES record{size,
                                     mTypeSpecificFlags,
                                     mFlags | (mType ? AM_SAMPLE_TYPECHANGED : 0),
                                     mActual,
                                     mStart,
                                     mStop,
                                     mStreamId,
                                     mType,
                                     mBuffer,
                                     mSize};
  std::memcpy(properties, &record, size);
  return S_OK;
}

// Accepts a record cut short after any byte from the first DWORD on. With a size of 8, only the
// size field and the type-specific flags come from the caller, and the rest keeps its current
// value.
HRESULT CMediaSample::SetProperties(DWORD size, const BYTE* properties) {
  if (!properties) return E_POINTER;
  if (size < sizeof(DWORD) || size > sizeof(AM_SAMPLE2_PROPERTIES)) return E_INVALIDARG;
  // The fields given laid over the current ones: what the sample is to become.
  AM_SAMPLE2_PROPERTIES record{};
  GetProperties(sizeof record, reinterpret_cast<BYTE*>(&record));
  std::memcpy(&record, properties, size);
  // The buffer belongs to the allocator and cannot be exchanged here. These checks come before any
  // field is stored, so a rejected record leaves the sample as it was.
  if (record.pbBuffer != mBuffer || record.cbBuffer != mSize) return E_INVALIDARG;
  if (record.lActual < 0 || record.lActual > mSize) return VFW_E_BUFFER_OVERFLOW;
  const AM_MEDIA_TYPE* type = record.dwSampleFlags & AM_SAMPLE_TYPECHANGED ? record.pMediaType : nullptr;
  // The pointers are equal when the caller left the type alone, and then no copy is made.
  // Replacing the type is the last step that can fail, so it precedes the plain assignments.
  if (type != mType)
    if (const HRESULT hr = ReplaceMediaType(type); FAILED(hr)) return hr;
  mTypeSpecificFlags = record.dwTypeSpecificFlags;
  // The type-changed bit is not stored, since GetProperties derives it from whether mType is set.
  mFlags = record.dwSampleFlags & ~AM_SAMPLE_TYPECHANGED;
  mActual = record.lActual;
  mStart = record.tStart;
  mStop = record.tStop;
  mStreamId = record.dwStreamId;
  return S_OK;
}
