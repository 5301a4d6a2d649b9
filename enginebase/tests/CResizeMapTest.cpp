/*
 * Checks the table behind CResizeMap, whose entry i is floor(i * input / output) * gap, and
 * CMemoryMap, which adds such an entry to a start address to find the data. The cases cover
 * enlarging, shrinking, negative gaps and the longest 16-bit lengths. The rest pin down the
 * table's lifetime: an unchanged setting keeps it, a changed gap drops it until the next
 * Initialize, and a rebuild reuses the block when the new output fits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "enginebase/CMemoryMap.h"
#include "enginebase/CResizeMap.h"

namespace {

// Every caller passes the map's current output length as count.
std::vector<LONG> Entries(const CResizeMap& map, USHORT count) {
  std::vector<LONG> entries;
  for (USHORT i = 0; i < count; ++i) entries.push_back(map.Map(i));
  return entries;
}

TEST(CResizeMap, EntriesAreTheFlooredSourceIndexTimesTheGap) {
  const struct {
    USHORT input, output;
    SHORT gap;
    std::vector<LONG> entries;
  } cases[] = {
      {4, 8, 3, {0, 0, 3, 3, 6, 6, 9, 9}},  // enlarging repeats
      {8, 4, 1, {0, 2, 4, 6}},              // shrinking skips
      {2, 4, -100, {0, 0, -100, -100}},     // a negated line size walks upward
      {5, 3, 1, {0, 1, 3}},                 // left-edge sampling, no rounding to the nearest
      {3, 3, 4, {0, 4, 8}},
      {0, 2, 7, {0, 0}},
  };
  for (const auto& c : cases) {
    CResizeMap map;
    map.Initialize(c.input, c.output, c.gap);
    EXPECT_EQ(Entries(map, c.output), c.entries) << c.input << " -> " << c.output;
  }
}

TEST(CResizeMap, ExtremeLengthsAndGapsStayExact) {
  CResizeMap map;
  // The largest entry is 65534 * 32767 = 2147352578, just inside a signed 32-bit value, while the
  // product 65534 * 65535 behind the index is not.
  map.Initialize(65535, 65535, 32767);
  EXPECT_EQ(map.Map(65534), LONG{65534} * 32767);
  // The last source index is floor(2 * 65535 / 3) = 43690.
  map.Initialize(65535, 3, -32768);
  EXPECT_EQ(map.Map(2), LONG{43690} * -32768);
}

TEST(CResizeMap, TableIsKeptUntilALengthOrTheGapChanges) {
  CResizeMap map;
  map.Initialize(4, 8, 3);
  const LONG* table = map.GetTable();
  map.Initialize();
  map.SetGap(3);
  map.SetInputLength(4);
  map.SetOutputLength(8);
  EXPECT_EQ(map.GetTable(), table);

  map.SetGap(2);
  EXPECT_EQ(map.GetTable(), nullptr);
  map.Initialize();
  EXPECT_EQ(Entries(map, 8), (std::vector<LONG>{0, 0, 2, 2, 4, 4, 6, 6}));
  map.Reset();
  EXPECT_EQ(map.GetTable(), nullptr);
}

TEST(CResizeMap, RebuildsIntoItsOwnBlockWhileTheOutputFits) {
  CResizeMap map;
  map.Initialize(8, 4, 1);
  const LONG* block = map.GetTable();
  map.Initialize(6, 4, 1);  // a camera narrowing its view: same output, new input
  EXPECT_EQ(map.GetTable(), block);
  // Entry 3 is floor(3 * 6 / 4) = 4; an entry left from the old map would be 6.
  EXPECT_EQ(Entries(map, 4), (std::vector<LONG>{0, 1, 3, 4}));
  map.Initialize(6, 3, 1);
  EXPECT_EQ(Entries(map, 3), (std::vector<LONG>{0, 2, 4}));
  map.Initialize(6, 12, 1);  // larger than the block: a new one
  EXPECT_EQ(Entries(map, 12), (std::vector<LONG>{0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
}

TEST(CResizeMap, AssignmentBuildsTheSameMapAndReusesAMatchingTable) {
  CResizeMap source, copy;
  source.Initialize(8, 4, 1);
  copy = source;
  EXPECT_EQ(Entries(copy, 4), (std::vector<LONG>{0, 2, 4, 6}));
  EXPECT_NE(copy.GetTable(), source.GetTable());
  const LONG* table = copy.GetTable();
  copy = source;
  EXPECT_EQ(copy.GetTable(), table);
}

TEST(CMemoryMap, ReadsThroughTheMapFromItsStart) {
  // Three lines of two bytes read bottom-up: a negative gap from the last line.
  unsigned char frame[] = {10, 11, 20, 21, 30, 31};
  CMemoryMap lines;
  // The entries are 0, -2 and -4, so index 2 reads frame + 4 - 4, the byte 10.
  lines.Initialize(3, 3, -2);
  lines.SetStart(frame + 4);
  EXPECT_EQ(lines.GetStart(), frame + 4);
  EXPECT_EQ(lines.GetData(0), 30);
  EXPECT_EQ(lines.GetData(2), 10);
  EXPECT_EQ(lines.GetDataPtr(1), frame + 2);
}

}  // namespace
