/*
 * Writes a line to stderr when a call is refused, if an environment variable turns this on, and
 * passes the result code through. Refuse asks Enabled first and looks up the code's name only when
 * it will print. The object changes no state of its own.
 */
#include "dshow/CRefusalLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dshow/Errors.h"

namespace {

struct SName {
  HRESULT code;
  const char* name;
};

// Stringizing uses the argument as written, before expansion, so the text is the constant's name
// and not its number.
#define LX_RESULT(code) \
  SName { code, #code }

constexpr SName kNames[] = {
    LX_RESULT(S_OK), LX_RESULT(S_FALSE), LX_RESULT(E_NOTIMPL), LX_RESULT(E_NOINTERFACE), LX_RESULT(E_POINTER),
    LX_RESULT(E_ABORT), LX_RESULT(E_FAIL), LX_RESULT(E_UNEXPECTED), LX_RESULT(E_OUTOFMEMORY), LX_RESULT(E_INVALIDARG),
    LX_RESULT(VFW_E_ENUM_OUT_OF_SYNC), LX_RESULT(VFW_E_ALREADY_CONNECTED), LX_RESULT(VFW_E_NO_ACCEPTABLE_TYPES),
    LX_RESULT(VFW_E_INVALID_DIRECTION), LX_RESULT(VFW_E_NOT_CONNECTED), LX_RESULT(VFW_E_NOT_FOUND),
    LX_RESULT(VFW_E_TYPE_NOT_ACCEPTED), LX_RESULT(VFW_E_CANNOT_CONNECT), LX_RESULT(VFW_E_NOT_IN_GRAPH),
    LX_RESULT(VFW_E_CANNOT_LOAD_SOURCE_FILTER), LX_RESULT(VFW_E_UNSUPPORTED_STREAM), LX_RESULT(VFW_E_INVALID_FILE_FORMAT), LX_RESULT(VFW_E_NO_ALLOCATOR), LX_RESULT(VFW_E_BUFFER_OVERFLOW),
    LX_RESULT(VFW_E_BADALIGN), LX_RESULT(VFW_E_ALREADY_COMMITTED), LX_RESULT(VFW_E_BUFFERS_OUTSTANDING),
    LX_RESULT(VFW_E_NOT_COMMITTED), LX_RESULT(VFW_E_SIZENOTSET), LX_RESULT(VFW_E_NO_CLOCK), LX_RESULT(VFW_E_NOT_STOPPED),
    LX_RESULT(VFW_E_WRONG_STATE), LX_RESULT(VFW_E_START_TIME_AFTER_END), LX_RESULT(VFW_E_SAMPLE_REJECTED_EOS),
    LX_RESULT(VFW_E_TIMEOUT),
};

#undef LX_RESULT

}  // namespace

// The variable is read on every call. Unset, empty and exactly "0" mean off; any other text, even
// "00" or "no", means on.
bool CRefusalLog::Enabled() const {
  const char* value = std::getenv(mVariable);
  return value && *value && std::strcmp(value, "0") != 0;
}

// Returning hr unchanged lets a caller log and return in one statement.
HRESULT CRefusalLog::Refuse(HRESULT hr, const char* call, const char* why) const {
  if (Enabled()) std::fprintf(stderr, "%s: %s: %s: %s\n", mLayer, call, why, ResultName(hr).c_str());
  return hr;
}

std::string CRefusalLog::ResultName(HRESULT hr) {
  for (const SName& name : kNames)
    if (name.code == hr) return name.name;
  // "0x", eight digits and the NUL take 11 of the 16 bytes. The cast prints a negative code as its
  // bits: -2147024894 becomes 0x80070002.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(hr));
  return hex;
}
