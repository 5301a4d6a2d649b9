// The pulse regulator made by class id from its module, in graphs from the test frame source to
// the counting sink: what comes out of runs at one rate into another, in regulate and pass mode,
// and after a seek while the graph runs.
#include <vector>

#include "filters/PulseFilters.h"
#include "filtertests/FilterGraphTest.h"
#include "pulsefilters/CPulseGrid.h"
#include "pulsefilters/UVideoFormat.h"

namespace {

constexpr LONG kWidth = 32;
constexpr LONG kHeight = 16;
constexpr LONG kFrameBytes = 2 * kWidth * kHeight;

// Runs a whole graph per case and compares the times at the sink with CPulseGrid's own slot times.
class PulseRegulatorGraphTest : public FilterGraphTest {
 protected:
  void SetUp() override { Register({LX_TEST_FILTERS, LX_PULSE_FILTERS}); }

  // Source, regulator, sink, connected; the source's frames last `frameTime`.
  void Build(LONG frames, REFERENCE_TIME frameTime, double rate, bool regulate) {
    AddEnds(frames, kWidth, kHeight, frameTime);
    mRegulator = Add(CLSID_PulseRegulatorFilter, u"Pulse Regulator");
    mSettings = QueryAs<IPulseRegulator>(mRegulator.Get(), IID_IPulseRegulator);
    ASSERT_TRUE(mSettings);
    // A rate of 0 is not passed on, which leaves the regulator to take the source's rate.
    if (rate > 0) {
      ASSERT_EQ(mSettings->SetFrameRate(rate), S_OK);
    }
    // Rate and mode are set before the pins connect, because the output's media type carries the
    // frame time of the target rate.
    ASSERT_EQ(mSettings->SetRegulate(regulate), S_OK);
    Chain({mSource.Get(), mRegulator.Get(), mSink.Get()});
  }
  // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
  void RunToCompletion() {
    ASSERT_EQ(mControl->Run(), S_OK);
    ASSERT_EQ(NextEvent(), EC_COMPLETE);
  }
  // The sink received exactly the slots 0 .. count - 1 of the grid, each a whole frame.
  void ExpectSlots(double rate, LONG count, const std::string& name) {
    const std::vector<SLxSinkSample> samples = Samples();
    // Asserted before the loop, so that the indexing below stays within the samples received.
    ASSERT_EQ(static_cast<LONG>(samples.size()), count) << name;
    for (LONG i = 0; i < count; ++i) {
      EXPECT_EQ(samples[i].start, CPulseGrid::SlotTime(i, rate)) << name << ", slot " << i;
      // The stop is the next slot's start and not the start plus a rounded frame time, so rounding
      // at rates such as 29.97 opens no gap between slots.
      EXPECT_EQ(samples[i].stop, CPulseGrid::SlotTime(i + 1, rate)) << name << ", slot " << i;
      EXPECT_EQ(samples[i].length, kFrameBytes) << name << ", slot " << i << ": copies carry the frame's length";
    }
  }

