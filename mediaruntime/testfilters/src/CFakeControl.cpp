/*
 * Lets a test script the fake classes before their filters are made and count the objects made.
 * The object keeps no state of its own: presets and counts live in UPresets, so all control
 * objects work on the same ones.
 */
#include "CFakeControl.h"

#include <new>

#include "UPresets.h"

CUnknown* CFakeControl::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* control = new (std::nothrow) CFakeControl(outer);
  if (!control) *phr = E_OUTOFMEMORY;
  return control;
}

HRESULT CFakeControl::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (iid == IID_ILxFakeControl) return GetInterface(static_cast<ILxFakeControl*>(this), object);
  return CUnknown::NonDelegatingQueryInterface(iid, object);
}

HRESULT CFakeControl::SetPreset(REFCLSID clsid, LONG pinCount, const SLxFakePin* pins, DWORD parts) {
  if (pinCount < 0 || (pinCount > 0 && !pins)) return E_INVALIDARG;
  // With no pins, null is allowed and gives an empty list.
  UPresets::Set(clsid, {std::vector<SLxFakePin>(pins, pins + pinCount), parts});
  return S_OK;
}

HRESULT CFakeControl::ClearPresets() {
  UPresets::Clear();
  return S_OK;
}

HRESULT CFakeControl::GetCreated(REFCLSID clsid, LONG* created) {
  if (!created) return E_POINTER;
  *created = UPresets::Created(clsid);
  return S_OK;
}
