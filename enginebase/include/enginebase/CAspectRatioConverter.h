#pragma once
// The rectangles that place a picture of one display aspect ratio (width to height of the whole frame
// as shown, 4/3, 16/9) in a frame of another, whatever the frames' pixel sizes: the part of the input
// that fills the output (pan-scan), the part of the output that shows the whole input (letterbox),
// and the pair that shows a given area of the input.
//
// Only a positive, finite aspect ratio says how a frame is shown. With any other (0, infinite, NaN,
// negative) there is nothing to correct: the rectangles are those of scaling to fit.
#include "enginebase/CArea.h"
#include "win32/Types.h"

class CAspectRatioConverter {
 public:
  CAspectRatioConverter() = default;
  virtual ~CAspectRatioConverter();

  void SetOriginalRect(double aspectRatio, USHORT width, USHORT height);
  void SetTargetRect(double aspectRatio, USHORT width, USHORT height);

  // Each answers false and leaves the areas as they were when the original or the target width is 0
  // (and, for GetInclusiveIoRect, the original height, which it divides by).
  // The part of the original frame that, shown at the target aspect ratio, fills the target frame.
  bool GetPanScanInputRect(CArea& area) const;
  // The part of the target frame that shows the whole original frame at its own aspect ratio.
  bool GetLetterBoxOutputRect(CArea& area) const;
  // Input and output rectangles that show `area` (original-frame pixels) at the target aspect ratio:
  // the input is centred on the area and kept inside the frame; when the area needs more than the
  // whole frame, the output gets bars instead.
  bool GetInclusiveIoRect(const CArea& area, CArea& input, CArea& output) const;

  // Whether a ratio says how a frame is shown: positive and finite.
  static bool IsUsable(double aspectRatio);
  // Whether two ratios call for a placement other than scaling to fit: both usable and different.
  static bool Differ(double a, double b);

 private:
  bool HasSizes() const { return mOriginalWidth != 0 && mTargetWidth != 0; }

  double mOriginalAspectRatio = 4.0 / 3.0;
  double mTargetAspectRatio = 4.0 / 3.0;
  USHORT mOriginalWidth = 0;
  USHORT mOriginalHeight = 0;
  USHORT mTargetWidth = 0;
  USHORT mTargetHeight = 0;
};
