#pragma once
// What the pulse filters read and change of a video type: whether it carries a VIDEOINFO or
// VIDEOINFOHEADER2 block, its frame time, and a comparison that ignores the frame time.
#include "dshow/Types.h"
#include "dshowbase/CMediaType.h"

class UVideoFormat {
 public:
  UVideoFormat() = delete;

  // FORMAT_VideoInfo or FORMAT_VideoInfo2, whatever the block.
  static bool IsVideoFormat(const AM_MEDIA_TYPE& type);
  // A video format with a block long enough for its kind.
  static bool HasVideoBlock(const AM_MEDIA_TYPE& type);
  // AvgTimePerFrame; 0 without a video block.
  static REFERENCE_TIME FrameTime(const AM_MEDIA_TYPE& type);
  // AvgTimePerFrame = round(10^7 / rate), for a video block and a rate above 0.
  static void SetFrameRate(CMediaType& type, double rate);
  // Equal apart from AvgTimePerFrame: the GUIDs, sample fields, format pointer and length, and
  // the block bytes over at most one VIDEOINFOHEADER2 (or VIDEOINFO) of the format's kind. Types
  // of other formats are never equal.
  static bool EqualBesidesFrameTime(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b);
};
