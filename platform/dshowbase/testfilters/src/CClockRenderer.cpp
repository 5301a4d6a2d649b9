/*
 * Renders video by counting: the base renderer calls DoRenderSample for a sample that is due, and
 * GetPresented reports the total since the filter last left the stopped state.
 */
#include "CClockRenderer.h"

#include <new>

#include "UCreated.h"
#include "dshow/Errors.h"

CUnknown* CClockRenderer::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  UCreated::Count(CLSID_LxTestClockRenderer);
  auto* renderer = new (std::nothrow) CClockRenderer(outer, phr);
  if (!renderer) *phr = E_OUTOFMEMORY;
  return renderer;
}

CClockRenderer::CClockRenderer(LPUNKNOWN outer, HRESULT* phr)
    : CBaseRenderer(CLSID_LxTestClockRenderer, "clock renderer", outer, phr), mClock("renderer clock", GetOwner(), phr) {}

// The clock is asked through its non-delegating method, since the delegating one would go to the
// owner and come back here.
HRESULT CClockRenderer::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IReferenceClock) return mClock.NonDelegatingQueryInterface(iid, object);
  if (iid == IID_ILxTestClockRenderer) return GetInterface(static_cast<ILxTestClockRenderer*>(this), object);
  return CBaseRenderer::NonDelegatingQueryInterface(iid, object);
}

HRESULT CClockRenderer::Pause() {
  const CAutoLock lock(&m_InterfaceLock);
  // Cleared before the base changes the state, while IsStopped still tells a new run from a pause
  // of a running graph.
  if (IsStopped()) mPresented = 0;
  return CBaseRenderer::Pause();
}

HRESULT CClockRenderer::CheckMediaType(const CMediaType* type) {
  return *type->Type() == MEDIATYPE_Video ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CClockRenderer::DoRenderSample(IMediaSample*) {
  ++mPresented;
  return S_OK;
}

HRESULT CClockRenderer::GetPresented(LONG* samples) {
  if (!samples) return E_POINTER;
  *samples = mPresented;
  return S_OK;
}
