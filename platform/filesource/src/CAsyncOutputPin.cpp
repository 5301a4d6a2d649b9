/*
 * Offers a connecting pin the one media type the filter holds, settles with it on an allocator,
 * and hands length queries and flushes to the file reader. The pin keeps no stream state of its
 * own: it holds only pointers to that reader and type. RequestAllocator runs each candidate
 * through TryAllocator, so both meet the same alignment rule.
 */
#include "CAsyncOutputPin.h"

#include <new>

#include "dshow/Errors.h"
#include "dshowbase/CMemAllocator.h"

CAsyncOutputPin::CAsyncOutputPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, CFileReader* reader,
                                 const CMediaType* type)
    : CBasePin("async output", filter, lock, phr, u"Output", PINDIR_OUTPUT), mReader(reader), mType(type) {}

HRESULT CAsyncOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IAsyncReader) return GetInterface(static_cast<IAsyncReader*>(this), object);
  return CBasePin::NonDelegatingQueryInterface(iid, object);
}

// A mismatch gives S_FALSE, which SUCCEEDED accepts, so callers must compare with S_OK.
HRESULT CAsyncOutputPin::CheckMediaType(const CMediaType* type) { return *type == *mType ? S_OK : S_FALSE; }

HRESULT CAsyncOutputPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  return type->Set(*mType);
}

// An allocator may grant other values than those asked for, so the granted ones are checked.
// `wanted` changes only on success, which lets a refused preferred allocator leave the request
// intact for the next try.
HRESULT CAsyncOutputPin::TryAllocator(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* wanted) {
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(wanted, &granted); FAILED(hr)) return hr;
  if (granted.cbAlign % CFileReader::kAlignment || granted.cbBuffer % CFileReader::kAlignment) return VFW_E_BADALIGN;
  *wanted = granted;
  return S_OK;
}

HRESULT CAsyncOutputPin::RequestAllocator(IMemAllocator* preferred, ALLOCATOR_PROPERTIES* properties,
                                          IMemAllocator** actual) {
  if (!properties || !actual) return E_POINTER;
  *actual = nullptr;
  ALLOCATOR_PROPERTIES wanted = *properties;
  // Alignments are powers of two: one of at least ours is a multiple of it.
  if (wanted.cbAlign < CFileReader::kAlignment) wanted.cbAlign = CFileReader::kAlignment;
  if (wanted.cBuffers < 1) wanted.cBuffers = 1;
  if (wanted.cbBuffer < 1) wanted.cbBuffer = CFileReader::kAlignment;
  if (preferred && SUCCEEDED(TryAllocator(preferred, &wanted))) {
    preferred->AddRef();
    *actual = preferred;
    *properties = wanted;
    return S_OK;
  }
  auto* own = new (std::nothrow) CMemAllocator("async reader allocator", nullptr);
  if (!own) return E_OUTOFMEMORY;
  // This reference passes to the caller on success; on failure the release below gives it up.
  own->NonDelegatingAddRef();
  HRESULT hr = TryAllocator(own, &wanted);
  if (SUCCEEDED(hr)) {
    *actual = own;
    *properties = wanted;
    return S_OK;
  }
  own->NonDelegatingRelease();
  return hr;
}

// Both values are equal because the whole file counts as available from the start.
HRESULT CAsyncOutputPin::Length(LONGLONG* total, LONGLONG* available) {
  if (!total || !available) return E_POINTER;
  *total = *available = mReader->Length();
  return S_OK;
}

HRESULT CAsyncOutputPin::BeginFlush() {
  mReader->BeginFlush();
  return S_OK;
}

HRESULT CAsyncOutputPin::EndFlush() {
  mReader->EndFlush();
  return S_OK;
}
