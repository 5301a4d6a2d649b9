/*
 * Makes the decoder filter a host whose codec is chosen at run time: it is built without a kind,
 * and Init has to find one by DMO and category before a pin connects.
 */
#include "CDmoWrapperFilter.h"

#include "dshow/Errors.h"

CUnknown* CDmoWrapperFilter::CreateInstance(LPUNKNOWN outer, HRESULT*) {
  return new (std::nothrow) CDmoWrapperFilter(outer);
}

CDmoWrapperFilter::CDmoWrapperFilter(LPUNKNOWN outer) : CAvDecoderFilter(outer, CLSID_DMOWrapperFilter, nullptr) {}

HRESULT CDmoWrapperFilter::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_IDMOWrapperFilter) return GetInterface(static_cast<IDMOWrapperFilter*>(this), object);
  return CAvDecoderFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT CDmoWrapperFilter::Init(REFCLSID dmo, REFCLSID category) {
  const CAutoLock lock(&m_csFilter);
  if ((m_pInput && m_pInput->IsConnected()) || (m_pOutput && m_pOutput->IsConnected())) return VFW_E_ALREADY_CONNECTED;
  const SDecoderKind* kind = UDecoderKinds::Dmo(dmo, category);
  // A failed lookup returns before SetKind, so a kind from an earlier Init stays.
  if (!kind) return REGDB_E_CLASSNOTREG;
  SetKind(kind);
  return S_OK;
}
