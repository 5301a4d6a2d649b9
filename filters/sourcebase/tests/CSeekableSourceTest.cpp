// The seeking of a source over its positions in seconds: capabilities, formats, time
// conversion and the positioning field of SetPositions.
#include <gtest/gtest.h>

#include <vector>

#include "sourcebase/CSeekableSource.h"

namespace {

// A source of `duration` seconds that takes start positions up to it.
class CFakeSeekable final : public CSeekableSource {
 public:
  explicit CFakeSeekable(double duration) : CSeekableSource("fake", nullptr, GUID_NULL, nullptr), mDuration(duration) {}

  // Declaring this override hides the base's one-argument GetDuration in this class, so tests
  // reach that overload through an IMediaSeeking reference.
  double GetDuration() override { return mDuration; }
  double GetCurrentPosition() override { return mCurrent; }
  double GetStopPosition() override { return mStop; }
  bool SetStartPosition(double seconds) override {
    // Both ends are inclusive; a refusal leaves mCurrent as it was, which the table checks through
    // currentAfter.
    if (seconds < 0 || seconds > mDuration) return false;
    mCurrent = seconds;
    return true;
  }
  // Takes any value, even one past the duration, so a stop of 9.0 can serve as a recognisable
  // starting value.
  bool SetStopPosition(double seconds) override {
    mStop = seconds;
    return true;
  }
  // Counts only seeks made through SetPositions; calling SetStartPosition directly does not reach
  // it.
  void OnSeek() override { ++seeks; }

  int seeks = 0;

