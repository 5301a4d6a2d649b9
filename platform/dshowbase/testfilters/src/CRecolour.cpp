/*
 * Relabels YUY2 video as another subtype: the bytes of each frame are copied as they are, with no
 * pixel conversion. The two public creators share one implementation and differ in class id and in
 * the output subtype, which stays fixed for the life of the filter. That subtype decides both the
 * one type offered downstream and the one accepted there.
 */
#include "CRecolour.h"

#include <algorithm>
#include <cstring>

#include "UCreated.h"
#include "dshow/Errors.h"
#include "lxtestfilters/TestFilters.h"

namespace {

constexpr LONG kBuffers = 4;

bool IsVideo(const CMediaType* type, REFGUID subtype) {
  return *type->Type() == MEDIATYPE_Video && *type->Subtype() == subtype;
}

}  // namespace

CUnknown* CRecolour::CreateRecolour(LPUNKNOWN outer, HRESULT* phr) {
  return Create(outer, phr, CLSID_LxTestRecolour, MEDIASUBTYPE_UYVY);
}

CUnknown* CRecolour::CreateRecolourUnused(LPUNKNOWN outer, HRESULT* phr) {
  return Create(outer, phr, CLSID_LxTestRecolourUnused, MEDIASUBTYPE_RGB24);
}

CUnknown* CRecolour::Create(LPUNKNOWN outer, HRESULT* phr, REFCLSID clsid, REFGUID output) {
  UCreated::Count(clsid);
  auto* filter = new (std::nothrow) CRecolour(outer, clsid, output);
  if (!filter) *phr = E_OUTOFMEMORY;
  return filter;
}

CRecolour::CRecolour(LPUNKNOWN outer, REFCLSID clsid, REFGUID output)
    : CTransformFilter("recolour", outer, clsid), mOutput(output) {}

HRESULT CRecolour::CheckInputType(const CMediaType* type) {
  return IsVideo(type, MEDIASUBTYPE_YUY2) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CRecolour::CheckTransform(const CMediaType* in, const CMediaType* out) {
  return IsVideo(in, MEDIASUBTYPE_YUY2) && IsVideo(out, mOutput) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CRecolour::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  if (position > 0) return VFW_S_NO_MORE_ITEMS;
  *type = m_pInput->CurrentMediaType();
  // Just the subtype is replaced, so the format block and sample size still describe the input.
  type->SetSubtype(&mOutput);
  return S_OK;
}

HRESULT CRecolour::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* properties) {
  // Requests are raised, never lowered: 1 buffer becomes 4, while 6 stays 6.
  properties->cBuffers = std::max(properties->cBuffers, kBuffers);
  properties->cbBuffer = std::max(properties->cbBuffer, static_cast<LONG>(m_pInput->CurrentMediaType().GetSampleSize()));
  ALLOCATOR_PROPERTIES actual{};
  if (const HRESULT hr = allocator->SetProperties(properties, &actual); FAILED(hr)) return hr;
  // An allocator may succeed and still grant less than was asked, so the actual figures decide.
  return actual.cBuffers >= properties->cBuffers && actual.cbBuffer >= properties->cbBuffer ? S_OK : E_FAIL;
}

HRESULT CRecolour::Transform(IMediaSample* in, IMediaSample* out) {
  BYTE* from = nullptr;
  BYTE* to = nullptr;
  in->GetPointer(&from);
  out->GetPointer(&to);
  // The smaller size wins, so the copy stays inside the output buffer: 12 bytes into a buffer of 8
  // gives a sample of 8.
  const LONG length = std::min(in->GetActualDataLength(), out->GetSize());
  std::memcpy(to, from, static_cast<std::size_t>(length));
  return out->SetActualDataLength(length);
}
