#pragma once
// Shared by the frame processor tests: the rectangle of a frame that is read or written, and how a
// processor is set to an input or output frame.
#include "enginebase/CVideoScaler.h"

struct SFrameRect {
  USHORT x, y, width, height;
};

// The input frame's layout and size, and the rectangle read from it.
void SetInputFrame(CVideoProcessor& p, EColorFormat color, USHORT width, USHORT height, SFrameRect rect);

// The output frame's layout and size, and the rectangle written in it.
void SetOutputFrame(CVideoScaler& s, EColorFormat color, USHORT width, USHORT height, SFrameRect rect);
