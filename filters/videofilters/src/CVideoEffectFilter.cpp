/*
 * Puts an effect converter behind the colour converter filter and exposes its effect number over
 * COM. CreateConverter supplies the object that SetEffect and GetEffect reach through Converter(),
 * so it must have succeeded before either is called. Both hold the receive lock, which keeps an
 * effect change from landing in the middle of a frame.
 */
#include "videofilters/CVideoEffectFilter.h"

#include <new>

#include "filterbase/UPageList.h"

namespace {

// What GetSensitivity answers: effects take none, so the detector's default stands.
constexpr BYTE kSensitivity = 5;

}  // namespace

CUnknown* CVideoEffectFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  return CreateConverterFilter<CVideoEffectFilter>(outer, phr);
}

CVideoEffectFilter::CVideoEffectFilter(LPUNKNOWN outer, HRESULT*)
    : CColorConverterFilter("video effect", outer, CLSID_VideoEffectFilter) {}

HRESULT CVideoEffectFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IVideoEffectFilter) return GetInterface(static_cast<IVideoEffectFilter*>(this), object);
  return CColorConverterFilter::NonDelegatingQueryInterface(iid, object);
}

bool CVideoEffectFilter::CreateConverter() {
  // The non-throwing new gives null when memory runs out, which is reported as false instead of an
  // exception crossing the COM boundary.
  mConverter.reset(new (std::nothrow) CEffectVideoConverter);
  return mConverter != nullptr;
}

HRESULT CVideoEffectFilter::SetEffect(int effect) {
  const CAutoLock lock(&m_csReceive);
  Converter()->SetEffect(effect);
  return S_OK;
}

HRESULT CVideoEffectFilter::GetEffect(int* effect) {
  if (!effect) return E_POINTER;
  const CAutoLock lock(&m_csReceive);
  *effect = Converter()->GetEffect();
  return S_OK;
}

HRESULT CVideoEffectFilter::GetSensitivity(BYTE* sensitivity) {
  if (!sensitivity) return E_POINTER;
  *sensitivity = kSensitivity;
  return S_OK;
}

HRESULT CVideoEffectFilter::GetPages(CAUUID* pages) {
  return UPageList::Fill(pages, {CLSID_ColorPage, CLSID_ScalingPage, CLSID_VideoSizePage, CLSID_VideoEffectPage});
}
