/*
 * Ends a graph without showing anything: the filter owns one input pin, which accepts each valid
 * type and drops what the base class lets through. At end of stream the pin raises the completion
 * event through its filter.
 */
#include "CNullRenderer.h"

#include <new>

#include "dshow/ClassIds.h"

CNullRendererInputPin::CNullRendererInputPin(CNullRenderer* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin("null renderer input", filter, lock, phr, u"In") {}

HRESULT CNullRendererInputPin::CheckMediaType(const CMediaType* type) { return type->IsValid() ? S_OK : S_FALSE; }

HRESULT CNullRendererInputPin::Receive(IMediaSample* sample) {
  const HRESULT hr = CBaseInputPin::Receive(sample);
  return hr == S_FALSE ? S_OK : hr;  // a sample while flushing is simply gone
}

HRESULT CNullRendererInputPin::EndOfStream() {
  // Anything but S_OK, such as S_FALSE during a flush, goes back to the caller without a
  // completion event.
  if (const HRESULT hr = CheckStreaming(); hr != S_OK) return hr;
  auto* filter = static_cast<CNullRenderer*>(m_pFilter);
  return filter->NotifyEvent(EC_COMPLETE, S_OK, reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(filter)));
}

CUnknown* CNullRenderer::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* renderer = new (std::nothrow) CNullRenderer(outer, phr);
  if (!renderer) *phr = E_OUTOFMEMORY;
  return renderer;
}

CNullRenderer::CNullRenderer(LPUNKNOWN outer, HRESULT* phr)
    : CBaseFilter("null renderer", outer, &mLock, CLSID_NullRenderer) {
  mPin = new (std::nothrow) CNullRendererInputPin(this, &mLock, phr);
  if (!mPin) *phr = E_OUTOFMEMORY;
}

// GetPin lends this pointer; the filter alone owns the pin.
CNullRenderer::~CNullRenderer() { delete mPin; }
