/*
 * Tints video frames in place as they pass through the filter. The COM setters change a
 * CColorTinter under m_csReceive, and SetMediaType gives it the frame layout, so that Transform
 * only has to hand over the sample's data.
 */
#include "videofilters/CColorTintFilter.h"

#include <new>

#include "filterbase/UProcessorSetup.h"
#include "filters/VideoFilters.h"

CUnknown* CColorTintFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CColorTintFilter(outer, phr);
  // The constructor reports through phr itself; a null filter has to be reported here.
  if (!filter) *phr = E_OUTOFMEMORY;
  return filter;
}

CColorTintFilter::CColorTintFilter(LPUNKNOWN outer, HRESULT* phr)
    : CPassThroughFilter("colour tint", outer, CLSID_ColorTintFilter, phr) {}

HRESULT CColorTintFilter::SetTintColor(BYTE red, BYTE green, BYTE blue) {
  const CAutoLock lock(&m_csReceive);
  mTinter.SetTintColor(red, green, blue);
  return S_OK;
}

HRESULT CColorTintFilter::SetTint(BYTE u, BYTE v) {
  const CAutoLock lock(&m_csReceive);
  mTinter.SetTint(u, v);
  return S_OK;
}

HRESULT CColorTintFilter::SetStrength(BYTE strength) {
  const CAutoLock lock(&m_csReceive);
  mTinter.SetStrength(strength);
  return S_OK;
}

HRESULT CColorTintFilter::GetTint(BYTE* u, BYTE* v) {
  // A null pointer gives E_FAIL here, where the colour converter gives E_POINTER.
  if (!u || !v) return E_FAIL;
  const CAutoLock lock(&m_csReceive);
  // Both values are read under the lock SetTint holds while writing, so a caller does not get the
  // U of one tint with the V of another.
  mTinter.GetTint(*u, *v);
  return S_OK;
}

HRESULT CColorTintFilter::GetStrength(BYTE* strength) {
  if (!strength) return E_FAIL;
  const CAutoLock lock(&m_csReceive);
  *strength = mTinter.GetStrength();
  return S_OK;
}

HRESULT CColorTintFilter::CheckInputType(const CMediaType* type) {
  if (!type || !UDirectShowUtils::GetBitmapHeader(type)) return E_FAIL;
  // A zero colour format means the type was not recognised, and the tinter would not know how the
  // pixels are laid out.
  return UDirectShowUtils::GetColorFormat(type) != EColorFormat{} ? S_OK : E_FAIL;
}

HRESULT CColorTintFilter::SetMediaType(PIN_DIRECTION direction, const CMediaType* type) {
  const HRESULT hr = CPassThroughFilter::SetMediaType(direction, type);
  // The tinter is set up only after the base has accepted the type, so a refused one leaves the
  // old layout in force.
  if (SUCCEEDED(hr) && type) UProcessorSetup::Apply(mTinter, *type);
  return hr;
}

HRESULT CColorTintFilter::Transform(IMediaSample* sample) {
  BYTE* data = nullptr;
  // If the sample gives no pointer it goes on untinted, since the result is S_OK either way.
  if (SUCCEEDED(sample->GetPointer(&data))) {
    mTinter.SetInputData(data);
    mTinter.Apply();
  }
  return S_OK;
}