  TComPtr<IBaseFilter> mRegulator;
  TComPtr<IPulseRegulator> mSettings;
};

struct SRateCase {
  const char* name;
  REFERENCE_TIME frameTime;  // of the source
  LONG frames;
  double rate;  // 0: taken from the source
  double expectedRate;
  LONG expectedSamples;
};

// The sample counts are the run's length in target slots, to the nearest whole one. 30 frames of
// 333667 last 10010010 units, or 25.02 slots at 25, giving 25. 25 frames of 400000 last one
// second, or 29.97 slots, giving 30. 5 frames of 800000 last 0.4 seconds, giving 10.
const SRateCase kRates[] = {
    {"25 kept", 400000, 10, 25, 25, 10},
    {"29.97 down to 25", 333667, 30, 25, 25, 25},
    {"25 up to 29.97", 400000, 25, 29.97, 29.97, 30},
    {"12.5 up to 25", 800000, 5, 25, 25, 10},
    {"the source's own rate", 333667, 12, 0, 10000000.0 / 333667, 12},
};

TEST_F(PulseRegulatorGraphTest, RegulatedRunsFillEverySlotOfTheTargetRate) {
  for (const SRateCase& test : kRates) {
    SCOPED_TRACE(test.name);
    Build(test.frames, test.frameTime, test.rate, true);
    RunToCompletion();
    double rate = 0;
    ASSERT_EQ(mSettings->GetFrameRate(&rate), S_OK);
    EXPECT_DOUBLE_EQ(rate, test.expectedRate);
    ExpectSlots(test.expectedRate, test.expectedSamples, test.name);
    EXPECT_EQ(Counts().endsOfStream, 1);
    EXPECT_EQ(UVideoFormat::FrameTime(Connection(mRegulator.Get(), PINDIR_INPUT)), test.frameTime)
        << "the input keeps the source's frame time";
    // The frame time is rounded to the nearest unit: 10000000 / 29.97 is just over 333667, and
    // adding 0.5 before the cast keeps 333667.
    EXPECT_EQ(UVideoFormat::FrameTime(Connection(mRegulator.Get(), PINDIR_OUTPUT)),
              static_cast<REFERENCE_TIME>(10000000.0 / test.expectedRate + 0.5))
        << "the output carries the target rate's";
    // The cases share one graph, so each clears it for the next Build. The stop comes first, since
    // pins do not disconnect while their filter is active.
    mControl->Stop();
    for (const auto& filter : {mSource, mRegulator, mSink}) mGraph->RemoveFilter(filter.Get());
  }
}

// A target rate of 25 is set all the same, to show that it leaves the times alone: the frames stay
// 333667 apart. The tenth has no successor to take its stop from, so the last duration gives it 10
// * 333667 = 3336670.
TEST_F(PulseRegulatorGraphTest, PassModeClosesTheGapsAndEndsWithTheLastDuration) {
  Build(10, 333667, 25, false);
  RunToCompletion();
  const std::vector<SLxSinkSample> samples = Samples();
  ASSERT_EQ(samples.size(), 10u) << "nothing is dropped or added";
  for (LONG i = 0; i < 10; ++i) {
    EXPECT_EQ(samples[i].start, i * 333667) << i;
    EXPECT_EQ(samples[i].stop, (i + 1) * 333667) << i << ": stops where the next starts";
  }
  EXPECT_EQ(Counts().gaps, 0);
}

TEST_F(PulseRegulatorGraphTest, ASeekWhileRunningStartsTheGridAgain) {
  Build(100, 333667, 25, true);
  RunToCompletion();
  ExpectSlots(25, 83, "first run");  // 100 frames of 29.97 end in slot 83 (83.4175)

  // The remaining 60 frames last 20020020 units. The slots are expected from 0 again, so times
  // after a seek count from the new position and not from the start of the file.
  SeekTo(40 * 333667);
  ASSERT_EQ(NextEvent(), EC_COMPLETE) << "the run goes on from the new position";
  ExpectSlots(25, 50, "after the seek");  // 60 frames end in slot 50 (50.05)
  EXPECT_EQ(Counts().firstFrame, 40);
  // No valid state, so a GetState that writes nothing cannot pass.
  OAFilterState state = -1;
  mControl->GetState(0, &state);
  EXPECT_EQ(state, State_Running);
}

TEST_F(PulseRegulatorGraphTest, TheOutputOffersTheUpstreamTypesRetimed) {
  // Put together by hand and not with Build, because the output has to be asked once before
  // anything is connected.
  AddEnds(1, kWidth, kHeight, 333667);
  mRegulator = Add(CLSID_PulseRegulatorFilter, u"Pulse Regulator");
  mSettings = QueryAs<IPulseRegulator>(mRegulator.Get(), IID_IPulseRegulator);
  const TComPtr<IPin> output = PinOf(mRegulator.Get(), PINDIR_OUTPUT);
  TComPtr<IEnumMediaTypes> types;
  ASSERT_EQ(output->EnumMediaTypes(types.Receive()), S_OK);
  AM_MEDIA_TYPE* type = nullptr;
  EXPECT_EQ(types->Next(1, &type, nullptr), S_FALSE) << "none while the input is free";

  ASSERT_EQ(mSettings->SetFrameRate(25), S_OK);
  Chain({mSource.Get(), mRegulator.Get()});
  ASSERT_EQ(output->EnumMediaTypes(types.Receive()), S_OK);
  ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
  // The source offers 333667; the 400000 comes from the rate set to 25.
  EXPECT_EQ(UVideoFormat::FrameTime(*type), 400000);
  EXPECT_EQ(type->subtype, MEDIASUBTYPE_YUY2);
  DeleteMediaType(type);
  EXPECT_EQ(types->Next(1, &type, nullptr), S_FALSE) << "exactly the upstream's one type";
}

}  // namespace
