#include "uikit/CBitmapCapture.h"

#include <limits>
#include <vector>

#include "enginebase/UColorSpace.h"

namespace {

constexpr unsigned kMaxLines = std::numeric_limits<USHORT>::max();
constexpr std::size_t kMaxLineBytes = std::numeric_limits<USHORT>::max();  // the scalers' output step

}  // namespace

void CBitmapCapture::Initialize() {
  SetInputX(0);
  SetInputY(0);
  SetInputWidth(GetOriginalWidth());
  SetInputHeight(GetOriginalHeight());
  SetTargetWidth(GetOriginalWidth());
  SetTargetHeight(GetOriginalHeight());
  SetOutputX(0);
  SetOutputY(0);
  SetOutputWidth(GetTargetWidth());
  SetOutputHeight(GetTargetHeight());
  SetOutputColor(kRgba32);
  CVideoConverter::Initialize();
}

std::unique_ptr<CBitmap> CBitmapCapture::MakeBitmap(unsigned char* frame, EColorFormat format, unsigned width, unsigned height) {
  // The buffer holds the full height at the full line size: the converter writes every line.
  const std::size_t line = UColorSpace::GetLineBytes(kRgba32, width);
  if (!frame || width == 0 || height == 0 || height > kMaxLines || line > kMaxLineBytes) return nullptr;
  SetOriginalWidth(static_cast<USHORT>(width));
  SetOriginalHeight(static_cast<USHORT>(height));
  SetInputColor(format);
  std::vector<unsigned char> buffer(line * height);
  Convert(frame, buffer.data(), 0);
  if (!GetScaler1()) return nullptr;  // the frame's lines are too long for the scalers
  auto bitmap = std::make_unique<CBitmap>();
  if (!bitmap->CreateBitmap(static_cast<int>(width), static_cast<int>(height), 1, 32, buffer.data())) return nullptr;
  return bitmap;
}
