#pragma once
// A nearest-neighbour column map that repeats: every `period` samples (at most 16) step the same
// number of input bytes, and one period reads at most 16 of them, as 1280 onto 720 (9 samples from
// 16 bytes) or 1920 onto 720 (3 from 8). Such a line is gathered a period at a time by one byte
// shuffle of a 16-byte load instead of a load per sample. Built once per setup from the map;
// without SSSE3, or for a map that does not repeat so, it gathers nothing and the caller's own
// loop does the line.
#include "win32/Types.h"

class CColumnShuffle {
 public:
  // From the first `count` entries of a column map (byte offsets from a line's first sample).
  void Initialize(const LONG* columns, int count);
  void Reset() { mPeriod = 0; }

  // Gathers samples 0 to n - 1 of `line` into to[0..n), n a whole number of periods, reading only
  // bytes the map reaches and writing none beyond `count`; returns n (0: nothing gathered).
  int Gather(const unsigned char* line, unsigned char* to, int count) const;

 private:
  int mPeriod = 0;   // samples per period; 0 when the map is not gathered so
  LONG mBase = 0;    // the first sample's offset
  LONG mStep = 0;    // input bytes from one period to the next
  int mReadable = 0; // periods whose 16-byte load stays inside the bytes the map reaches
  alignas(16) unsigned char mShuffle[16] = {};
};
