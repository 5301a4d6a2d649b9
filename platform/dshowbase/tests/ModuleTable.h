#pragma once
// The class table of the test binary, as a filter module defines it: a transform, a source and
// a property page (no setup record).
#include "dshowbase/CFactoryTemplate.h"

inline constexpr CLSID CLSID_TestInvert = MakeGuid("{0C9F3D12-77A0-4E11-B2C4-5B8E0D6F7A01}");
inline constexpr CLSID CLSID_TestCounting = MakeGuid("{0C9F3D12-77A0-4E11-B2C4-5B8E0D6F7A02}");
inline constexpr CLSID CLSID_TestPage = MakeGuid("{0C9F3D12-77A0-4E11-B2C4-5B8E0D6F7A03}");

extern const AMOVIESETUP_FILTER kInvertSetup;
extern const AMOVIESETUP_FILTER kCountingSetup;
