#pragma once
// Turns audio levels into video frames of a level bar, so that an audio stream can be watched as
// video. The owner measures each audio block into the queue (AddLevel) on its input thread and takes
// one frame per queued level (GetFrame) on its output thread, serialising the two; nothing is locked.
//
// A frame is 256 lines of bar-width pixels without line padding. The bar rises from the bottom of the
// picture, green at its foot turning red towards the top, one line per level step: level 255 shows the
// whole gradient, level 0 one green line; the rest is black.
#include <cstddef>
#include <deque>
#include <vector>

#include "enginebase/CAudioIndicator.h"
#include "enginebase/EColorFormat.h"

class CAudioIndicatorImage : public CAudioIndicator {
 public:
  static constexpr USHORT kBarHeight = 256;

  CAudioIndicatorImage();
  ~CAudioIndicatorImage() override;

  // RGB layouts only (16-, 24- and 32-bit); frames of other layouts are all zero bytes.
  void SetColor(EColorFormat color);
  EColorFormat GetColor() const { return mColor; }
  void SetBarWidth(USHORT width);
  USHORT GetBarWidth() const { return mBarWidth; }
  // Whether the first line in memory is the top of the picture.
  void SetTopDown(bool topDown);
  static constexpr USHORT GetBarHeight() { return kBarHeight; }
  LONG GetImageSize() const { return static_cast<LONG>(mImage.size()); }

  // The owner's flag: its output thread stops asking for frames once it is set.
  void SetEndOfStream(bool end) { mEndOfStream = end; }
  bool IsEndOfStream() const { return mEndOfStream; }

  // Measures the block and queues its level with its times (seconds); returns the queue index.
  int AddLevel(const unsigned char* data, ULONG length, double start, double stop);
  // Takes the oldest level: writes its times and its frame into buffer (GetImageSize() bytes). False,
  // with nothing written, when the queue is empty.
  bool GetFrame(unsigned char* buffer, double& start, double& stop);

 private:
  struct SLevelRecord {
    double start;
    double stop;
    BYTE level;
  };

  // The full-level frame, built once per change of colour, bar width or row order.
  void BuildImage();
  std::size_t GetLineBytes() const { return mImage.size() / kBarHeight; }

  std::deque<SLevelRecord> mLevels;  // oldest first
  EColorFormat mColor = kRgb32;
  USHORT mBarWidth = 4;
  bool mTopDown = true;
  std::vector<unsigned char> mImage;
  bool mEndOfStream = false;
};
