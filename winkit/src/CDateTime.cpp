/*
 * Keeps a time as a count of 100-nanosecond ticks since 1 January 1601 and converts it to and from
 * calendar dates. Reading a date goes through Date, which turns ticks into whole days.
 */
#include "winkit/CDateTime.h"

#include <chrono>

namespace {

using namespace std::chrono;

using Ticks = duration<LONGLONG, std::ratio<1, 10'000'000>>;

constexpr sys_days kEpoch = year_month_day{year{1601}, January, day{1}};
constexpr LONGLONG kTicksPerDay = 864'000'000'000;
// The days from 1601 to 1970, in ticks: 134,774 days, which Now adds to a clock that counts from
// 1970.
constexpr LONGLONG kUnixEpochTicks = (sys_days{} - kEpoch).count() * kTicksPerDay;

year_month_day Date(LONGLONG time) {
  // Division rounds toward zero, so a negative remainder takes one day more: -1 tick is 31
  // December 1600, not 1 January 1601.
  const LONGLONG days = time / kTicksPerDay - (time % kTicksPerDay < 0 ? 1 : 0);
  return year_month_day{kEpoch + std::chrono::days{days}};
}

}  // namespace

void CDateTime::Now() {
  mTime = duration_cast<Ticks>(system_clock::now().time_since_epoch()).count() + kUnixEpochTicks;
}

void CDateTime::SetDate(unsigned short y, unsigned short m, unsigned short d) {
  const year_month_day date{year{y}, month{m}, day{d}};
  // An impossible date such as 30 February, or one before 1601, leaves the time unchanged. A valid
  // one is stored as its midnight.
  if (!date.ok() || date.year() < year{1601}) return;
  mTime = (sys_days(date) - kEpoch).count() * kTicksPerDay;
}

void CDateTime::GetDate(unsigned short& y, unsigned short& m, unsigned short& d) const {
  const year_month_day date = Date(mTime);
  y = static_cast<unsigned short>(static_cast<int>(date.year()));
  m = static_cast<unsigned short>(static_cast<unsigned>(date.month()));
  d = static_cast<unsigned short>(static_cast<unsigned>(date.day()));
}

unsigned short CDateTime::GetYear() const { return static_cast<unsigned short>(static_cast<int>(Date(mTime).year())); }

unsigned short CDateTime::GetMonth() const {
  return static_cast<unsigned short>(static_cast<unsigned>(Date(mTime).month()));
}

unsigned short CDateTime::GetDay() const {
  return static_cast<unsigned short>(static_cast<unsigned>(Date(mTime).day()));
}
