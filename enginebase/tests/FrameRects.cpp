/*
 * Copies a frame's layout, size and rectangle into a processor or scaler, one setter per value.
 * Nothing is computed or checked here and no scaling starts, so a rectangle that overruns its
 * frame is passed on as given.
 */
#include "FrameRects.h"

void SetInputFrame(CVideoProcessor& p, EColorFormat color, USHORT width, USHORT height, SFrameRect rect) {
  p.SetInputColor(color);
  p.SetOriginalWidth(width);
  p.SetOriginalHeight(height);
  p.SetInputX(rect.x);
  p.SetInputY(rect.y);
  p.SetInputWidth(rect.width);
  p.SetInputHeight(rect.height);
}

void SetOutputFrame(CVideoScaler& s, EColorFormat color, USHORT width, USHORT height, SFrameRect rect) {
  s.SetTargetWidth(width);
  s.SetTargetHeight(height);
  s.SetOutputX(rect.x);
  s.SetOutputY(rect.y);
  s.SetOutputWidth(rect.width);
  s.SetOutputHeight(rect.height);
  s.SetOutputColor(color);
}
