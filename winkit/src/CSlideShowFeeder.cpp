/*
 * Feeds a list of picture files as consecutive slides: each one starts where the durations before
 * it add up to. Render loads the slide's picture and lets mConverter scale it into the feeder's
 * own buffer. The slide's times are set before the load, so a picture that fails to load still has
 * them.
 */
#include "winkit/CSlideShowFeeder.h"

#include "winkit/CDcBitmapLoader.h"

CSlideShowFeeder::CSlideShowFeeder() { mConverter.SetVideoScaling(kLetterBox); }

void CSlideShowFeeder::AddFile(const char* path, double duration, double aspectRatio) {
  mSlides.push_back(std::make_unique<SSlideFile>(SSlideFile{path ? path : "", duration, aspectRatio}));
}

SSlideFile* CSlideShowFeeder::GetFile(int index) const {
  return index >= 0 && index < GetFileCount() ? mSlides[static_cast<size_t>(index)].get() : nullptr;
}

double CSlideShowFeeder::GetStartTime(int index) const {
  double start = 0;
  // Durations of 5, 3 and 4 give index 2 a start of 8; an index past the end gives the total of
  // 12.
  for (int i = 0; i < index && i < GetFileCount(); ++i) start += mSlides[static_cast<size_t>(i)]->duration;
  return start;
}

bool CSlideShowFeeder::Render(int index, double& start, double& end) {
  if (GetBitmapWidth() == 0 || GetBitmapHeight() == 0) return false;
  unsigned char* buffer = GetBuffer();
  const SSlideFile* slide = GetFile(index);
  if (!slide) return false;
  start = GetStartTime(index);
  end = start + slide->duration;
  CDcBitmapLoader loader;
  if (!buffer || !loader.Load(slide->path.c_str())) return false;
  const int width = loader.GetWidth();
  const int height = loader.GetHeight();
  unsigned char* pixels = loader.GetData();
  if (width <= 0 || height <= 0 || !pixels) return false;
  // A ratio of 0 means the picture's own: 640 x 480 gives 1.33, where integer division would give
  // 1.
  mConverter.SetInputAspectRatio(slide->aspectRatio != 0 ? slide->aspectRatio : static_cast<double>(width) / height);
  mConverter.SetOutputAspectRatio(mAspectRatio);
  mConverter.SetOriginalWidth(static_cast<USHORT>(width));
  mConverter.SetOriginalHeight(static_cast<USHORT>(height));
  // The loader's rows are bottom-up and 32 bits a pixel.
  mConverter.SetInputTopDown(false);
  mConverter.SetTargetWidth(GetBitmapWidth());
  mConverter.SetTargetHeight(GetBitmapHeight());
  mConverter.SetInputColor(kRgb32);
  mConverter.SetOutputColor(GetColor());
  mConverter.SetOutputTopDown(GetNegativeHeight());
  mConverter.Convert(pixels, buffer, start);
  return true;
}
