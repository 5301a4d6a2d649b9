/*
 * Covers four small helpers: rounding, byte swapping, block copies and modifier keys. The first
 * three work only on values and buffers local to each test; the key tests replace a process-wide
 * hook, which their fixture removes again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "enginebase/UByteSwapper.h"
#include "enginebase/UKeyUtils.h"
#include "enginebase/UMathUtils.h"
#include "enginebase/UMemoryUtils.h"
#include "win32/Keyboard.h"

namespace {

TEST(UMathUtils, RoundAddsAHalfAndTruncatesTowardZero) {
  // Adding a half and then truncating is not rounding to nearest below zero: -0.6 becomes -0.1 and
  // then 0, and -1.6 becomes -1.1 and then -1.
  const struct {
    double x;
    LONG rounded;
  } cases[] = {{2.5, 3}, {-2.5, -2}, {-0.4, 0}, {-0.6, 0}, {-1.6, -1}, {0.49, 0}, {7.0, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(UMathUtils::Round(c.x), c.rounded) << c.x;
    EXPECT_EQ(UMathUtils::Round64(c.x), c.rounded) << c.x;
  }
  EXPECT_EQ(UMathUtils::Round64(1e12 + 0.5), 1000000000001LL);
}

TEST(UByteSwapper, ReversesBytes) {
  EXPECT_EQ(UByteSwapper::SwapData(LONG{0x12345678}), LONG{0x78563412});
  EXPECT_EQ(UByteSwapper::SwapData(ULONG{0xFFFFFFFE}), ULONG{0xFEFFFFFF});
  EXPECT_EQ(UByteSwapper::SwapData(short{0x1234}), short{0x3412});
  EXPECT_EQ(UByteSwapper::SwapData(static_cast<unsigned short>(0xFF00)), 0x00FF);

  // 1.0 is 0x3FF0000000000000, so on a little-endian machine the swap brings 3F F0 to the front. A
  // second swap restores the value.
  double d = 1.0;
  UByteSwapper::Swap(d);
  unsigned char bytes[8];
  std::memcpy(bytes, &d, 8);
  EXPECT_EQ(bytes[0], 0x3F);
  EXPECT_EQ(bytes[1], 0xF0);
  UByteSwapper::Swap(d);
  EXPECT_EQ(d, 1.0);

  float f = 1.0f;
  UByteSwapper::Swap(f);
  std::memcpy(bytes, &f, 4);
  EXPECT_EQ(bytes[0], 0x3F);
  EXPECT_EQ(bytes[1], 0x80);
}

TEST(UMemoryUtils, FixedCopiesTouchExactlyTheirSize) {
  using Copy = void* (*)(void*, const void*);
  const struct {
    Copy copy;
    std::size_t size;
  } cases[] = {
      {UMemoryUtils::memcpy1, 1},       {UMemoryUtils::memcpy2, 2},
      {UMemoryUtils::memcpy4, 4},       {UMemoryUtils::memcpy8, 8},
      {UMemoryUtils::memcpy16, 16},     {UMemoryUtils::memcpy32, 32},
      {UMemoryUtils::memcpy64, 64},     {UMemoryUtils::memcpy128, 128},
      {UMemoryUtils::memcpy256, 256},   {UMemoryUtils::memcpy512, 512},
      {UMemoryUtils::memcpy1024, 1024},
  };
  for (const auto& c : cases) {
    // Counting from 1 makes the first byte differ from the zeroed target, so a copy that does
    // nothing is noticed. The extra target byte must stay 0, which catches a copy that runs one
    // byte too far.
    std::vector<unsigned char> source(c.size);
    std::iota(source.begin(), source.end(), 1);
    std::vector<unsigned char> target(c.size + 1, 0);
    EXPECT_EQ(c.copy(target.data(), source.data()), target.data());
    EXPECT_TRUE(std::equal(source.begin(), source.end(), target.begin())) << c.size;
    EXPECT_EQ(target[c.size], 0) << c.size;
  }
}

TEST(UMemoryUtils, FastCopyReturnsWhereTheRestWasCopied) {
  std::vector<unsigned char> source(2500);
  std::iota(source.begin(), source.end(), 0);
  std::vector<unsigned char> target(2500, 0);
  // Unlike memcpy, the result points behind the whole 1024-byte blocks: 2500 = 2 * 1024 + 452,
  // hence offset 2048. With 1000 bytes there is no whole block, and the result is the start.
  EXPECT_EQ(UMemoryUtils::fastmemcpy(target.data(), source.data(), 2500), target.data() + 2048);
  EXPECT_EQ(target, source);
  EXPECT_EQ(UMemoryUtils::fastmemcpy(target.data(), source.data(), 1000), target.data());
}

// Other keys report only the low bit, so a test for any nonzero state would wrongly see them as
// down.
SHORT OnlyControlDown(int key) { return key == VK_CONTROL ? SHORT(0x8000) : SHORT(0x0001); }

class UKeyUtilsTest : public ::testing::Test {
 protected:
  // The hook outlives a test, so leaving it set would carry the fake keyboard into later ones.
  void TearDown() override { SetKeyStateHook(nullptr); }
};

TEST_F(UKeyUtilsTest, ReadsTheHighBitOfTheKeyState) {
  EXPECT_FALSE(UKeyUtils::IsControlDown());
  SetKeyStateHook(OnlyControlDown);
  EXPECT_TRUE(UKeyUtils::IsControlDown());
  EXPECT_FALSE(UKeyUtils::IsShiftDown());  // the low (toggle) bit is not "down"
  EXPECT_FALSE(UKeyUtils::IsAltDown());
}

}  // namespace
