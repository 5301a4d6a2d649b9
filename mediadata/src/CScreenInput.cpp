/*
 * Describes what a screen recording takes in: the capture mode, a position and size, a window, and
 * whether the cursor and sound are included. Each setter validates its value and passes it to
 * ChangeProperty with its own code and side-effect method. The settings other than the window are
 * saved and loaded in one fixed order.
 */
#include "mediadata/CScreenInput.h"

#include "PersistValues.h"

bool CScreenInput::SetCapture(EScreenCapture capture) {
  return ChangeProperty(mCapture, ValidateCapture(capture), kScreenInputCaptureCode,
                        &CScreenInput::SideEffectCaptureChanged);
}

bool CScreenInput::SetX(unsigned short x) {
  // Position and size are four separate properties, so moving and resizing an area takes up to
  // four changes, each with its own code.
  return ChangeProperty(mX, ValidateX(x), kScreenInputXCode, &CScreenInput::SideEffectXChanged);
}

bool CScreenInput::SetY(unsigned short y) {
  return ChangeProperty(mY, ValidateY(y), kScreenInputYCode, &CScreenInput::SideEffectYChanged);
}

bool CScreenInput::SetWidth(unsigned short width) {
  return ChangeProperty(mWidth, ValidateWidth(width), kScreenInputWidthCode,
                        &CScreenInput::SideEffectWidthChanged);
}

bool CScreenInput::SetHeight(unsigned short height) {
  return ChangeProperty(mHeight, ValidateHeight(height), kScreenInputHeightCode,
                        &CScreenInput::SideEffectHeightChanged);
}

bool CScreenInput::SetCaptureCursor(bool capture) {
  return ChangeProperty(mCaptureCursor, ValidateCaptureCursor(capture),
                        kScreenInputCaptureCursorCode,
                        &CScreenInput::SideEffectCaptureCursorChanged);
}

bool CScreenInput::SetCaptureAudio(bool capture) {
  return ChangeProperty(mCaptureAudio, ValidateCaptureAudio(capture), kScreenInputCaptureAudioCode,
                        &CScreenInput::SideEffectCaptureAudioChanged);
}

bool CScreenInput::SetWindow(HWND window) {
  return ChangeProperty(mWindow, ValidateWindow(window), kScreenInputWindowCode,
                        &CScreenInput::SideEffectWindowChanged);
}

void CScreenInput::SaveSelf(CPersistStorage& storage) const {
  CPersistObject::SaveSelf(storage);
  // The window is left out: a window handle means something only while that window exists, so a
  // stored one would be of no use in a later run.
  SaveEnum(storage, mCapture);
  storage.Save(mX);
  storage.Save(mY);
  storage.Save(mWidth);
  storage.Save(mHeight);
  storage.Save(mCaptureCursor);
  storage.Save(mCaptureAudio);
}

void CScreenInput::LoadSelf(CPersistStorage& storage) {
  CPersistObject::LoadSelf(storage);
  // Fills the members directly in the order of SaveSelf. The window is not touched and keeps the
  // value it had before the load.
  LoadEnum(storage, mCapture);
  storage.Load(mX);
  storage.Load(mY);
  storage.Load(mWidth);
  storage.Load(mHeight);
  storage.Load(mCaptureCursor);
  storage.Load(mCaptureAudio);
}
