#pragma once
// Finds the pixels that changed since the previous frame. Driven like a scaler (input side, then
// SetInputData and Scale per frame), it keeps a half-size luma image of the last frame as its output
// and compares each new frame with it, sample by sample, outside a border of 4 samples. The motion of a
// frame is the bounding box of the samples that differ by at least the sensitivity.
//
// Supported inputs: 24- and 32-bit RGB (the green byte stands in for luma), packed 4:2:2 and YV12.
// Any other format shows no motion. A change of the input layout
// rebuilds the image; the first frame after it only fills the image.
#include <memory>

#include "enginebase/CMemoryMap.h"
#include "enginebase/CVideoScaler.h"
#include "win32/Types.h"

class CMotionDetector : public CVideoScaler {
 public:
  CMotionDetector() = default;
  ~CMotionDetector() override;

  // Drops the image and the motion found: the next frame only fills the image.
  void Reset();
  void SetSensitivity(BYTE sensitivity) { mSensitivity = sensitivity; }
  BYTE GetSensitivity() const { return mSensitivity; }

  bool CompareForMotion(BYTE a, BYTE b) const;
  // One sample at half-size position (x, y): grows the box when it differs from the previous one.
  void DetectMotion(USHORT x, USHORT y, BYTE current, BYTE previous);
  // 1 when the latest frame held motion, then counting the frames since; 0 when none was found since
  // the reset.
  USHORT GetLastMotion() const { return mFramesSinceMotion; }
  // The box of the latest motion in pixels of the original frame, lines in stored order.
  void GetMotionRect(USHORT& x, USHORT& y, USHORT& width, USHORT& height) const;

 protected:
  // The two kinds of frame: the first after a reset only fills the image.
  void FirstScale();
  void ScaleAndDetect();
  void Initialize() override;
  void InitializeInputOffset() override;
  void InitializeXMaps() override;
  void InitializeYMaps() override;
  void ColorScaleSelf() override;
  // The image: half the original width by half the height, one byte a sample.
  void InitializeOutput();

 private:
  BYTE Sample(USHORT x, USHORT y) const { return mYMap.GetDataPtr(y)[mXMap.Map(x)]; }
  USHORT HalfWidth() const { return GetOriginalWidth() / 2; }
  USHORT HalfHeight() const { return GetOriginalHeight() / 2; }

  CMemoryMap mXMap;
  CMemoryMap mYMap;
  BYTE mLumaStep = 0;
  SHORT mLineSize = 0;
  BYTE mLumaOffset = 0;
  bool mFirstFrame = true;
  bool mMotionFound = false;
  BYTE mSensitivity = 60;
  USHORT mFramesSinceMotion = 0;
  USHORT mMinX = 0;
  USHORT mMaxX = 0;
  USHORT mMinY = 0;
  USHORT mMaxY = 0;
  std::unique_ptr<BYTE[]> mImage;
};
