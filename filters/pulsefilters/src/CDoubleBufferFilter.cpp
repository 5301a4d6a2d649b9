/*
 * Decouples upstream from downstream: samples come in on the upstream's thread and leave on the
 * output pin's worker. The output is made with the filter, the input at the first GetPin.
 * OnPinConnected keeps the types of both sides equal.
 */
#include "pulsefilters/CDoubleBufferFilter.h"

#include <new>
#include <string_view>

#include "dshow/Errors.h"
#include "pulsefilters/CDoubleBufferInputPin.h"
#include "pulsefilters/CDoubleBufferOutputPin.h"

CUnknown* CDoubleBufferFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CDoubleBufferFilter(outer, phr);
  if (filter && filter->mOutput && SUCCEEDED(*phr)) return filter;
  delete filter;
  *phr = E_OUTOFMEMORY;
  return nullptr;
}

CDoubleBufferFilter::CDoubleBufferFilter(LPUNKNOWN outer, HRESULT* phr)
    : CSource(nullptr, outer, CLSID_DoubleBufferFilter, phr) {
  mOutput = new (std::nothrow) CDoubleBufferOutputPin(this, phr);
}

CDoubleBufferFilter::~CDoubleBufferFilter() { delete mInput; }

CBasePin* CDoubleBufferFilter::GetPin(int n) {
  {
    const CAutoLock lock(&m_cStateLock);
    if (!mInput) {
      HRESULT hr = S_OK;
      mInput = new (std::nothrow) CDoubleBufferInputPin(this, &hr);
      if (mInput && FAILED(hr)) {
        delete mInput;
        mInput = nullptr;
      }
    }
  }
  if (n == 0) return mInput;
  if (n == 1) return mOutput;
  return nullptr;
}

HRESULT CDoubleBufferFilter::FindPin(LPCWSTR id, IPin** pin) {
  if (!id || !pin) return E_POINTER;
  if (std::u16string_view(id) == u"1") return GetInterface(static_cast<IPin*>(mOutput), reinterpret_cast<void**>(pin));
  return CSource::FindPin(id, pin);
}

HRESULT CDoubleBufferFilter::Stop() {
  // Comes first because it ends a HandOver wait and the worker's wait for a sample, which a worker
  // command alone would not wake.
  mOutput->StopDelivering();
  return CSource::Stop();
}

HRESULT CDoubleBufferFilter::OnPinConnected(PIN_DIRECTION direction) {
  if (!m_pGraph) return VFW_E_NOT_IN_GRAPH;
  // The output side reconnects a connected input in any case, the input side only for a different
  // type, so the reconnects end once both types match.
  if (direction == PINDIR_OUTPUT)
    return mInput->IsConnected() ? ReconnectPin(mInput, &mOutput->CurrentMediaType()) : S_OK;
  if (mOutput->IsConnected() && mOutput->CurrentMediaType() != mInput->CurrentMediaType())
    return ReconnectPin(mOutput, &mInput->CurrentMediaType());
  return S_OK;
}
