/*
 * Exposes the converter's input, output and target rectangles as a COM interface. Every accessor
 * forwards a pointer to a converter method into Set or Get, which do the locking and the call.
 * CreateConverter must have succeeded first, since both helpers use mConverter without testing it.
 */
#include "videofilters/CVideoScalerFilter.h"

#include "filterbase/UPageList.h"

CUnknown* CVideoScalerFilter::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  return CreateConverterFilter<CVideoScalerFilter>(outer, phr);
}

CVideoScalerFilter::CVideoScalerFilter(LPUNKNOWN outer, HRESULT*)
    : CVideoConverterFilter("video scaler", outer, CLSID_VideoScalerFilter) {}

HRESULT CVideoScalerFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IVideoScalerFilter) return GetInterface(static_cast<IVideoScalerFilter*>(this), object);
  // Property pages are offered at this level; the base class adds only the output colour interface
  // to what its own base answers.
  if (iid == IID_ISpecifyPropertyPages) return GetInterface(static_cast<ISpecifyPropertyPages*>(this), object);
  return CVideoConverterFilter::NonDelegatingQueryInterface(iid, object);
}

bool CVideoScalerFilter::CreateConverter() {
  // The plain converter is enough here, without effects. A failed allocation leaves the pointer
  // null and returns false.
  mConverter.reset(new (std::nothrow) CVideoConverter);
  return mConverter != nullptr;
}

// Takes the receive lock so that a rectangle value cannot change while a frame is being converted.
// The converter's setters return nothing, so S_OK says the call was made, not that the value was
// kept as given; read it back to find out.
HRESULT CVideoScalerFilter::Set(void (CVideoConverter::*setter)(USHORT), USHORT value) {
  const CAutoLock lock(&m_csReceive);
  (mConverter.get()->*setter)(value);
  return S_OK;
}

HRESULT CVideoScalerFilter::Get(USHORT (CVideoConverter::*getter)() const, USHORT* value) {
  // The pointer is tested before the lock is taken, so a null argument never waits for a frame in
  // progress.
  if (!value) return E_POINTER;
  const CAutoLock lock(&m_csReceive);
  *value = (mConverter.get()->*getter)();
  return S_OK;
}

// Each value is set under its own lock, so a frame may be converted between two calls and see a
// half-changed rectangle.
HRESULT CVideoScalerFilter::SetInputX(USHORT x) { return Set(&CVideoConverter::SetInputX, x); }
HRESULT CVideoScalerFilter::SetInputY(USHORT y) { return Set(&CVideoConverter::SetInputY, y); }
HRESULT CVideoScalerFilter::SetInputWidth(USHORT width) { return Set(&CVideoConverter::SetInputWidth, width); }
HRESULT CVideoScalerFilter::SetInputHeight(USHORT height) { return Set(&CVideoConverter::SetInputHeight, height); }
HRESULT CVideoScalerFilter::SetOutputX(USHORT x) { return Set(&CVideoConverter::SetOutputX, x); }
HRESULT CVideoScalerFilter::SetOutputY(USHORT y) { return Set(&CVideoConverter::SetOutputY, y); }
HRESULT CVideoScalerFilter::SetOutputWidth(USHORT width) { return Set(&CVideoConverter::SetOutputWidth, width); }
HRESULT CVideoScalerFilter::SetOutputHeight(USHORT height) { return Set(&CVideoConverter::SetOutputHeight, height); }
// The target size is what GetMediaType puts into the output types it offers. Setting it here does
// not renegotiate a connection that already exists.
HRESULT CVideoScalerFilter::SetTargetWidth(USHORT width) { return Set(&CVideoConverter::SetTargetWidth, width); }
HRESULT CVideoScalerFilter::SetTargetHeight(USHORT height) { return Set(&CVideoConverter::SetTargetHeight, height); }

HRESULT CVideoScalerFilter::GetInputX(USHORT* x) { return Get(&CVideoConverter::GetInputX, x); }
HRESULT CVideoScalerFilter::GetInputY(USHORT* y) { return Get(&CVideoConverter::GetInputY, y); }
HRESULT CVideoScalerFilter::GetInputWidth(USHORT* width) { return Get(&CVideoConverter::GetInputWidth, width); }
HRESULT CVideoScalerFilter::GetInputHeight(USHORT* height) { return Get(&CVideoConverter::GetInputHeight, height); }
HRESULT CVideoScalerFilter::GetOutputX(USHORT* x) { return Get(&CVideoConverter::GetOutputX, x); }
HRESULT CVideoScalerFilter::GetOutputY(USHORT* y) { return Get(&CVideoConverter::GetOutputY, y); }
HRESULT CVideoScalerFilter::GetOutputWidth(USHORT* width) { return Get(&CVideoConverter::GetOutputWidth, width); }
HRESULT CVideoScalerFilter::GetOutputHeight(USHORT* height) { return Get(&CVideoConverter::GetOutputHeight, height); }
HRESULT CVideoScalerFilter::GetTargetWidth(USHORT* width) { return Get(&CVideoConverter::GetTargetWidth, width); }
HRESULT CVideoScalerFilter::GetTargetHeight(USHORT* height) { return Get(&CVideoConverter::GetTargetHeight, height); }

HRESULT CVideoScalerFilter::GetPages(CAUUID* pages) {
  return UPageList::Fill(pages, {CLSID_ColorPage, CLSID_VideoSpecifyPage});
}
