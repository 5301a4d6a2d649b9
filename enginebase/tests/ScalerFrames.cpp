/*
 * Sets scalers up, runs them over whole frames and checks what they write. The two frame setters
 * pass on values for callers that need rectangles, while ScaleWholeFrame sets just sizes and
 * layouts. ScalesUnaligned expects a scaler that is already set up, and swaps in its own buffers
 * before scaling. ForEachVectorLevel repeats a piece of test code under each available vector
 * level.
 */
#include "ScalerFrames.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "../src/UVectorLevel.h"

void SetInputFrame(CVideoProcessor& p, EColorFormat color, USHORT width, USHORT height, SFrameRect rect) {
  p.SetInputColor(color);
  p.SetOriginalWidth(width);
  p.SetOriginalHeight(height);
  p.SetInputX(rect.x);
  p.SetInputY(rect.y);
  p.SetInputWidth(rect.width);
  p.SetInputHeight(rect.height);
}

void SetOutputFrame(CVideoScaler& s, EColorFormat color, USHORT width, USHORT height, SFrameRect rect) {
  s.SetTargetWidth(width);
  s.SetTargetHeight(height);
  s.SetOutputX(rect.x);
  s.SetOutputY(rect.y);
  s.SetOutputWidth(rect.width);
  s.SetOutputHeight(rect.height);
  s.SetOutputColor(color);
}

// Rectangles, flip, mask and colour flag are not touched, so they stay as the scaler has them. The
// caller gives the output size because it depends on the layout's line padding and planes.
std::vector<unsigned char> ScaleWholeFrame(CVideoScaler& s, EColorFormat in, std::vector<unsigned char> input,
                                           USHORT width, USHORT height, EColorFormat out, std::size_t outputSize) {
  s.SetInputColor(in);
  s.SetOriginalWidth(width);
  s.SetOriginalHeight(height);
  s.SetTargetWidth(width);
  s.SetTargetHeight(height);
  s.SetOutputColor(out);
  std::vector<unsigned char> output(outputSize, kStale);
  s.SetInputData(input.data());
  s.SetOutputData(output.data());
  s.Scale();
  return output;
}

void ForEachVectorLevel(const std::function<void(const char*)>& run) {
  for (const EVectorLevel level : UVectorLevel::GetAvailable()) {
    // Lives for one pass of the loop, so the forced level ends before the next one is set. Its
    // name must stay: an unnamed temporary would be gone before `run` starts.
    const StVectorLevel forced(level);
    run(UVectorLevel::GetName(level));
  }
}

namespace {

constexpr std::size_t kGuardBytes = 64;
// Differs from kStale, so the guard and the unwritten part of the frame can be told apart.
constexpr unsigned char kGuard = 0xA7;

}  // namespace

::testing::AssertionResult ScalesUnaligned(CVideoScaler& s, const std::vector<unsigned char>& input,
                                           const std::vector<unsigned char>& expected, std::size_t offset) {
  // The allocator aligns to 16 bytes, so an offset of 1 to 15 leaves both frames unaligned.
  const auto in = std::make_unique<unsigned char[]>(offset + input.size());
  // The guard bytes are added here but not to the input, whose allocation must end with its last
  // byte for an overread to be noticed.
  const auto out = std::make_unique<unsigned char[]>(offset + expected.size() + kGuardBytes);
  unsigned char* const inputData = in.get() + offset;
  unsigned char* const outputData = out.get() + offset;
  std::memcpy(inputData, input.data(), input.size());
  std::memset(outputData, kStale, expected.size());
  std::memset(outputData + expected.size(), kGuard, kGuardBytes);
  s.SetInputData(inputData);
  s.SetOutputData(outputData);
  s.Scale();

  const unsigned char* const guard = outputData + expected.size();
  // Checked before the contents, so an overrun is reported as such even when the frame is wrong
  // too.
  if (std::any_of(guard, guard + kGuardBytes, [](unsigned char b) { return b != kGuard; }))
    return ::testing::AssertionFailure() << "wrote past the end of the output frame";
  // Three iterators are enough because the output holds at least expected.size() bytes.
  const auto differ = std::mismatch(expected.begin(), expected.end(), outputData);
  if (differ.first == expected.end()) return ::testing::AssertionSuccess();
  // The int braces make the bytes print as numbers; an unsigned char would be streamed as a
  // character.
  return ::testing::AssertionFailure() << "byte " << (differ.first - expected.begin()) << " of " << expected.size()
                                       << " is " << int{*differ.second} << ", not " << int{*differ.first};
}
