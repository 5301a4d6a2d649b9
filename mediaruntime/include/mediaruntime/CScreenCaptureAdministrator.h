#pragma once
// Recording the screen into a video file: the screen, a rectangle, a window or the area round the
// cursor at the writer's frame rate, with the sound of a capture device unless that is off. The
// block size is kept for the settings screens only; the capture rounds by its own default.
#include "mediaruntime/CVideoWriterAdministrator.h"
#include "winkit/EScreenCapture.h"

class CScreenCaptureAdministrator : public CVideoWriterAdministrator {
 public:
  CScreenCaptureAdministrator() = default;

  // Virtual, as every administrator's settings are, so that a test can record the order of a set-up.

  virtual void SetCapture(EScreenCapture capture) { mCapture = capture; }
  virtual void SetCaptureX(unsigned short x) { mX = x; }
  virtual void SetCaptureY(unsigned short y) { mY = y; }
  virtual void SetCaptureWidth(unsigned short width) { mWidth = width; }
  virtual void SetCaptureHeight(unsigned short height) { mHeight = height; }
  virtual void SetWindow(HWND window) { mWindow = window; }
  virtual void SetCaptureCursor(bool capture) { mCaptureCursor = capture; }
  virtual void SetCaptureAudio(bool capture) { mCaptureAudio = capture; }
  virtual void SetBlockSize(unsigned short size) { mBlockSize = size; }
  virtual void SetAudioSource(const char* source) { mAudioSource = source; }
  virtual void SetAudioConnector(const char* connector) { mAudioConnector = connector; }
  // Automatic gain (on) or the level in percent (50); given to a running capture device at once.
  virtual void SetVolume(bool set, unsigned char volume);

  EScreenCapture GetCapture() const { return mCapture; }
  unsigned short GetCaptureX() const { return mX; }
  unsigned short GetCaptureY() const { return mY; }
  unsigned short GetCaptureWidth() const { return mWidth; }
  unsigned short GetCaptureHeight() const { return mHeight; }
  HWND GetWindow() const { return mWindow; }
  bool GetCaptureCursor() const { return mCaptureCursor; }
  bool GetCaptureAudio() const { return mCaptureAudio; }
  unsigned short GetBlockSize() const { return mBlockSize; }
  bool GetSetVolume() const { return mSetVolume; }
  unsigned char GetVolume() const { return mVolume; }

  // The screen capture set with every setting and the writer's frame rate, created.
  bool CreateInputFilters() override;
  // The writer's settings, with audio only when the sound is captured: an output that waits for
  // sound the input does not give would not connect.
  void ConfigOutputFilters() override;

 private:
  EScreenCapture mCapture = kCaptureScreen;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 320;
  unsigned short mHeight = 240;
  HWND mWindow = nullptr;
  bool mCaptureCursor = true;
  bool mCaptureAudio = true;
  unsigned short mBlockSize = 4;
  CString mAudioSource;
  CString mAudioConnector;
  bool mSetVolume = true;
  unsigned char mVolume = 50;
};
