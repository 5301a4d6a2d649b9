#pragma once
// QuickTime started for the life of a reader: the media layer initialised, then the movie
// toolbox entered (the media layer ended again when that fails); both ended in the reverse order
// when an object that started goes.
class StQuickTime {
 public:
  StQuickTime();
  ~StQuickTime();
  StQuickTime(const StQuickTime&) = delete;
  StQuickTime& operator=(const StQuickTime&) = delete;

  bool Started() const { return mStarted; }

 private:
  bool mStarted = false;
};
