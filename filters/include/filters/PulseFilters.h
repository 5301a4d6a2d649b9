#pragma once
// Class ids and settings interface of the pulsefilters module, shared by the module and the
// media runtime that creates its filters by class id.
#include "com/Unknown.h"

inline constexpr CLSID CLSID_PulseRegulatorFilter = MakeGuid("{C0760CF4-DF79-4CA2-AE95-2BDD322E8987}");
inline constexpr CLSID CLSID_PulseRegulatorPage = MakeGuid("{83ABFB44-1EEE-4A52-AA37-36EAC8E4AA81}");
inline constexpr CLSID CLSID_DoubleBufferFilter = MakeGuid("{F42E8507-9F9C-48CB-89D4-C22AFC3C731A}");
inline constexpr CLSID CLSID_NoiceReducerFilter = MakeGuid("{436B1D61-06BE-4C43-8C70-D0A8FF6CE99A}");

// The regulator answers one table under both ids: the runtime asks for the first, its page for
// the second.
inline constexpr IID IID_IPulseRegulator = MakeGuid("{1256E0B1-6CE1-4AA1-92E2-484BDD1EB37D}");
inline constexpr IID IID_IPulseRegulatorProperties = MakeGuid("{321AB6F7-6D43-4ECD-B3BF-BC498788510E}");

struct IPulseRegulator : IUnknown {
  // Frames per second of the output grid; 0 leaves it to the upstream frame time at connection.
  // E_INVALIDARG for a negative rate or one that is not a number.
  virtual HRESULT SetFrameRate(double rate) = 0;
  virtual HRESULT GetFrameRate(double* rate) = 0;
  // True: re-time onto the grid (regulate); false: only close the gaps between samples (pass).
  virtual HRESULT SetRegulate(bool regulate) = 0;
};
