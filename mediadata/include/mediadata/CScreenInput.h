#pragma once
// Which part of the screen a screen recording takes, and whether the cursor and the sound are
// recorded with it.
#include "mediadata/CPersistClass.h"
#include "winkit/EScreenCapture.h"

constexpr LONG kScreenInputCaptureCode = MakeFourCharCode("sccq");
constexpr LONG kScreenInputXCode = MakeFourCharCode("sccr");
constexpr LONG kScreenInputYCode = MakeFourCharCode("sccs");
constexpr LONG kScreenInputWidthCode = MakeFourCharCode("scct");
constexpr LONG kScreenInputHeightCode = MakeFourCharCode("sccu");
constexpr LONG kScreenInputCaptureCursorCode = MakeFourCharCode("sccv");
constexpr LONG kScreenInputCaptureAudioCode = MakeFourCharCode("sccw");
constexpr LONG kScreenInputWindowCode = MakeFourCharCode("sccx");

class CScreenInput : public CPersistClass<CScreenInput, CPersistObject> {
 public:
  static constexpr LONG kType = MakeFourCharCode("sccp");
  static const CMetaClass sMetaClass;

  // The whole screen at first.
  bool SetCapture(EScreenCapture capture);
  EScreenCapture GetCapture() const { return mCapture; }
  // The rectangle's top left, in pixels.
  bool SetX(unsigned short x);
  unsigned short GetX() const { return mX; }
  bool SetY(unsigned short y);
  unsigned short GetY() const { return mY; }
  // 320 x 240 at first.
  bool SetWidth(unsigned short width);
  unsigned short GetWidth() const { return mWidth; }
  bool SetHeight(unsigned short height);
  unsigned short GetHeight() const { return mHeight; }
  // True at first.
  bool SetCaptureCursor(bool capture);
  bool GetCaptureCursor() const { return mCaptureCursor; }
  // False at first.
  bool SetCaptureAudio(bool capture);
  bool GetCaptureAudio() const { return mCaptureAudio; }
  // The window recorded in the window mode. A handle means something only while its window
  // lives, so it is copied but never saved.
  bool SetWindow(HWND window);
  HWND GetWindow() const { return mWindow; }

  void SaveSelf(CPersistStorage& storage) const override;
  void LoadSelf(CPersistStorage& storage) override;

 protected:
  virtual EScreenCapture ValidateCapture(EScreenCapture capture) const { return capture; }
  virtual void SideEffectCaptureChanged() {}
  virtual unsigned short ValidateX(unsigned short x) const { return x; }
  virtual void SideEffectXChanged() {}
  virtual unsigned short ValidateY(unsigned short y) const { return y; }
  virtual void SideEffectYChanged() {}
  virtual unsigned short ValidateWidth(unsigned short width) const { return width; }
  virtual void SideEffectWidthChanged() {}
  virtual unsigned short ValidateHeight(unsigned short height) const { return height; }
  virtual void SideEffectHeightChanged() {}
  virtual bool ValidateCaptureCursor(bool capture) const { return capture; }
  virtual void SideEffectCaptureCursorChanged() {}
  virtual bool ValidateCaptureAudio(bool capture) const { return capture; }
  virtual void SideEffectCaptureAudioChanged() {}
  virtual HWND ValidateWindow(HWND window) const { return window; }
  virtual void SideEffectWindowChanged() {}

 private:
  EScreenCapture mCapture = kCaptureScreen;
  unsigned short mX = 0;
  unsigned short mY = 0;
  unsigned short mWidth = 320;
  unsigned short mHeight = 240;
  bool mCaptureCursor = true;
  bool mCaptureAudio = false;
  HWND mWindow = nullptr;
};
