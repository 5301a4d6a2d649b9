/*
 * Checks the date and time class against known counts of 100-nanosecond ticks since 1 January
 * 1601. Dates go in through SetDate and come back through the getters, while GetTime exposes the
 * raw count they must agree with. The later tests bracket the current time with time() and try
 * arithmetic, ordering and assignment on bare counts.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "winkit/CDateTime.h"

namespace {

constexpr LONGLONG kUnixEpoch = 116444736000000000;

TEST(CDateTime, CountsFromThe1601Epoch) {
  const struct {
    unsigned short year, month, day;
    LONGLONG time;
  } cases[] = {
      {1601, 1, 1, 0},
      {1601, 1, 2, 864000000000},
      {1970, 1, 1, kUnixEpoch},
      {2000, 3, 1, kUnixEpoch + 11017LL * 864000000000},
  };
  for (const auto& c : cases) {
    // Starts non-zero so that the 1601 case, which expects 0, shows SetDate replacing the whole
    // count, time of day included.
    CDateTime date(12345);
    date.SetDate(c.year, c.month, c.day);
    EXPECT_EQ(date.GetTime(), c.time) << c.year << "-" << c.month << "-" << c.day;
    unsigned short y = 0, m = 0, d = 0;
    date.GetDate(y, m, d);
    EXPECT_EQ(y, c.year);
    EXPECT_EQ(m, c.month);
    EXPECT_EQ(d, c.day);
  }
}

TEST(CDateTime, LeapDaysSurviveAndImpossibleDatesChangeNothing) {
  CDateTime date(7);
  date.SetDate(2024, 2, 29);
  EXPECT_EQ(date.GetYear(), 2024);
  EXPECT_EQ(date.GetMonth(), 2);
  EXPECT_EQ(date.GetDay(), 29);
  const LONGLONG leapDay = date.GetTime();
  for (const auto& [y, m, d] : {std::tuple{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {1600, 12, 31}}) {
    date.SetDate(static_cast<unsigned short>(y), static_cast<unsigned short>(m), static_cast<unsigned short>(d));
    EXPECT_EQ(date.GetTime(), leapDay) << y << "-" << m << "-" << d;
  }
  const CDateTime late(leapDay + 864000000000 - 1);  // the last moment of the day
  EXPECT_EQ(late.GetDay(), 29);
}

TEST(CDateTime, NowIsTheSystemClockInUtc) {
  // time() reads a coarse clock that may lag a few milliseconds; a second either side absorbs it.
  const LONGLONG before = (static_cast<LONGLONG>(std::time(nullptr)) - 1) * 10000000 + kUnixEpoch;
  const CDateTime now;
  // time() drops the fraction, so 10.9 s reads as 10; adding 2 gives a bound of 12, still a second
  // above the next whole one.
  const LONGLONG after = (static_cast<LONGLONG>(std::time(nullptr)) + 2) * 10000000 + kUnixEpoch;
  EXPECT_GE(now.GetTime(), before);
  EXPECT_LE(now.GetTime(), after);
}

TEST(CDateTime, AddsSubtractsAndCompares) {
  const CDateTime a(100), b(30);
  EXPECT_EQ((a + b).GetTime(), 130);
  EXPECT_EQ((a - b).GetTime(), 70);
  EXPECT_TRUE(b < a);
  EXPECT_TRUE(a > b);
  EXPECT_FALSE(a < a);
  CDateTime c(0);
  c = a;
  EXPECT_EQ(c.GetTime(), 100);
}

}  // namespace
