/*
 * Negotiates the regulator's output type. The types offered downstream are those the in-place base
 * enumerates, each with its frame time replaced through Retimed, and a type downstream proposes
 * has to suit the upstream as well before CheckTransform compares it with the input's current
 * type.
 */
#include "pulsefilters/CPulseRegulatorOutputPin.h"

#include "dshow/Errors.h"
#include "pulsefilters/CPulseRegulatorFilter.h"

CPulseRegulatorOutputPin::CPulseRegulatorOutputPin(LPCSTR objectName, CPulseRegulatorFilter* filter, HRESULT* phr,
                                                   LPCWSTR pinName)
    : CTransInPlaceOutputPin(objectName, filter, phr, pinName), mRegulator(filter) {}

HRESULT CPulseRegulatorOutputPin::CheckMediaType(const CMediaType* type) {
  // With two allocators in use and the graph not stopped, the type is frozen: the current one
  // passes and a change is refused.
  if (mRegulator->UsingDifferentAllocators() && !IsStopped())
    return *type == m_mt ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  if (const HRESULT hr = mRegulator->CheckInputType(type); hr != S_OK) return hr;
  CBasePin* input = mRegulator->m_pInput;
  if (!input->IsConnected()) return S_OK;
  CMediaType upstream;
  if (!mRegulator->FindUpstreamType(*type, &upstream) && input->GetConnected()->QueryAccept(type) != S_OK)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return mRegulator->CheckTransform(&input->CurrentMediaType(), type);
}

HRESULT CPulseRegulatorOutputPin::GetMediaType(int position, CMediaType* type) {
  if (position < 0) return E_INVALIDARG;
  IEnumMediaTypes* types = nullptr;
  if (FAILED(CTransInPlaceOutputPin::EnumMediaTypes(&types))) return VFW_S_NO_MORE_ITEMS;
  AM_MEDIA_TYPE* offered = nullptr;
  HRESULT hr = S_OK;
  // The enumerator is walked from its start, so position 2 takes three Next calls; each earlier
  // type is freed before the next is fetched.
  for (int skipped = 0; hr == S_OK && skipped <= position; ++skipped) {
    if (offered) DeleteMediaType(offered);
    offered = nullptr;
    hr = types->Next(1, &offered, nullptr);
  }
  types->Release();
  if (hr != S_OK || !offered) {
    if (offered) DeleteMediaType(offered);
    return VFW_S_NO_MORE_ITEMS;
  }
  *type = mRegulator->Retimed(*offered);
  DeleteMediaType(offered);
  return S_OK;
}

// The in-place base would hand out its own enumerator with the frame times unchanged; CBasePin's
// calls GetMediaType by position, which retimes.
HRESULT CPulseRegulatorOutputPin::EnumMediaTypes(IEnumMediaTypes** types) { return CBasePin::EnumMediaTypes(types); }
