#pragma once
#include <string>

#include "mediaruntime/CCodecCache.h"

// Marks a compressor blocked for as long as it lives: a probe that never returns leaves the mark,
// and the next start skips that compressor.
class StCodecBlock {
 public:
  StCodecBlock(const CCodecCache& cache, ECodecKind kind, const char* friendlyName);
  ~StCodecBlock();
  StCodecBlock(const StCodecBlock&) = delete;
  StCodecBlock& operator=(const StCodecBlock&) = delete;

 private:
  const CCodecCache& mCache;
  ECodecKind mKind;
  std::string mName;
};
