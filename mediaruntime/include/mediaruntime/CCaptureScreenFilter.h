#pragma once
// The program's screen capture source: the screen, a rectangle, a window or the area around the
// cursor, as video at a frame rate.
#include "filters/QtFilters.h"
#include "mediaruntime/TSettingsSource.h"
#include "winkit/EScreenCapture.h"

class CCaptureScreenFilter : public TSettingsSource<IScreenCaptureSettings, IID_IScreenCaptureSettings> {
 public:
  CCaptureScreenFilter(CDirectShowGraph* graph, const char* name);

  // Kept until the next Create. By default the screen, the rectangle 0, 0, 320 x 240, no window,
  // the cursor drawn, block size 4 and 25 frames per second.
  void SetCapture(EScreenCapture capture) { mCapture = capture; }
  void SetX(USHORT x) { mX = x; }
  void SetY(USHORT y) { mY = y; }
  void SetWidth(USHORT width) { mWidth = width; }
  void SetHeight(USHORT height) { mHeight = height; }
  void SetWindow(HWND window) { mWindow = window; }
  void SetCaptureCursor(bool capture) { mCaptureCursor = capture; }
  void SetBlockSize(USHORT size) { mBlockSize = size; }
  void SetFrameRate(double rate) { mFrameRate = rate; }

  // Creates the source and gives it the settings; false, released, when it cannot be created or
  // has no IScreenCaptureSettings.
  bool Create() override;

 private:
  EScreenCapture mCapture = kCaptureScreen;
  USHORT mX = 0;
  USHORT mY = 0;
  USHORT mWidth = 320;
  USHORT mHeight = 240;
  HWND mWindow = nullptr;
  bool mCaptureCursor = true;
  USHORT mBlockSize = 4;
  double mFrameRate = 25.0;
};
