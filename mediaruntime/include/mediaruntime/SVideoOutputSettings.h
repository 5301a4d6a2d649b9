#pragma once
// The picture a video writer's file gets: its size, frame rate, aspect ratios, placement and the
// compressor's quality. The administrator holds one and hands it to its output set whole; what
// the set later reads from its input pin is kept apart from it. The defaults are the video writer
// administrator's.
#include "enginebase/TVideoScaling.h"
#include "win32/Types.h"

struct SVideoOutputSettings {
  // The input's size instead of width and height.
  bool useInputSize = false;
  USHORT width = 0;
  USHORT height = 0;
  // The input's frame rate instead of frameRate.
  bool useInputFrameRate = false;
  // Frames per second; 0 is none: the regulator keeps its own (the upstream's, else 30) and the
  // compressor its default.
  double frameRate = 0;
  // Width / height of the input picture and of the output frame.
  double inputAspectRatio = 4.0 / 3.0;
  double outputAspectRatio = 4.0 / 3.0;
  TVideoScaling scaling = kScaleToFit;
  // 0 to 100, for the compressor; a Windows Media file is compressed by its profile instead.
  unsigned char quality = 50;

  // Whether the picture is placed at another aspect ratio than it has.
  bool ChangesAspectRatio() const { return scaling != kScaleToFit && inputAspectRatio != outputAspectRatio; }

  bool operator==(const SVideoOutputSettings&) const = default;
};
