#pragma once
// A video track: each read draws the frame showing at the current position into an offscreen
// picture in the layout of the output colour, top-down, and copies it out.
#include <atomic>

#include "enginebase/EColorFormat.h"
#include "qtfilters/CQuickTimeTrack.h"
#include "quicktime/CQtOffscreen.h"
#include "quicktime/CQtTrackReader.h"

class CQuickTimeVideoTrack : public CQuickTimeTrack {
 public:
  CQuickTimeVideoTrack(const std::string& path, const SQtTrackInfo& info);
  ~CQuickTimeVideoTrack() override;

  bool IsOpen() const override { return mReader.IsOpen(); }
  // False for a movie box without a size, or a track that cannot be read.
  bool Open() override;
  void Close() override;
  DWORD GetTrackType() const override { return kQtVideoTrack; }
  bool ReadFrame(BYTE* buffer, LONG* length, double* start, double* stop, bool* contiguous) override;

  // The layout frames are drawn in from the next read on (a new colour makes a new offscreen).
  void SetOutputColor(EColorFormat color);
  LONG GetWidth() const { return mInfo.width; }
  LONG GetHeight() const { return mInfo.height; }
  // Frames a second: sample count over duration (25 when the file tells neither).
  double GetFrameRate() const { return mFrameRate; }

 private:
  bool MakeOffscreen();

  CQtTrackReader mReader;
  CQtOffscreen mOffscreen;
  TAvPtr<AVFrame> mFrame;
  std::atomic<EColorFormat> mOutputColor{kRgba32};
  EColorFormat mOffscreenColor{};
  double mFrameRate = 25.0;
};
