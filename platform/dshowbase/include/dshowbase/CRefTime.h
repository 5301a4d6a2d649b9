#pragma once
// Reference times: 100-nanosecond units, the time of streams and samples.
#include "dshow/Types.h"

constexpr LONGLONG MILLISECONDS = 1000;      // milliseconds in a second
constexpr LONGLONG UNITS = kUnitsPerSecond;  // reference-time units in a second

constexpr REFERENCE_TIME MILLISECONDS_TO_100NS_UNITS(LONGLONG milliseconds) {
  return milliseconds * (UNITS / MILLISECONDS);
}

class CRefTime {
 public:
  constexpr CRefTime() = default;
  // A 32-bit count is milliseconds, a 64-bit one reference-time units.
  constexpr CRefTime(LONG milliseconds) : m_time(MILLISECONDS_TO_100NS_UNITS(milliseconds)) {}
  constexpr CRefTime(REFERENCE_TIME units) : m_time(units) {}

  constexpr operator REFERENCE_TIME() const { return m_time; }
  // Whole milliseconds, rounded toward zero.
  constexpr LONG Millisecs() const { return static_cast<LONG>(m_time / (UNITS / MILLISECONDS)); }

  REFERENCE_TIME m_time = 0;
};
