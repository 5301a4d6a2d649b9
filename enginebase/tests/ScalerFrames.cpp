#include "ScalerFrames.h"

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

std::vector<unsigned char> ScaleWholeFrame(CVideoScaler& s, EColorFormat in, std::vector<unsigned char> input,
                                           USHORT width, USHORT height, EColorFormat out, std::size_t outputSize) {
  s.SetInputColor(in);
  s.SetOriginalWidth(width);
  s.SetOriginalHeight(height);
  s.SetTargetWidth(width);
  s.SetTargetHeight(height);
  s.SetOutputColor(out);
  std::vector<unsigned char> output(outputSize, kStale);
  s.SetInputData(input.data());
  s.SetOutputData(output.data());
  s.Scale();
  return output;
}
