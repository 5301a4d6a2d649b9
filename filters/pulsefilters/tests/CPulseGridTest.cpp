// The regulator's slot arithmetic over runs of samples: what each sample fills, in exact times.
#include <gtest/gtest.h>

#include <vector>

#include "pulsefilters/CPulseGrid.h"

namespace {

struct SSample {
  REFERENCE_TIME start;
  REFERENCE_TIME stop;
};

// One run through a single grid. The samples depend on each other, as each begins at the slot
// where the one before ended. A pair with first equal to end fills nothing, so that sample is
// dropped.
struct SGridCase {
  const char* name;
  double rate;
  std::vector<SSample> samples;
  std::vector<SPulseSlots> slots;  // per sample
};

// The samples of a run at `inputRate`, each stamped as an upstream that rounds would.
std::vector<SSample> Run(double inputRate, int count) {
  std::vector<SSample> samples;
  // Neighbours share a rounded boundary, the stop of one being the start of the next, so rounding
  // opens no gaps.
  for (int k = 0; k < count; ++k)
    samples.push_back({CPulseGrid::SlotTime(k, inputRate), CPulseGrid::SlotTime(k + 1, inputRate)});
  return samples;
}

// The expected end is the stop time in slots, rounded to the nearest. In "30 to 25" the fourth
// sample stops at 1333333, which is 3.33 slots and so 3, where the third already ended: it is
// dropped. In the rounding edge 1000000 is 2.5 slots and gives 3, while 999999 gives 2. When time
// goes back, end falls below first. In the preroll -0.7 slots gives 0 and -1.7 gives -1.
const SGridCase kCases[] = {
    {"same rate", 25, {{0, 400000}, {400000, 800000}}, {{0, 1}, {1, 2}}},
    {"half rate fills two slots each", 25, {{0, 800000}, {800000, 1600000}}, {{0, 2}, {2, 4}}},
    {"30 to 25 drops the fourth", 25, Run(30, 7), {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {3, 4}, {4, 5}, {5, 6}}},
    {"60 to 30 rounding upstream", 30, Run(60, 5), {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 2}}},
    {"60 to 30 truncating upstream", 30,
     {{0, 166666}, {166666, 333333}, {333333, 500000}, {500000, 666666}},
     {{0, 0}, {0, 1}, {1, 2}, {2, 2}}},
    {"23.976 to 29.97 fills one slot twice", 29.97, Run(23.976, 4), {{0, 1}, {1, 3}, {3, 4}, {4, 5}}},
    {"25 to 29.97", 29.97, Run(25, 4), {{0, 1}, {1, 2}, {2, 4}, {4, 5}}},
    {"a gap is filled by the later frame", 25, {{0, 400000}, {2000000, 2400000}}, {{0, 1}, {1, 6}}},
    {"untimed samples last one frame", 30, {{0, 0}, {0, 0}}, {{0, 1}, {1, 1}}},
    {"a late first sample fills from slot 0", 25, {{9600000, 10000000}}, {{0, 25}}},
    {"time going back restarts the grid there", 25, {{9600000, 10000000}, {0, 400000}, {400000, 800000}},
     {{0, 25}, {25, 1}, {1, 2}}},
    {"the rounding edge", 25, {{0, 1000000}, {0, 999999}}, {{0, 3}, {3, 2}}},
    {"preroll rounds toward zero", 10, {{-1700000, -700000}, {-2700000, -1700000}}, {{0, 0}, {0, -1}}},
};

TEST(CPulseGridTest, EachSampleFillsTheSlotsUpToItsEnd) {
  for (const SGridCase& test : kCases) {
    CPulseGrid grid;
    ASSERT_EQ(test.samples.size(), test.slots.size()) << test.name;
    for (std::size_t i = 0; i < test.samples.size(); ++i) {
      const SPulseSlots slots = grid.Place(test.samples[i].start, test.samples[i].stop, test.rate);
      EXPECT_EQ(slots.first, test.slots[i].first) << test.name << ", sample " << i;
      EXPECT_EQ(slots.end, test.slots[i].end) << test.name << ", sample " << i;
      // The grid continues from the end even where it lies below first, which is what lets the run
      // go on after time went back.
      EXPECT_EQ(grid.Next(), test.slots[i].end) << test.name << ", sample " << i;
    }
  }
}

// Each time comes from the slot number, not from adding up rounded frame times: three times 333333
// would be 999999, while slot 3 at 30 starts at 1000000.
TEST(CPulseGridTest, SlotTimesAreRoundedPerSlot) {
  EXPECT_EQ(CPulseGrid::SlotTime(1, 29.97), 333667);
  EXPECT_EQ(CPulseGrid::SlotTime(2, 29.97), 667334);
  EXPECT_EQ(CPulseGrid::SlotTime(3, 29.97), 1001001);
  EXPECT_EQ(CPulseGrid::SlotTime(1, 30), 333333);
  EXPECT_EQ(CPulseGrid::SlotTime(7, 25), 2800000);
}

TEST(CPulseGridTest, AResetStartsAtSlotZero) {
  CPulseGrid grid;
  // Ten slots of 400000 move the grid on to slot 10; without the reset the next sample would have
  // first at 10.
  grid.Place(0, 4000000, 25);
  grid.Reset();
  const SPulseSlots slots = grid.Place(0, 400000, 25);
  EXPECT_EQ(slots.first, 0);
  EXPECT_EQ(slots.Count(), 1);
}

}  // namespace
