/*
 * Wraps one screen capture pin in a source filter. Settings and property page queries go to the
 * pin, and each state change tells the pin first and then runs the base class's own transition.
 */
#include "qtfilters/CScreenCaptureSource.h"

#include <new>

#include "dshow/PropertyPages.h"
#include "filters/QtFilters.h"
#include "qtfilters/CScreenCapturePin.h"

// Whoever calls this passes *phr as a success code, since it is read after construction. A filter
// whose construction failed is deleted here and null is returned.
CUnknown* CScreenCaptureSource::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* source = new (std::nothrow) CScreenCaptureSource(outer, phr);
  if (!source) {
    *phr = E_OUTOFMEMORY;
    return nullptr;
  }
  if (FAILED(*phr)) {
    delete source;
    return nullptr;
  }
  return source;
}

CScreenCaptureSource::CScreenCaptureSource(LPUNKNOWN outer, HRESULT* phr)
    : CSource(nullptr, outer, CLSID_ScreenCaptureSource, phr) {
  // The pin joins the filter's list, which deletes it.
  if (SUCCEEDED(*phr) && !new (std::nothrow) CScreenCapturePin(phr, this)) *phr = E_OUTOFMEMORY;
}

// Null when the pin could not be made, so callers test it before use.
CScreenCapturePin* CScreenCaptureSource::Pin() { return static_cast<CScreenCapturePin*>(GetPin(0)); }

HRESULT CScreenCaptureSource::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if ((iid == IID_IScreenCaptureSettings || iid == IID_IScreenCaptureProperties || iid == IID_ISpecifyPropertyPages) && Pin())
    return Pin()->NonDelegatingQueryInterface(iid, object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}

HRESULT CScreenCaptureSource::Run(REFERENCE_TIME start) {
  if (CScreenCapturePin* pin = Pin()) pin->SetPaused(false);
  return CSource::Run(start);
}

HRESULT CScreenCaptureSource::Pause() {
  if (CScreenCapturePin* pin = Pin()) pin->SetPaused(true);
  return CSource::Pause();
}

HRESULT CScreenCaptureSource::Stop() {
  // The streaming thread may be waiting out a pause, so it is released before the base class stops
  // it.
  if (CScreenCapturePin* pin = Pin()) pin->Abort();
  return CSource::Stop();
}