 private:
  const double mDuration;
  double mCurrent = 0;
  double mStop = 0;
};

// One SetPositions call and the state expected after it; the inputs are in reference time, the
// positions afterwards in seconds.
struct SPositionsCase {
  const char* name;
  LONGLONG current;
  DWORD currentFlags;
  LONGLONG stop;
  DWORD stopFlags;
  HRESULT result;
  double currentAfter;
  double stopAfter;
  int seeks;
};

// Each row starts from position 0.5 and stop 9.0 in a source of 2.5 seconds, so those values
// afterwards mean nothing was set. In the refused row 50000000 is 5 seconds, past the duration:
// the position stays 0.5 and no seek is counted, yet the stop becomes 2.0.
const SPositionsCase kPositions[] = {
    {"both absolute", 10000000, AM_SEEKING_AbsolutePositioning, 20000000, AM_SEEKING_AbsolutePositioning, S_OK, 1.0,
     2.0, 1},
    {"start only", 0, AM_SEEKING_AbsolutePositioning, 0, AM_SEEKING_NoPositioning, S_OK, 0.0, 9.0, 1},
    {"a refused start still sets the stop", 50000000, AM_SEEKING_AbsolutePositioning, 20000000,
     AM_SEEKING_AbsolutePositioning, E_FAIL, 0.5, 2.0, 0},
    {"relative start ends the call", 10000000, AM_SEEKING_RelativePositioning, 20000000,
     AM_SEEKING_AbsolutePositioning, E_NOTIMPL, 0.5, 9.0, 0},
    {"incremental is no absolute position", 10000000, AM_SEEKING_IncrementalPositioning, 0, AM_SEEKING_NoPositioning,
     E_NOTIMPL, 0.5, 9.0, 0},
    {"relative stop", 0, AM_SEEKING_NoPositioning, 10000000, AM_SEEKING_RelativePositioning, E_NOTIMPL, 0.5, 9.0, 0},
    {"extra flags beside the field", 10000000, AM_SEEKING_AbsolutePositioning | AM_SEEKING_SeekToKeyFrame, 0,
     AM_SEEKING_NoPositioning, S_OK, 1.0, 9.0, 1},
};

TEST(CSeekableSourceTest, SetPositionsReadsThePositioningField) {
  for (const SPositionsCase& test : kPositions) {
    // A new source for each row keeps positions and the seek count from carrying over.
    CFakeSeekable source(2.5);
    source.SetStartPosition(0.5);
    source.SetStopPosition(9.0);
    // SetPositions takes pointers to non-const values, so the constant row is copied first.
    LONGLONG current = test.current, stop = test.stop;
    EXPECT_EQ(source.SetPositions(&current, test.currentFlags, &stop, test.stopFlags), test.result) << test.name;
    EXPECT_DOUBLE_EQ(source.GetCurrentPosition(), test.currentAfter) << test.name;
    EXPECT_DOUBLE_EQ(source.GetStopPosition(), test.stopAfter) << test.name;
    EXPECT_EQ(source.seeks, test.seeks) << test.name;
  }
}

TEST(CSeekableSourceTest, SetPositionsNeedsThePositionsItIsToTake) {
  CFakeSeekable source(2.5);
  LONGLONG stop = 0;
  EXPECT_EQ(source.SetPositions(nullptr, AM_SEEKING_AbsolutePositioning, &stop, AM_SEEKING_NoPositioning), E_POINTER);
  EXPECT_EQ(source.SetPositions(nullptr, AM_SEEKING_NoPositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  // A null pointer is reported ahead of the unsupported form: E_POINTER here, where the same flags
  // with a position give E_NOTIMPL.
  EXPECT_EQ(source.SetPositions(nullptr, AM_SEEKING_RelativePositioning, nullptr, AM_SEEKING_NoPositioning), E_POINTER);
}

TEST(CSeekableSourceTest, TimesCrossAsRoundedReferenceTime) {
  CFakeSeekable source(2.5);
  IMediaSeeking& seeking = source;
  // The start values differ from the expected results, so a call that wrote nothing would be
  // noticed, even for an earliest time of 0.
  LONGLONG duration = 0, earliest = -1, latest = 0;
  ASSERT_EQ(seeking.GetDuration(&duration), S_OK);
  EXPECT_EQ(duration, 25000000);
  ASSERT_EQ(source.GetAvailable(&earliest, &latest), S_OK);
  EXPECT_EQ(earliest, 0);
  EXPECT_EQ(latest, 25000000);
  EXPECT_EQ(CSeekableSource::ToReferenceTime(0.33366666666), 3336667);
  EXPECT_DOUBLE_EQ(CSeekableSource::ToSeconds(400000), 0.04);
  EXPECT_EQ(seeking.GetDuration(nullptr), E_POINTER);
  EXPECT_EQ(source.GetPositions(&duration, nullptr), E_POINTER);
}

TEST(CSeekableSourceTest, CapabilitiesFormatsAndRate) {
  CFakeSeekable source(1);
  DWORD capabilities = 0;
  ASSERT_EQ(source.GetCapabilities(&capabilities), S_OK);
  // Six separate bits, 1 + 2 + 4 + 8 + 16 + 32.
  EXPECT_EQ(capabilities, 63u);
  // The first bit above the mask of 63, so it alone must make the check fail.
  DWORD asked = 64;
  EXPECT_EQ(source.CheckCapabilities(&asked), E_FAIL);
  EXPECT_EQ(asked, 64u) << "left as it was";
  // 4 + 1, two bits that both lie inside the mask.
  asked = 5;
  EXPECT_EQ(source.CheckCapabilities(&asked), S_OK);
  EXPECT_EQ(source.IsFormatSupported(&TIME_FORMAT_MEDIA_TIME), S_OK);
  EXPECT_EQ(source.IsFormatSupported(&TIME_FORMAT_FRAME), E_FAIL);
  EXPECT_EQ(source.SetTimeFormat(&TIME_FORMAT_FRAME), E_FAIL);
  GUID format = GUID_NULL;
  ASSERT_EQ(source.QueryPreferredFormat(&format), S_OK);
  EXPECT_EQ(format, TIME_FORMAT_MEDIA_TIME);
  double rate = 0;
  ASSERT_EQ(source.GetRate(&rate), S_OK);
  EXPECT_EQ(rate, 1.0);
  EXPECT_EQ(source.SetRate(2.0), E_NOTIMPL);
  LONGLONG preroll = 0;
  EXPECT_EQ(source.GetPreroll(&preroll), E_NOTIMPL);
  LONGLONG target = 0;
  EXPECT_EQ(source.ConvertTimeFormat(&target, nullptr, 0, nullptr), E_NOTIMPL);
}

TEST(CSeekableSourceTest, SeekingIsAnsweredByTheFilter) {
  // Made on the heap because the object is reference counted and deletes itself when its last
  // reference is released.
  auto* source = new CFakeSeekable(1);
  source->NonDelegatingAddRef();
  IMediaSeeking* seeking = nullptr;
  ASSERT_EQ(source->NonDelegatingQueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
  // Compared after the cast because the interface pointer is the address of a base inside the
  // object, not of the object itself.
  EXPECT_EQ(seeking, static_cast<IMediaSeeking*>(source));
  // Gives back the reference that the successful query added; the one taken by hand still keeps
  // the source alive for the null check.
  seeking->Release();
  EXPECT_EQ(source->NonDelegatingQueryInterface(IID_IMediaSeeking, nullptr), E_POINTER);
  source->NonDelegatingRelease();
}

}  // namespace
