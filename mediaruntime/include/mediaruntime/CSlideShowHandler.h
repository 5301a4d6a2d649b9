#pragma once
// A slide show being put together: pictures in order, each with its aspect ratio and how long it
// shows, and the frame size they are shown at.
#include <vector>

#include "mfc/CString.h"
#include "win32/Types.h"

class CSlideShowHandler {
 public:
  struct SSlide {
    CString path;
    double aspectRatio;  // 0: the picture's own
    double duration;     // seconds
  };

  virtual ~CSlideShowHandler() = default;

  // Appends a slide; no checks.
  void AddSlide(const char* path, double aspectRatio, double duration);
  void ResetSlides() { mSlides.clear(); }
  // 320 x 240 until set.
  void SetSlideWidth(USHORT width) { mWidth = width; }
  void SetSlideHeight(USHORT height) { mHeight = height; }
  // Gives the other handler this one's frame size and appends its slides there in order; this
  // handler's slides are gone afterwards, also for a null target.
  void CopySlideShowInfoTo(CSlideShowHandler* other);

  const std::vector<SSlide>& GetSlides() const { return mSlides; }
  USHORT GetSlideWidth() const { return mWidth; }
  USHORT GetSlideHeight() const { return mHeight; }

 private:
  std::vector<SSlide> mSlides;
  USHORT mWidth = 320;
  USHORT mHeight = 240;
};
