/*
 * Overwrites everything behind the leading frame number of a video sample with kMark, in the
 * sample's own buffer, and leaves the number itself readable for filters downstream.
 */
#include "CInPlaceMarker.h"

#include <cstring>
#include <new>

#include "UCreated.h"
#include "dshow/Errors.h"
#include "lxtestfilters/TestFilters.h"

namespace {

constexpr BYTE kMark = 0xA5;

}  // namespace

CUnknown* CInPlaceMarker::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  UCreated::Count(CLSID_LxTestInPlace);
  auto* filter = new (std::nothrow) CInPlaceMarker(outer, phr);
  if (!filter) *phr = E_OUTOFMEMORY;
  return filter;
}

CInPlaceMarker::CInPlaceMarker(LPUNKNOWN outer, HRESULT* phr)
    : CTransInPlaceFilter("in-place marker", outer, CLSID_LxTestInPlace, phr) {}

HRESULT CInPlaceMarker::CheckInputType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Video ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CInPlaceMarker::Transform(IMediaSample* sample) {
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  const LONG length = sample->GetActualDataLength();
  // A sample of 64 bytes gets 60 of them marked. With 4 or fewer there is nothing behind the
  // number, and below 4 the unsigned subtraction would wrap.
  if (length > static_cast<LONG>(sizeof(LONG)))
    std::memset(data + sizeof(LONG), kMark, static_cast<std::size_t>(length) - sizeof(LONG));
  return S_OK;
}
