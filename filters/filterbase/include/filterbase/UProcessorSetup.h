#pragma once
// Tells an engine frame processor the frame of a video media type: its colour, its bitmap as the
// whole frame and the target rectangle as the part worked on (the whole bitmap when the
// rectangle is empty). Inline, so each module resolves it against its own copies.
#include <cstdlib>

#include "enginebase/CVideoProcessor.h"
#include "mediatypes/UDirectShowUtils.h"

class UProcessorSetup {
 public:
  UProcessorSetup() = delete;

  // False, with the processor left as it was, for a type without a VIDEOINFO or VIDEOINFOHEADER2
  // block.
  static bool Apply(CVideoProcessor& processor, const AM_MEDIA_TYPE& type) {
    const BITMAPINFOHEADER* header = UDirectShowUtils::GetBitmapHeader(&type);
    if (!header) return false;
    // Both block kinds start with the source and target rectangles.
    const RECT& target = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->rcTarget;
    const auto imageWidth = static_cast<USHORT>(header->biWidth);
    const auto imageHeight = static_cast<USHORT>(std::labs(header->biHeight));
    const LONG width = target.right - target.left;
    const LONG height = target.bottom - target.top;
    processor.SetInputColor(UDirectShowUtils::GetColorFormat(&type));
    // The frame size first: a new one resets the rectangle the calls after it set.
    processor.SetOriginalWidth(imageWidth);
    processor.SetOriginalHeight(imageHeight);
    processor.SetInputWidth(width != 0 ? static_cast<USHORT>(width) : imageWidth);
    processor.SetInputHeight(height != 0 ? static_cast<USHORT>(height) : imageHeight);
    processor.SetInputImageWidth(static_cast<SHORT>(imageWidth));
    processor.SetInputImageHeight(static_cast<SHORT>(imageHeight));
    return true;
  }
};
