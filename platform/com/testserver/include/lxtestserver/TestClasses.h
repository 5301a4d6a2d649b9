#pragma once
// The class that the test server module serves, shared by the module and the tests.
#include "com/Unknown.h"

inline constexpr CLSID CLSID_LxTestObject = MakeGuid("{10D4D9B8-6D3B-45BE-AF7D-BEC061E79766}");

struct ILxTestObject : IUnknown {
  // Objects of the module alive now, across every thread that made one.
  virtual HRESULT GetLiveObjects(LONG* count) = 0;
};
inline constexpr IID IID_ILxTestObject = MakeGuid("{C0D4B0FA-543E-433E-B62F-B82E9C1F8C10}");
