#pragma once
// A moment as a 64-bit count of 100-nanosecond intervals since 1 January 1601, UTC.
#include "win32/Types.h"

class CDateTime {
 public:
  CDateTime() { Now(); }
  explicit CDateTime(LONGLONG time) : mTime(time) {}
  CDateTime(const CDateTime&) = default;
  CDateTime& operator=(const CDateTime&) = default;
  virtual ~CDateTime() = default;

  void Now();
  // That day at midnight UTC; an impossible date or one before 1601 leaves the value alone.
  void SetDate(unsigned short year, unsigned short month, unsigned short day);
  void GetDate(unsigned short& year, unsigned short& month, unsigned short& day) const;
  unsigned short GetYear() const;
  unsigned short GetMonth() const;
  unsigned short GetDay() const;
  LONGLONG GetTime() const { return mTime; }

  CDateTime operator+(const CDateTime& other) const { return CDateTime(mTime + other.mTime); }
  CDateTime operator-(const CDateTime& other) const { return CDateTime(mTime - other.mTime); }
  bool operator<(const CDateTime& other) const { return mTime < other.mTime; }
  bool operator>(const CDateTime& other) const { return mTime > other.mTime; }

 private:
  LONGLONG mTime = 0;
};
