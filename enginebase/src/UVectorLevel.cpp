/*
 * Decides which vector instructions newly set-up pixel loops use: the forced level while a
 * StVectorLevel lives, else the best one the processor supports.
 */
#include "UVectorLevel.h"

#include <atomic>

namespace {

// Lies outside the values of EVectorLevel, so that forcing kBaseline differs from forcing nothing.
constexpr int kNotForced = -1;

std::atomic<int> sForced{kNotForced};

EVectorLevel Supported() {
#if defined(__x86_64__) && defined(__GNUC__)
  // The processor is asked once; the static local makes the first call safe from several threads.
  static const EVectorLevel level = [] {
    __builtin_cpu_init();  // may run before the library's other constructors
    return __builtin_cpu_supports("avx2") ? EVectorLevel::kAvx2 : EVectorLevel::kBaseline;
  }();
  return level;
#else
  return EVectorLevel::kBaseline;
#endif
}

}  // namespace

EVectorLevel UVectorLevel::Get() {
  const int forced = sForced.load();
  return forced == kNotForced ? Supported() : static_cast<EVectorLevel>(forced);
}

std::vector<EVectorLevel> UVectorLevel::GetAvailable() {
  std::vector<EVectorLevel> levels = {EVectorLevel::kBaseline};
  if (Supported() == EVectorLevel::kAvx2) levels.push_back(EVectorLevel::kAvx2);
  return levels;
}

const char* UVectorLevel::GetName(EVectorLevel level) {
  return level == EVectorLevel::kAvx2 ? "AVX2" : "baseline";
}

// The exchange keeps the earlier setting, so nested objects restore correctly when destroyed in
// reverse order.
StVectorLevel::StVectorLevel(EVectorLevel level) : mPrevious(sForced.exchange(static_cast<int>(level))) {}

StVectorLevel::~StVectorLevel() { sForced.store(mPrevious); }
