#pragma once
// A reader of one media file: its path, and the positions of a seekable source in seconds.
#include <string>

class CMediaReader {
 public:
  // Paths are kept up to this many bytes with the terminator.
  static constexpr size_t kMaxPath = 1024;

  virtual ~CMediaReader() = default;
  // False, with the path left as it was, for a path that does not fit.
  bool SetFileName(const char* path);
  const std::string& GetFileName() const { return mPath; }

  // Opens the file at the path; false when it holds nothing to read.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual double GetDuration() = 0;
  virtual double GetCurrentPosition() = 0;
  virtual double GetStopPosition() = 0;
  virtual void SetStartPosition(double seconds) = 0;
  virtual void SetStopPosition(double seconds) = 0;

 private:
  std::string mPath;
};
