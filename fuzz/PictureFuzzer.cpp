// Any file through the picture decoder and the bitmap loader that reads picture files with it:
// what loads is a top-down 32-bit bitmap of 1 to 32768 pixels a side whose bits can be copied
// out, and the loader describes the same picture.
#include <memory>

#include "FuzzSupport.h"
#include "olepicture/CPicture.h"
#include "win32/Bitmap.h"
#include "winkit/CBitmapLoader.h"

namespace {

constexpr LONG kLargestSide = 1 << 15;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::Initialize(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<CPicture> picture = CPicture::Load(data, size);
  CBitmapLoader loader;
  const bool loaded = loader.Load(fuzz::Write("picture", data, size).c_str());
  FUZZ_CHECK(loaded == (picture != nullptr));
  if (!picture) return 0;
  BITMAP bitmap{};
  FUZZ_CHECK(GetObjectA(picture->Bitmap(), sizeof bitmap, &bitmap) != 0);
  FUZZ_CHECK(bitmap.bmWidth >= 1 && bitmap.bmWidth <= kLargestSide);
  FUZZ_CHECK(bitmap.bmHeight >= 1 && bitmap.bmHeight <= kLargestSide);
  FUZZ_CHECK(bitmap.bmBitsPixel == 32);
  FUZZ_CHECK(loader.GetWidth() == bitmap.bmWidth && loader.GetHeight() == -bitmap.bmHeight);
  FUZZ_CHECK(loader.GetColor() == kRgb32);
  const std::unique_ptr<unsigned char[]> bits(loader.GetData());
  FUZZ_CHECK(bits != nullptr);
  return 0;
}
