/*
 * Copies picked bytes of a line into a packed row, sixteen at a time, where the column map
 * repeats. Initialize searches the map for a period and stores the shuffle pattern, step and
 * number of readable loads. Gather then runs one load, shuffle and store per period and returns
 * how many samples it finished; the caller fills in the rest. A return of 0 means that no sample
 * was written, as happens without SSSE3 or a usable period.
 */
#include "enginebase/CColumnShuffle.h"

#include <algorithm>
#include <cstddef>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define LX_COLUMN_SHUFFLE 1
#endif

namespace {

constexpr int kBytes = 16;

#if LX_COLUMN_SHUFFLE
__attribute__((target("ssse3"))) void ShufflePeriods(const unsigned char* line, unsigned char* to, int periods,
                                                      int period, LONG step, const unsigned char* shuffle) {
  // An aligned load, so the pattern must lie on a 16-byte boundary; the picture data needs no
  // alignment.
  const __m128i pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(shuffle));
  for (int k = 0; k < periods; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + std::ptrdiff_t{k} * step));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + std::ptrdiff_t{k} * period), _mm_shuffle_epi8(bytes, pattern));
  }
}
#endif

// Whether samples 0 to period - 1 lie within 16 bytes of the first.
bool FitsOneLoad(const LONG* columns, int period) {
  for (int j = 0; j < period; ++j)
    if (columns[j] < columns[0] || columns[j] - columns[0] >= kBytes) return false;
  return true;
}

// The period of `columns` that one load covers, as many whole repeats as fit; 0 when none.
int PeriodOf(const LONG* columns, int count) {
  // For a map 0, 2, 4, 6 and so on, period 1 already repeats with step 2. Widening stops at 8,
  // since column 16 lies outside the load, so each load yields 8 samples and the step becomes 16.
  for (int period = 1; period <= kBytes && period < count; ++period) {
    const LONG step = columns[period] - columns[0];
    bool repeats = step > 0 && FitsOneLoad(columns, period);
    for (int j = 0; repeats && j + period < count; ++j) repeats = columns[j + period] - columns[j] == step;
    if (!repeats) continue;
    int repeated = period;
    while (repeated + period <= kBytes && repeated + period < count && FitsOneLoad(columns, repeated + period))
      repeated += period;
    return repeated;
  }
  return 0;
}

}  // namespace

void CColumnShuffle::Initialize(const LONG* columns, int count) {
  Reset();
#if LX_COLUMN_SHUFFLE
  if (!columns || count < 2 * kBytes || !__builtin_cpu_supports("ssse3")) return;
  const int period = PeriodOf(columns, count);
  if (!period) return;
  mBase = columns[0];
  mStep = columns[period] - columns[0];
  // Period k loads 16 bytes from columns[0] + k x step; the map reaches columns[count - 1].
  const LONG last = columns[count - 1] + 1 - columns[0] - kBytes;
  if (last < 0) return;
  // With 32 columns 0, 2 to 62, last is 62 + 1 - 0 - 16 = 47, which gives 47 / 16 + 1 = 3 loads.
  // The third ends at byte 47; a fourth would read past byte 62.
  mReadable = static_cast<int>(last / mStep) + 1;
  // An index of 0x80 makes the shuffle write zero. The next period's store overwrites those bytes,
  // and after the last one they lie beyond the returned count.
  for (int j = 0; j < kBytes; ++j)
    mShuffle[j] = static_cast<unsigned char>(j < period ? columns[j] - columns[0] : 0x80);
  mPeriod = period;
#else
  (void)columns;
  (void)count;
#endif
}

int CColumnShuffle::Gather(const unsigned char* line, unsigned char* to, int count) const {
#if LX_COLUMN_SHUFFLE
  if (!mPeriod || count < kBytes) return 0;
  // Each store writes 16 bytes from the period's first sample on.
  const int periods = std::min(mReadable, (count - kBytes) / mPeriod + 1);
  ShufflePeriods(line + mBase, to, periods, mPeriod, mStep, mShuffle);
  return periods * mPeriod;
#else
  (void)line;
  (void)to;
  (void)count;
  return 0;
#endif
}
