/*
 * Collects slides with their picture size and hands them on to another handler.
 */
#include "mediaruntime/CSlideShowHandler.h"

void CSlideShowHandler::AddSlide(const char* path, double aspectRatio, double duration) {
  mSlides.push_back({path, aspectRatio, duration});
}

void CSlideShowHandler::CopySlideShowInfoTo(CSlideShowHandler* other) {
  if (other) {
    other->mWidth = mWidth;
    other->mHeight = mHeight;
    // Appends, so slides the other handler already has stay in front.
    other->mSlides.insert(other->mSlides.end(), mSlides.begin(), mSlides.end());
  }
  ResetSlides();
}
