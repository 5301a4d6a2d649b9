#pragma once
// What the counting library (CodecCounts.cpp) counts in the process it is loaded into.

// The environment variable naming the file a preloaded process writes its counts into at exit:
// one line "opens encoderOpens threads firstVideoFrame".
inline constexpr const char* kCountsVariable = "LX_BENCH_COUNTS";

struct SCodecCounts {
  long opens = 0;         // avcodec_open2 calls, decoders and encoders
  long encoderOpens = 0;  // of them, encoders
  long threads = 0;       // threads created
  // CLOCK_MONOTONIC nanoseconds when the first video frame entered an encoder; 0 when none did.
  long long firstVideoFrame = 0;
};

// The counts of this process so far, and a fresh start of them.
SCodecCounts BenchCounts();
void ResetBenchCounts();
