/*
 * Finds the box of changed samples between consecutive frames at half size. Initialize allocates
 * the image that holds the previous frame's luma; the first frame fills it, and later ones are
 * compared with it and overwrite it sample by sample. DetectMotion grows the box in half-size
 * coordinates, and GetMotionRect converts it to full-size pixels.
 */
#include "enginebase/CMotionDetector.h"

#include <cstddef>
#include <cstdlib>

namespace {

// Samples this close to the edge of the half-size image are not compared.
constexpr int kBorder = 4;

bool IsRgbInput(EColorFormat color) { return color >= kRgb24 && color <= kRgb32; }

bool IsYuvInput(EColorFormat color) {
  return color == kUyvy || color == kYuy2 || color == kYvyu || color == kYv12;
}

}  // namespace

CMotionDetector::~CMotionDetector() = default;

void CMotionDetector::Reset() {
  mImage.reset();
  mFirstFrame = true;
  mMotionFound = false;
  mFramesSinceMotion = 0;
  mMinX = mMaxX = mMinY = mMaxY = 0;
}

bool CMotionDetector::CompareForMotion(BYTE a, BYTE b) const { return std::abs(a - b) >= mSensitivity; }

void CMotionDetector::DetectMotion(USHORT x, USHORT y, BYTE current, BYTE previous) {
  // Once a frame has motion, what lies inside its box cannot grow it.
  if (mMotionFound && mMinX < x && x < mMaxX && mMinY < y && y < mMaxY) return;
  if (!CompareForMotion(current, previous)) return;
  if (!mMotionFound) {
    mMinX = mMaxX = x;
    mMinY = mMaxY = y;
    mMotionFound = true;
    return;
  }
  if (x < mMinX) {
    mMinX = x;
  } else if (x > mMaxX) {
    mMaxX = x;
  }
  if (y < mMinY) {
    mMinY = y;
  } else if (y > mMaxY) {
    mMaxY = y;
  }
}

// A box from 10 to 14 in x gives x = 20 and width 2 * 4 + 2 = 10, covering pixels 20 to 29. A
// frame without motion leaves the box of an earlier one in place, so this is meaningful only after
// motion was found.
void CMotionDetector::GetMotionRect(USHORT& x, USHORT& y, USHORT& width, USHORT& height) const {
  x = static_cast<USHORT>(2 * mMinX);
  y = static_cast<USHORT>(2 * mMinY);
  width = static_cast<USHORT>(2 * (mMaxX - mMinX) + 2);
  height = static_cast<USHORT>(2 * (mMaxY - mMinY) + 2);
}

void CMotionDetector::Initialize() {
  // Reset frees the image, so it has to run before InitializeOutput allocates the new one.
  Reset();
  InitializeOutput();
  CVideoScaler::Initialize();
}

void CMotionDetector::InitializeOutput() {
  SetTargetWidth(HalfWidth());
  SetTargetHeight(HalfHeight());
  SetOutputX(0);
  SetOutputY(0);
  SetOutputWidth(HalfWidth());
  SetOutputHeight(HalfHeight());
  mImage = std::make_unique<BYTE[]>(std::size_t{HalfWidth()} * HalfHeight());
  SetOutputData(mImage.get());
}

void CMotionDetector::InitializeInputOffset() {
  const EColorFormat color = GetInputColor();
  // Step 0 marks a format without a known luma: it shows no motion.
  mLumaOffset = 0;
  mLumaStep = 0;
  mLineSize = 0;
  if (IsRgbInput(color)) {
    // Green serves as the luma of RGB formats.
    mLumaOffset = GetRgbPositions(color).green;
    mLumaStep = GetInputBytePerPixel();
    mLineSize = GetInputLineSize();
  } else if (IsYuvInput(color)) {
    mLumaOffset = GetYuvPositions(color).y;
    mLumaStep = GetInputYBytePerPixel();
    mLineSize = GetInputYLineSize();
  }
}

// The map is built from mLumaStep, and the one below from mLineSize, so InitializeInputOffset has
// to run before both.
void CMotionDetector::InitializeXMaps() {
  CVideoScaler::InitializeXMaps();
  mXMap.Initialize(GetInputWidth(), HalfWidth(), mLumaStep);
}

void CMotionDetector::InitializeYMaps() {
  CVideoScaler::InitializeYMaps();
  mYMap.Initialize(GetInputHeight(), HalfHeight(), mLineSize);
}

void CMotionDetector::ColorScaleSelf() {
  mMotionFound = false;
  // Without a known luma every sample would be the frame's first byte, and a change of that one byte
  // would read as motion everywhere.
  if (!mLumaStep) return;
  // Set on each call, since the input pointer may differ from frame to frame.
  mYMap.SetStart(GetInputData() + mLumaOffset);
  if (mFirstFrame) {
    FirstScale();
    mFirstFrame = false;
  } else {
    ScaleAndDetect();
  }
}

void CMotionDetector::FirstScale() {
  BYTE* image = mImage.get();
  for (USHORT i = 0; i < HalfHeight(); ++i)
    for (USHORT j = 0; j < HalfWidth(); ++j) *image++ = Sample(j, i);
  mFramesSinceMotion = 0;
}

void CMotionDetector::ScaleAndDetect() {
  const int width = HalfWidth();
  // Half-size images of 8 lines or columns or fewer have nothing left between the borders and
  // never show motion.
  for (int i = kBorder; i < HalfHeight() - kBorder; ++i) {
    BYTE* line = mImage.get() + std::ptrdiff_t{width} * i;
    for (int j = kBorder; j < width - kBorder; ++j) {
      const BYTE current = Sample(static_cast<USHORT>(j), static_cast<USHORT>(i));
      DetectMotion(static_cast<USHORT>(j), static_cast<USHORT>(i), current, line[j]);
      // The stored sample always moves on to the current frame, so a slow drift that stays below
      // the sensitivity in each frame is not motion.
      line[j] = current;
    }
  }
  // The counter is 0 until the first motion, 1 on a frame with motion, and then 2, 3 and so on for
  // the quiet frames after it.
  if (mMotionFound) {
    mFramesSinceMotion = 1;
  } else if (mFramesSinceMotion) {
    ++mFramesSinceMotion;
  }
}
