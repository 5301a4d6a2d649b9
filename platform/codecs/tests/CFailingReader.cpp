/*
 * Serves a string of bytes through IAsyncReader and turns reads into a chosen error once they pass
 * a chosen offset. The filter owns the bytes, the offset, the error and the pin; the pin keeps a
 * plain pointer back and answers from those const members, so it takes no lock. A reader connects
 * with the stream type, may ask Length, and gets its data from SyncRead, the one call here that
 * delivers any.
 */
#include "CFailingReader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "dshow/Errors.h"
#include "dshowbase/CMemAllocator.h"

namespace {

const CLSID kFailingReader = MakeGuid("{6A1B2E47-3C90-4F5D-9B21-7E04D8C5A613}");

}  // namespace

CFailingReaderPin::CFailingReaderPin(CFailingReader* filter, CCritSec* lock, HRESULT* phr)
    : CBasePin("failing reader output", filter, lock, phr, u"Output", PINDIR_OUTPUT), mReader(filter) {}

HRESULT CFailingReaderPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IAsyncReader) return GetInterface(static_cast<IAsyncReader*>(this), object);
  return CBasePin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CFailingReaderPin::CheckMediaType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Stream ? S_OK : S_FALSE;
}

HRESULT CFailingReaderPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  type->SetType(&MEDIATYPE_Stream);
  return S_OK;
}

HRESULT CFailingReaderPin::RequestAllocator(IMemAllocator*, ALLOCATOR_PROPERTIES* properties, IMemAllocator** actual) {
  if (!properties || !actual) return E_POINTER;
  auto* own = new (std::nothrow) CMemAllocator("failing reader allocator", nullptr);
  if (!own) return E_OUTOFMEMORY;
  // This reference becomes the caller's through *actual; when SetProperties fails it is given back
  // instead and *actual stays untouched.
  own->NonDelegatingAddRef();
  ALLOCATOR_PROPERTIES wanted = *properties;
  // Counts, sizes and alignments below 1 are raised to 1, and SetProperties then writes what it
  // granted into the caller's own structure.
  wanted.cBuffers = std::max<LONG>(wanted.cBuffers, 1);
  wanted.cbBuffer = std::max<LONG>(wanted.cbBuffer, 1);
  wanted.cbAlign = std::max<LONG>(wanted.cbAlign, 1);
  if (const HRESULT hr = own->SetProperties(&wanted, properties); FAILED(hr)) {
    own->NonDelegatingRelease();
    return hr;
  }
  *actual = own;
  return S_OK;
}

HRESULT CFailingReaderPin::WaitForNext(DWORD, IMediaSample** sample, DWORD_PTR*) {
  if (sample) *sample = nullptr;
  return E_NOTIMPL;
}

HRESULT CFailingReaderPin::SyncRead(LONGLONG position, LONG length, BYTE* buffer) {
  if (!buffer || position < 0 || length < 0) return E_INVALIDARG;
  // Tested before the size, and a read may end exactly at mFailAt: with mFailAt 100, 10 bytes at
  // 90 go on, while 10 at 91 fail with nothing copied.
  if (position + length > mReader->mFailAt) return mReader->mFailure;
  const LONGLONG size = static_cast<LONGLONG>(mReader->mBytes.size());
  // Reads past the end shrink and answer S_FALSE: of 50 bytes, 10 asked at 45 give 5; at 60 the
  // clamp gives 0 and min() keeps the pointer within the string.
  const LONGLONG available = std::clamp<LONGLONG>(size - position, 0, length);
  std::memcpy(buffer, mReader->mBytes.data() + std::min(position, size), static_cast<size_t>(available));
  return available == length ? S_OK : S_FALSE;
}

HRESULT CFailingReaderPin::Length(LONGLONG* total, LONGLONG* available) {
  if (!total || !available) return E_POINTER;
  *total = *available = static_cast<LONGLONG>(mReader->mBytes.size());
  return S_OK;
}

CFailingReader::CFailingReader(std::string bytes, LONGLONG failAt, HRESULT failure)
    : CBaseFilter("failing reader", nullptr, &mLock, kFailingReader),
      mBytes(std::move(bytes)),
      mFailAt(failAt),
      mFailure(failure) {
  HRESULT hr = S_OK;
  mPin = new CFailingReaderPin(this, &mLock, &hr);
}

CFailingReader::~CFailingReader() { delete mPin; }
