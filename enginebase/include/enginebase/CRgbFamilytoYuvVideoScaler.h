#pragma once
// Common part of the scalers from RGB frames (16-, 24- and 32-bit pixels) into the YUV layouts and the
// luma-only layout. Every output sample is the conversion of one source pixel: chroma is never
// averaged but taken from the pixel under the first luma sample it covers. The output rectangle lies
// on the chroma grid, so that is also the pixel a map onto the chroma plane's own width and height
// would pick; one column map and one line map serve every plane.
#include <memory>

#include "enginebase/CResizeMap.h"
#include "enginebase/CVideoScaler.h"

class CRgbFamilytoYuvVideoScaler : public CVideoScaler {
 protected:
  CRgbFamilytoYuvVideoScaler() = default;

  // Line buffers for converting whole lines, when the width stays and the processor can vectorise
  // them well.
  void InitializeTempData() override;
  // Source byte offsets of the output columns (gap: input bytes per pixel) and of the output lines
  // (gap: input line size, negative when flipped).
  void InitializeXMaps() override;
  void InitializeYMaps() override;

  // Writes the output rectangle in the output layout from pixels of the layout TPixels (see
  // RgbPixels.h). Luma is written under the mask; chroma is converted under the mask of its first
  // pixel, or, without kColour, every chroma sample gets the grey U and V. Layouts other than the YUV
  // and luma-only ones get nothing. Defined in RgbtoYuvWriters.h.
  template <bool kColour, class TPixels>
  void ScaleFrom();

 private:
  CResizeMap mXMap;
  CResizeMap mYMap;
  std::unique_ptr<unsigned char[]> mLines;  // three lines of output width, or none
};
