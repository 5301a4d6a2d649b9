#pragma once
// Pictures shown one after the other from time 0, each for its own duration: Render draws one
// slide into the feeder's buffer at the feeder's size and format, its aspect ratio kept against
// the output's (letterboxed, black bands), and tells the slide's time span. The picture file is
// read again at every Render. One streaming thread at a time; no locks.
#include <memory>
#include <string>
#include <vector>

#include "enginebase/CAutoVideoConverter.h"
#include "winkit/CBitmapFeeder.h"

struct SSlideFile {
  std::string path;
  double duration;     // seconds
  double aspectRatio;  // width / height the picture is shown at; 0: the picture's own
};

class CSlideShowFeeder : public CBitmapFeeder {
 public:
  CSlideShowFeeder();

  // Appends a slide with a copy of the path (null is the empty path).
  void AddFile(const char* path, double duration, double aspectRatio);
  void Reset() { mSlides.clear(); }
  int GetFileCount() const { return static_cast<int>(mSlides.size()); }
  // Null for an index out of range.
  SSlideFile* GetFile(int index) const;

  // The output's display aspect ratio, 4/3 until set.
  void SetAspectRatio(double aspectRatio) { mAspectRatio = aspectRatio; }
  double GetAspectRatio() const { return mAspectRatio; }

  // The durations of the slides before `index` added up.
  double GetStartTime(int index) const;

  // The slide into the buffer. False when the feeder has no size, there is no slide at `index`
  // (start and end untouched), or its picture cannot be read or is empty (start and end set).
  bool Render(int index, double& start, double& end);

 private:
  std::vector<std::unique_ptr<SSlideFile>> mSlides;
  double mAspectRatio = 4.0 / 3.0;
  CAutoVideoConverter mConverter;
};
