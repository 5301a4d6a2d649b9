// Lines gathered a period at a time: the same samples as the map's own lookups, no byte read
// beyond the last one the map reaches (each line is a heap block of exactly that many bytes, so
// the address sanitizer sees any load past it) and none written beyond the count.
#include "enginebase/CColumnShuffle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "enginebase/CResizeMap.h"

namespace {

struct SShuffleCase {
  USHORT in, out;
  SHORT gap;
  bool repeats;  // a period of at most 16 samples over at most 16 bytes
};

TEST(CColumnShuffleTest, GathersTheMappedSamplesOfRepeatingMapsAndLeavesTheOthers) {
  const SShuffleCase cases[] = {
      {1280, 720, 1, true},   // 9 samples from 16 bytes
      {640, 360, 1, true},    // its chroma
      {1920, 720, 1, true},   // 3 from 8
      {640, 720, 1, true},    // 9 from 8: a widening
      {720, 720, 1, true},    // one to one
      {1280, 720, 2, false},  // 9 from 32 bytes
      {352, 720, 1, false},   // a period of 45
      {40, 720, 1, false},    // fewer than 16 bytes in all
  };
  const bool shuffles = __builtin_cpu_supports("ssse3");
  for (const SShuffleCase& c : cases) {
    CResizeMap map;
    map.Initialize(c.in, c.out, c.gap);
    const LONG* columns = map.GetTable();
    CColumnShuffle shuffle;
    shuffle.Initialize(columns, c.out);
    std::vector<unsigned char> line(static_cast<std::size_t>(columns[c.out - 1]) + 1);
    for (std::size_t b = 0; b < line.size(); ++b) line[b] = static_cast<unsigned char>(b * 37 + 11);
    for (const int count : {int{c.out}, c.out - 5, 16}) {
      std::vector<unsigned char> to(static_cast<std::size_t>(count), 0);
      const int gathered = shuffle.Gather(line.data(), to.data(), count);
      const auto name = ::testing::Message() << c.in << " onto " << c.out << " by " << c.gap << ", " << count;
      EXPECT_LE(gathered, count) << name;
      if (!c.repeats) {
        EXPECT_EQ(gathered, 0) << name;
      } else if (shuffles && count > 32) {
        EXPECT_GT(gathered, count - 32) << name;
      }
      for (int j = 0; j < gathered; ++j) ASSERT_EQ(to[j], line[columns[j]]) << name << ", sample " << j;
    }
  }
}

}  // namespace
