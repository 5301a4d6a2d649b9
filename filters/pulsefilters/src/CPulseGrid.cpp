/*
 * Converts between reference times and slot numbers and chains the samples' slot ranges through
 * mNext.
 */
#include "pulsefilters/CPulseGrid.h"

namespace {

constexpr double kUnits = 10000000.0;

LONGLONG Round(double value) { return static_cast<LONGLONG>(value + 0.5); }

}  // namespace

REFERENCE_TIME CPulseGrid::SlotTime(LONGLONG slot, double rate) {
  return Round(static_cast<double>(slot) * kUnits / rate);
}

LONGLONG CPulseGrid::EndSlot(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  const double end = stop != 0 ? static_cast<double>(stop) : static_cast<double>(start) + kUnits / rate;
  // At 30 frames per second a stop of 333333 gives 0.999999, which rounds to slot 1.
  return Round(end * rate * 0.0000001);
}

SPulseSlots CPulseGrid::Place(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  const SPulseSlots slots{mNext, EndSlot(start, stop, rate)};
  mNext = slots.end;
  return slots;
}
