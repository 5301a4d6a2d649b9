#pragma once
// The runtime's refusal log (LX_MEDIARUNTIME_LOG): one line for each call of the wrappers that
// a filter, pin or graph refused, with what was tried and the code it answered, so that a
// conversion that will not build ("Connect: "Video Scaler" "Output" to "Xvid MPEG-4 Codec"
// "Input": VFW_E_TYPE_NOT_ACCEPTED") can be diagnosed where the user meets it.
#include <string>

#include "dshow/CRefusalLog.h"
#include "dshow/Filters.h"

inline constexpr CRefusalLog kRuntimeLog{"mediaruntime", "LX_MEDIARUNTIME_LOG"};

// Whether `hr` succeeded; a failure is logged as `call`: `what`.
inline bool Succeeds(HRESULT hr, const char* call, const char* what) {
  if (FAILED(hr)) kRuntimeLog.Refuse(hr, call, what);
  return SUCCEEDED(hr);
}
inline bool Succeeds(HRESULT hr, const char* call, const std::string& what) { return Succeeds(hr, call, what.c_str()); }

// "<filter name>" "<pin name>", for the log; "(none)" for a null pin.
std::string DescribePin(IPin* pin);
