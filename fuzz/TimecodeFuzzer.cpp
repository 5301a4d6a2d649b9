// Time texts: any text parses to finite seconds, any seconds format to fields that parse back to
// the whole seconds formatted (up to UTimecodeUtils::kMaxSeconds), with frames below 30.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "enginebase/UTimecodeUtils.h"

namespace {

void CheckFormats(double seconds) {
  const double whole = seconds > 0 ? std::floor(std::fmin(seconds, UTimecodeUtils::kMaxSeconds)) : 0.0;
  const std::string full = UTimecodeUtils::Format(seconds);
  const std::string shortText = UTimecodeUtils::FormatShort(seconds);
  FUZZ_CHECK(full.compare(0, shortText.size(), shortText) == 0 && full[shortText.size()] == '.');
  unsigned frames = 99;
  FUZZ_CHECK(std::sscanf(full.c_str() + shortText.size() + 1, "%u", &frames) == 1 &&
             frames < UTimecodeUtils::kFramesPerSecond);
  FUZZ_CHECK(UTimecodeUtils::Parse(shortText.c_str()) == whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double parsed = UTimecodeUtils::Parse(text.c_str());
  FUZZ_CHECK(std::isfinite(parsed));
  CheckFormats(parsed);
  if (size >= sizeof(double)) {
    double raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    CheckFormats(raw);
    const auto whole = static_cast<ULONG>(data[0] | data[1] << 8 | data[2] << 16 | ULONG(data[3]) << 24);
    FUZZ_CHECK(UTimecodeUtils::Parse(UTimecodeUtils::FormatTime(whole)) == whole);
    UTimecodeUtils::FullFormat(whole);
  }
  return 0;
}
