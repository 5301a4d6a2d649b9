#pragma once
// The grid of frame slots that the pulse regulator re-times video onto: slot i of rate r runs
// from round(i / r) to round((i + 1) / r) seconds, in reference time. Each sample fills the slots
// from the next free one up to its end slot; a sample that reaches no new slot fills none.
// Pure arithmetic in doubles ("round" adds 0.5 and truncates toward zero); one streaming thread.
#include "dshow/Types.h"

// The slots [first, end) that one sample fills; empty when end <= first.
struct SPulseSlots {
  LONGLONG first;
  LONGLONG end;

  LONGLONG Count() const { return end > first ? end - first : 0; }
};

class CPulseGrid {
 public:
  // Start of slot `slot` at `rate` frames per second (also the stop of slot - 1).
  static REFERENCE_TIME SlotTime(LONGLONG slot, double rate);
  // The slot a sample ends in: its stop time, or its start plus one frame when the stop is 0
  // (a sample without times counts as [0, 0]).
  static LONGLONG EndSlot(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);

  // The slots the sample fills; the next free slot becomes its end slot in every case, so time
  // stamps that go back restart the grid there.
  SPulseSlots Place(REFERENCE_TIME start, REFERENCE_TIME stop, double rate);
  // A new run starts at slot 0.
  void Reset() { mNext = 0; }
  LONGLONG Next() const { return mNext; }

 private:
  LONGLONG mNext = 0;
};
