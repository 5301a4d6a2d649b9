/*
 * Fixes the texts UTimecodeUtils makes from durations and the seconds it reads back from such
 * texts, where the part after the dot counts thirtieths of a second. Large inputs get the closest
 * attention: hours must not wrap at 16 or 32 bits, and doubles without a sensible duration still
 * need a defined text. The worded form is also placed between two UStringBuffer texts to show that
 * it keeps to its own block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "enginebase/UStringBuffer.h"
#include "enginebase/UTimecodeUtils.h"

namespace {

TEST(UTimecodeUtils, FormatsSecondsWithAndWithoutFrames) {
  // Frames are the fraction times 30, cut off: 0.5 gives 15. The double nearest to 59.9 lies
  // slightly below it, so it gives 26 and not 27.
  const struct {
    double seconds;
    const char* full;
    const char* shortText;
  } cases[] = {
      {3661.5, "01:01:01.15", "01:01:01"},     {0.1, "00:00:00.03", "00:00:00"},
      {59.9, "00:00:59.26", "00:00:59"},       {0.0, "00:00:00.00", "00:00:00"},
      {360000.0, "100:00:00.00", "100:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(UTimecodeUtils::Format(c.seconds), c.full) << c.seconds;
    EXPECT_STREQ(UTimecodeUtils::FormatShort(c.seconds), c.shortText) << c.seconds;
  }
}

// Durations come from saved lists: every double has a defined text, and no hour count is cut.
TEST(UTimecodeUtils, FormatsEverySecondsValue) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // Negative values and NaN read as zero, and anything above 2^53 = 9007199254740992 gets the text
  // of that limit. 65536 hours would become 0 in a 16-bit field, and 4294967296 seconds would
  // become 0 in a 32-bit one.
  const struct {
    double seconds;
    const char* full;
    const char* shortText;
  } cases[] = {
      {-1.5, "00:00:00.00", "00:00:00"},
      {-kInfinity, "00:00:00.00", "00:00:00"},
      {std::nan(""), "00:00:00.00", "00:00:00"},
      {65536.0 * 3600 + 61.5, "65536:01:01.15", "65536:01:01"},
      {4294967296.0, "1193046:28:16.00", "1193046:28:16"},
      {3333333.0 * 3600, "3333333:00:00.00", "3333333:00:00"},
      {9007199254740992.0, "2501999792983:36:32.00", "2501999792983:36:32"},
      {1e300, "2501999792983:36:32.00", "2501999792983:36:32"},
      {kInfinity, "2501999792983:36:32.00", "2501999792983:36:32"},
  };
  for (const auto& c : cases) {
    EXPECT_STREQ(UTimecodeUtils::Format(c.seconds), c.full) << c.seconds;
    EXPECT_STREQ(UTimecodeUtils::FormatShort(c.seconds), c.shortText) << c.seconds;
  }
  EXPECT_STREQ(UTimecodeUtils::FormatTime(0xFFFFFFFFu), "1193046:28:15");
  EXPECT_STREQ(UTimecodeUtils::FullFormat(0xFFFFFFFFu), "1193046 hours 28 minutes 15 seconds");
  // Hours and minutes bring their own trailing space, which stays when no seconds follow.
  EXPECT_STREQ(UTimecodeUtils::FullFormat(65536u * 3600), "65536 hours ");
}

TEST(UTimecodeUtils, TimecodesJoinTwoDigitFields) {
  EXPECT_STREQ(UTimecodeUtils::FormatTimecode(1, 2, 3, 4, false), "01:02:03,04");
  EXPECT_STREQ(UTimecodeUtils::FormatTimecode(1, 2, 3, 4, true), "01:02:03.04");
  EXPECT_STREQ(UTimecodeUtils::FormatTimecode(10, 59, 9), "10:59:09");
  // Two digits are a minimum width, so the largest USHORT fields print in full and need a longer
  // buffer.
  EXPECT_STREQ(UTimecodeUtils::FormatTimecode(65535, 65535, 65535, 65535, true),
               "65535:65535:65535.65535");
}

TEST(UTimecodeUtils, FormatTimeSplitsWholeSeconds) {
  const struct {
    ULONG seconds;
    const char* text;
  } cases[] = {{3725, "01:02:05"}, {360000, "100:00:00"}, {0, "00:00:00"}, {86399, "23:59:59"}};
  for (const auto& c : cases) EXPECT_STREQ(UTimecodeUtils::FormatTime(c.seconds), c.text);

  USHORT h = 0, m = 0, s = 0;
  UTimecodeUtils::ParseTime(7384, h, m, s);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(s, 4);

  // Only the hours are held at 65535; minutes and seconds still come from the true value, so the
  // three fields no longer add up to the input.
  UTimecodeUtils::ParseTime(0xFFFFFFFFu, h, m, s);  // 1,193,046 hours do not fit the field
  EXPECT_EQ(h, 65535);
  EXPECT_EQ(m, 28);
  EXPECT_EQ(s, 15);
}

TEST(UTimecodeUtils, FullFormatWordsTheDuration) {
  // Zero hours, minutes or seconds are left out, except that a duration of 0 prints its seconds.
  // Both 0 and 1 take the singular.
  const struct {
    ULONG seconds;
    const char* text;
  } cases[] = {
      {3725, "1 hour 2 minutes 5 seconds"},
      {60, "1 minute "},
      {7200, "2 hours "},
      {0, "0 second"},
      {1, "1 second"},
      {3601, "1 hour 1 second"},
  };
  for (const auto& c : cases) EXPECT_STREQ(UTimecodeUtils::FullFormat(c.seconds), c.text);
}

TEST(UTimecodeUtils, LongWordedDurationKeepsItsNeighboursInTheRing) {
  // The order of the three calls matters: if FullFormat reserved less than it writes, the text
  // taken after it would overwrite its end.
  const char* before = UStringBuffer::Text("before");
  const char* text = UTimecodeUtils::FullFormat(1000 * 3600 + 59 * 60 + 59);
  const char* after = UStringBuffer::Text("after");
  EXPECT_STREQ(before, "before");
  EXPECT_STREQ(text, "1000 hours 59 minutes 59 seconds");
  EXPECT_STREQ(after, "after");
  EXPECT_STREQ(UTimecodeUtils::FullFormat(65535, 59, 59), "65535 hours 59 minutes 59 seconds");
}

TEST(UTimecodeUtils, ParseReadsFieldsFromTheRight) {
  // Fields count from the right as seconds, minutes and hours, and a fourth is ignored: 1:2:3:4 is
  // 2 * 3600 + 3 * 60 + 4 = 7384. After the dot come frames, so 10.6 is 10 + 6 / 30 = 10.2.
  const struct {
    const char* text;
    double seconds;
  } cases[] = {
      {"01:02:03.15", 3723.5}, {"02:03", 123.0}, {"45", 45.0},        {"10.6", 10.2},
      {"1:2:3:4", 7384.0},     {"", 0.0},        {"1:00:00", 3600.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(UTimecodeUtils::Parse(c.text), c.seconds) << c.text;
}

TEST(UTimecodeUtils, ParseDefinesNullAndOverlongNumbers) {
  const std::string digits400(400, '9');
  // Empty fields count as 0, and a field may have a leading space, a sign and trailing letters:
  // +7x:2 is 7 * 60 + 2 = 422. Numbers beyond 32 bits keep their value, and 400 digits, too large
  // for a double, end at kMaxSeconds.
  const struct {
    const char* text;
    double seconds;
  } cases[] = {
      {nullptr, 0.0},
      {"3333333::", 3333333.0 * 3600},
      {"2147483648", 2147483648.0},
      {"-2147483649", -2147483649.0},
      {"99999999999:0:0", 99999999999.0 * 3600},
      {" +7x:2", 422.0},
      {digits400.c_str(), UTimecodeUtils::kMaxSeconds},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(UTimecodeUtils::Parse(c.text), c.seconds) << (c.text ? c.text : "null");
  EXPECT_STREQ(UTimecodeUtils::Format(UTimecodeUtils::Parse("3333333::")), "3333333:00:00.00");
  const std::string overlong = digits400 + ":" + digits400 + ":" + digits400 + "." + digits400;
  // With each field overlong, only a finite result is required, not a particular one.
  EXPECT_TRUE(std::isfinite(UTimecodeUtils::Parse(overlong.c_str())));
}

}  // namespace
