/*
 * Extends the colour converter filter with motion detection by installing a converter that also
 * finds where motion occurred. Its settings and the motion area are passed between COM callers and
 * that converter under m_csReceive, the lock the base class uses for its own settings. Conversion,
 * sizes and aspect ratios stay with the base class.
 */
#include "videofilters/CMotionDetectorFilter.h"

#include <new>

#include "filterbase/UPageList.h"

// Returns false and leaves the four values untouched when there are no motion records, so an area
// is reported only if it rests on at least one.
bool CMotionDetectorFilter::CAreaConverter::FindMotionArea(USHORT& left, USHORT& right, USHORT& top,
                                                           USHORT& bottom) const {
  if (GetRecords().GetItemCount() == 0) return false;
  GetMotionArea(left, right, top, bottom);
  return true;
}

CUnknown* CMotionDetectorFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  return CreateConverterFilter<CMotionDetectorFilter>(outer, phr);
}

CMotionDetectorFilter::CMotionDetectorFilter(LPUNKNOWN outer, HRESULT*)
    : CColorConverterFilter("motion detector", outer, CLSID_MotionDetectorFilter) {}

HRESULT CMotionDetectorFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // Just the added interface is handled here; the base answers for the converter settings and the
  // property pages.
  if (iid == IID_IMotionDetectorFilter) return GetInterface(static_cast<IMotionDetectorFilter*>(this), object);
  return CColorConverterFilter::NonDelegatingQueryInterface(iid, object);
}

// Replaces the base class's converter, so the inherited settings and the motion settings act on
// the same object.
bool CMotionDetectorFilter::CreateConverter() {
  mConverter.reset(new (std::nothrow) CAreaConverter);
  return mConverter != nullptr;
}

HRESULT CMotionDetectorFilter::SetSensitivity(BYTE sensitivity) {
  const CAutoLock lock(&m_csReceive);
  Converter()->SetSensitivity(sensitivity);
  return S_OK;
}

HRESULT CMotionDetectorFilter::SetMotionDuration(double seconds) {
  const CAutoLock lock(&m_csReceive);
  Converter()->SetMotionDuration(seconds);
  return S_OK;
}

HRESULT CMotionDetectorFilter::GetSensitivity(BYTE* sensitivity) {
  if (!sensitivity) return E_POINTER;
  const CAutoLock lock(&m_csReceive);
  *sensitivity = Converter()->GetSensitivity();
  return S_OK;
}

HRESULT CMotionDetectorFilter::GetMotionDuration(double* seconds) {
  if (!seconds) return E_POINTER;
  const CAutoLock lock(&m_csReceive);
  *seconds = Converter()->GetMotionDuration();
  return S_OK;
}

HRESULT CMotionDetectorFilter::GetReserved(USHORT* reserved) {
  if (!reserved) return E_POINTER;
  *reserved = 0;
  return S_OK;
}

HRESULT CMotionDetectorFilter::GetMotionArea(USHORT* left, USHORT* right, USHORT* top, USHORT* bottom) {
  if (!left || !right || !top || !bottom) return E_POINTER;
  const CAutoLock lock(&m_csReceive);
  // When no motion is recorded the values stay as the caller set them and the result is still
  // S_OK. A caller can preset them to a known area to tell the two cases apart.
  Converter()->FindMotionArea(*left, *right, *top, *bottom);
  return S_OK;
}

HRESULT CMotionDetectorFilter::GetPages(CAUUID* pages) {
  // The first three pages are those of the colour converter, which work here through the inherited
  // interfaces; the fourth edits the motion settings.
  return UPageList::Fill(pages, {CLSID_ColorPage, CLSID_ScalingPage, CLSID_VideoSizePage, CLSID_MotionDetectionPage});
}
