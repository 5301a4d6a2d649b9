/*
 * Carries a multiplexer's output downstream as samples stamped with byte offsets. DeliverBytes
 * cuts each block to the size of the negotiated buffers and sends the pieces in order. The pin's
 * IMediaSeeking is a separate object that takes the current position from a callback supplied by
 * the filter and leaves the stop position to its base class.
 */
#include "CByteStreamOutputPin.h"

#include <algorithm>
#include <cstring>

#include "dshow/Errors.h"

namespace {

// 1 << 20 is 1,048,576 bytes, the smallest buffer requested.
constexpr LONG kOutputBuffer = 1 << 20;

}  // namespace

CWrittenTimeSeeking::CWrittenTimeSeeking(WrittenTime writtenTime, LPUNKNOWN outer, HRESULT* phr)
    : CMultiPinPosPassThru("written time seeking", outer, phr), mWrittenTime(std::move(writtenTime)) {}

HRESULT CWrittenTimeSeeking::GetCurrentPosition(LONGLONG* current) {
  if (!current) return E_POINTER;
  *current = mWrittenTime();
  return S_OK;
}

// Either pointer may be null when the caller wants only the other value.
HRESULT CWrittenTimeSeeking::GetPositions(LONGLONG* current, LONGLONG* stop) {
  if (current) *current = mWrittenTime();
  return stop ? GetStopPosition(stop) : S_OK;
}

CByteStreamOutputPin::CByteStreamOutputPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR name,
                                           const GUID& subtype, CWrittenTimeSeeking::WrittenTime writtenTime)
    : CBaseOutputPin("byte stream output", filter, lock, phr, name), mSubtype(subtype) {
  mSeeking = std::make_unique<CWrittenTimeSeeking>(std::move(writtenTime), GetOwner(), phr);
}

HRESULT CByteStreamOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IMediaSeeking) return mSeeking->NonDelegatingQueryInterface(iid, object);
  return CBaseOutputPin::NonDelegatingQueryInterface(iid, object);
}

// GUID_NULL as the pin's subtype accepts every byte stream; otherwise the subtype must match
// exactly.
HRESULT CByteStreamOutputPin::CheckMediaType(const CMediaType* type) {
  const bool subtype = mSubtype == GUID_NULL || *type->Subtype() == mSubtype;
  return *type->Type() == MEDIATYPE_Stream && subtype ? S_OK : S_FALSE;
}

HRESULT CByteStreamOutputPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  type->SetType(&MEDIATYPE_Stream);
  type->SetSubtype(&mSubtype);
  // The stream is made of single bytes, so a sample may have any length.
  type->SetSampleSize(1);
  return S_OK;
}

HRESULT CByteStreamOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  // Raises the downstream request where it is too small and never lowers it.
  properties->cBuffers = std::max<LONG>(properties->cBuffers, 2);
  properties->cbBuffer = std::max<LONG>(properties->cbBuffer, kOutputBuffer);
  ALLOCATOR_PROPERTIES actual{};
  const HRESULT hr = allocator->SetProperties(properties, &actual);
  if (FAILED(hr)) return hr;
  // The allocator may grant another size than requested. Any size above zero will do, because
  // DeliverBytes goes by each sample's own size.
  return actual.cbBuffer > 0 ? S_OK : E_FAIL;
}

// With buffers of 1,048,576 bytes, 2,500,000 bytes at offset 0 go out as two full samples and one
// of 402,848 bytes, starting at 0, 1,048,576 and 2,097,152. A size of zero sends nothing and
// succeeds.
HRESULT CByteStreamOutputPin::DeliverBytes(LONGLONG offset, const BYTE* data, LONG size) {
  while (size > 0) {
    IMediaSample* sample = nullptr;
    if (const HRESULT hr = GetDeliveryBuffer(&sample, nullptr, nullptr, 0); FAILED(hr)) return hr;
    BYTE* buffer = nullptr;
    sample->GetPointer(&buffer);
    const LONG piece = std::min(size, sample->GetSize());
    std::memcpy(buffer, data, static_cast<size_t>(piece));
    REFERENCE_TIME start = offset, stop = offset + piece;
    sample->SetTime(&start, &stop);
    sample->SetActualDataLength(piece);
    const HRESULT hr = Deliver(sample);
    sample->Release();
    // S_FALSE means that downstream takes no more. It becomes E_FAIL, since the remaining bytes
    // would be missing from the file.
    if (hr != S_OK) return FAILED(hr) ? hr : E_FAIL;
    offset += piece;
    data += piece;
    size -= piece;
  }
  return S_OK;
}
