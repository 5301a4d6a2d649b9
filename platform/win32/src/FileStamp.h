#pragma once
// What tells one version of a file from another without reading it: the ini files and the
// registry hives keep their parsed contents while the file keeps its stamp.
#include <sys/stat.h>
#include <time.h>

#include <utility>

using FileTime = std::pair<time_t, long>;

inline FileTime TimeOf(const timespec& time) { return {time.tv_sec, time.tv_nsec}; }

// The change time also moves when a tool sets the modification time back or a chmod makes the
// file unreadable.
struct FileStamp {
  dev_t device;
  ino_t inode;
  off_t size;
  FileTime modified;
  FileTime changed;
  bool operator==(const FileStamp&) const = default;
};

inline FileStamp StampOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, TimeOf(info.st_mtim), TimeOf(info.st_ctim)};
}

// Now, on the clock that stamps file changes; taken before the file's stat.
inline FileTime FileClockNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME_COARSE, &now);
  return TimeOf(now);
}

// Whether contents read under this status may be reused while the stamp holds: not while the
// file's last change lies within the current tick of the file clock, as a change in the same tick
// that keeps the size would keep the stamp.
inline bool IsSettled(const struct stat& info, const FileTime& now) { return TimeOf(info.st_ctim) < now; }
