/*
 * Wraps the slide show pin in a source filter: CreateInstance builds the filter, whose constructor
 * makes the pin, and interface queries for the settings are routed to that pin.
 */
#include "picturefilter/CStillPicturesSource.h"

#include <new>

#include "dshow/PropertyPages.h"
#include "filters/PictureFilters.h"
#include "picturefilter/CStillPicturesPin.h"

CUnknown* CStillPicturesSource::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CStillPicturesSource(outer, phr);
  if (!filter) {
    *phr = E_OUTOFMEMORY;
  } else if (FAILED(*phr)) {
    // No reference has been handed out yet, so the filter is deleted directly instead of released.
    delete filter;
    return nullptr;
  }
  return filter;
}

CStillPicturesSource::CStillPicturesSource(LPUNKNOWN outer, HRESULT* phr)
    : CSource(nullptr, outer, CLSID_StillPicturesSource, phr) {
  mPin = new (std::nothrow) CStillPicturesPin(phr, this);
  if (!mPin) *phr = E_OUTOFMEMORY;
}

HRESULT CStillPicturesSource::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (mPin && (iid == IID_IStillPictures || iid == IID_ISpecifyPropertyPages))
    return mPin->NonDelegatingQueryInterface(iid, object);
  return CSource::NonDelegatingQueryInterface(iid, object);
}
