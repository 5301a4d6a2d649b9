#pragma once
// Recording the screen: the screen capture source (the screen, a rectangle, a window or the area
// round the cursor, at the frame rate) with, when wanted, the sound of a capture device, without
// a level picture. Without sound the set offers no audio pin.
#include "mediaruntime/CAudioDeviceInputFilters.h"
#include "mediaruntime/CCaptureScreenFilter.h"

class CScreenCaptureInputFilters : public CAudioDeviceInputFilters {
 public:
  explicit CScreenCaptureInputFilters(CDirectShowGraph* graph);
  ~CScreenCaptureInputFilters() override;

  // Kept until the next Create. By default the whole screen, the rectangle 0, 0, 320 x 240, the
  // cursor drawn, with sound, block size 4, 25 frames per second.
  void SetCapture(EScreenCapture capture) { mCapture = capture; }
  void SetX(USHORT x) { mX = x; }
  void SetY(USHORT y) { mY = y; }
  void SetWidth(USHORT width) { mWidth = width; }
  void SetHeight(USHORT height) { mHeight = height; }
  void SetWindow(HWND window) { mWindow = window; }
  void SetCaptureCursor(bool capture) { mCaptureCursor = capture; }
  void SetWithAudio(bool withAudio) { mWithAudio = withAudio; }
  void SetBlockSize(USHORT size) { mBlockSize = size; }
  void SetFrameRate(double rate) { mFrameRate = rate; }

  EScreenCapture GetCapture() const { return mCapture; }
  bool GetWithAudio() const { return mWithAudio; }
  double GetFrameRate() const { return mFrameRate; }

  // The source's settings, then the sound's with sound.
  bool CreateWrappers() override;
  // The source, then the sound's filters with sound; a failure releases.
  bool CreateFilters() override;
  // The sound's filters are released with the set.
  void Release() override;
  bool ConnectFilters() override;
  CFilterPin* GetVideoOutPin() override;
  // The capture device's output with sound; null without.
  CFilterPin* GetAudioOutPin() override;

 private:
  CCaptureScreenFilter mScreen;
  EScreenCapture mCapture = kCaptureScreen;
  USHORT mX = 0;
  USHORT mY = 0;
  USHORT mWidth = 320;
  USHORT mHeight = 240;
  HWND mWindow = nullptr;
  bool mCaptureCursor = true;
  bool mWithAudio = true;
  USHORT mBlockSize = 4;
  double mFrameRate = 25.0;
};
