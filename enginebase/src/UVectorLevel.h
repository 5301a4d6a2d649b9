#pragma once
// The vector instructions of the pixel loops. Each context with vector code (the RGB frame walks, the
// RGB-to-YUV whole-line writer, the YUV-to-RGB line loops) takes its functions for one level at one
// point, when its scaler is set up, and keeps them until the next setup. The level is the highest the
// processor runs unless a test forces a lower one, so that every level's code runs under test on any
// machine.
#include <vector>

// kBaseline: what every processor of the target has (SSE2 on x86-64).
enum class EVectorLevel { kBaseline, kAvx2 };

class UVectorLevel {
 public:
  // The level of contexts set up now.
  static EVectorLevel Get();
  // The levels this processor runs, the lowest first.
  static std::vector<EVectorLevel> GetAvailable();
  static const char* GetName(EVectorLevel level);
};

// For tests: while it lives, contexts set up take `level`, one of UVectorLevel::GetAvailable().
class StVectorLevel {
 public:
  explicit StVectorLevel(EVectorLevel level);
  StVectorLevel(const StVectorLevel&) = delete;
  StVectorLevel& operator=(const StVectorLevel&) = delete;
  ~StVectorLevel();

 private:
  int mPrevious;
};
