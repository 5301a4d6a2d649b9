/*
 * Negotiates the type and buffers of a generated stream and numbers and times its samples, leaving
 * the content to the derived class's hooks. The worker calls OnThreadStartPlay once, then
 * FillBuffer until it returns S_FALSE, which makes CSourceStream end the stream.
 */
#include "CTestStream.h"

#include <algorithm>

#include "dshow/Errors.h"

CTestStream::CTestStream(LPCSTR objectName, HRESULT* phr, CSource* filter, LPCWSTR pinName, int samples)
    : CSourceStream(objectName, phr, filter, pinName), mSamples(samples) {}

// Offers is asked afresh on each call, so a change in what the derived class offers takes effect
// at the next negotiation.
HRESULT CTestStream::CheckMediaType(const CMediaType* type) {
  const CAutoLock lock(pMediaTypeLock());
  const std::vector<CMediaType> offers = Offers();
  return std::find(offers.begin(), offers.end(), *type) != offers.end() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CTestStream::GetMediaType(int position, CMediaType* type) {
  const CAutoLock lock(pMediaTypeLock());
  if (position < 0) return E_INVALIDARG;
  const std::vector<CMediaType> offers = Offers();
  if (position >= static_cast<int>(offers.size())) return VFW_S_NO_MORE_ITEMS;
  *type = offers[position];
  return S_OK;
}

HRESULT CTestStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  properties->cBuffers = std::max<LONG>(properties->cBuffers, 4);
  properties->cbBuffer = std::max(properties->cbBuffer, SampleBytes(CurrentMediaType()));
  if (properties->cbAlign < 1) properties->cbAlign = 1;
  ALLOCATOR_PROPERTIES granted{};
  if (const HRESULT hr = allocator->SetProperties(properties, &granted); FAILED(hr)) return hr;
  // An allocator may succeed yet grant less; a buffer too small for one sample fails the
  // connection.
  return granted.cbBuffer >= properties->cbBuffer ? S_OK : E_FAIL;
}

// Rewinds, so each start of the worker plays the whole run from time 0.
HRESULT CTestStream::OnThreadStartPlay() {
  mIndex = 0;
  mTime = 0;
  return S_OK;
}

HRESULT CTestStream::FillBuffer(IMediaSample* sample) {
  if (mIndex >= mSamples) return S_FALSE;
  BYTE* buffer = nullptr;
  if (const HRESULT hr = sample->GetPointer(&buffer); FAILED(hr)) return hr;
  LONG actual = 0;
  const REFERENCE_TIME duration = Fill(CurrentMediaType(), mIndex, buffer, sample->GetSize(), &actual);
  REFERENCE_TIME start = mTime, stop = mTime + duration;
  sample->SetActualDataLength(actual);
  sample->SetTime(&start, &stop);
  sample->SetSyncPoint(TRUE);
  sample->SetDiscontinuity(mIndex == 0 ? TRUE : FALSE);
  // The next sample starts exactly where this one stops, leaving no gaps or overlaps.
  mTime = stop;
  ++mIndex;
  return S_OK;
}
