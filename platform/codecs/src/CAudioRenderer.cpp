#include "CAudioRenderer.h"

#include "avlayer/UAvMediaTypes.h"
#include "dshow/ClassIds.h"
#include "dshow/Errors.h"

CUnknown* CAudioRenderer::CreateInstance(LPUNKNOWN outer, HRESULT* phr, REFCLSID) {
  auto* renderer = new (std::nothrow) CAudioRenderer(outer, phr);
  if (!renderer) *phr = E_OUTOFMEMORY;
  return renderer;
}

CAudioRenderer::CAudioRenderer(LPUNKNOWN outer, HRESULT* phr)
    : CBaseRenderer(CLSID_DSoundRender, "audio renderer", outer, phr), mClock("audio clock", GetOwner(), phr) {}

HRESULT CAudioRenderer::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IReferenceClock) return mClock.NonDelegatingQueryInterface(iid, object);
  return CBaseRenderer::NonDelegatingQueryInterface(iid, object);
}

HRESULT CAudioRenderer::CheckMediaType(const CMediaType* type) {
  DWORD rate = 0;
  WORD channels = 0, bits = 0;
  return UAvMediaTypes::ReadPcmType(*type, &rate, &channels, &bits) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}
