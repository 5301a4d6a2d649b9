/*
 * Sets up screen capture with optional sound. The capture settings are kept here and copied into a
 * new input set whenever one is created.
 */
#include "mediaruntime/CScreenCaptureAdministrator.h"

#include <memory>

#include "mediaruntime/CScreenCaptureInputFilters.h"

void CScreenCaptureAdministrator::SetVolume(bool set, unsigned char volume) {
  mSetVolume = set;
  mVolume = volume;
  // Passes the volume on to an existing input set at once; otherwise it waits for
  // CreateInputFilters. The cast yields null when there is no set or it is of another kind.
  if (auto* screen = dynamic_cast<CScreenCaptureInputFilters*>(GetInputFilters())) screen->SetVolume(set, volume);
}

bool CScreenCaptureAdministrator::CreateInputFilters() {
  auto screen = std::make_unique<CScreenCaptureInputFilters>(GetGraph());
  screen->SetDeviceName(mAudioSource);
  screen->SetAudioConnector(mAudioConnector);
  screen->SetVolume(mSetVolume, mVolume);
  screen->SetCapture(mCapture);
  screen->SetX(mX);
  screen->SetY(mY);
  screen->SetWidth(mWidth);
  screen->SetHeight(mHeight);
  screen->SetWindow(mWindow);
  screen->SetCaptureCursor(mCaptureCursor);
  screen->SetWithAudio(mCaptureAudio);
  screen->SetFrameRate(GetFrameRate());
  SetInputFilters(std::move(screen));
  return GetInputFilters()->Create();
}

// The output expects audio exactly when the capture records it.
void CScreenCaptureAdministrator::ConfigOutputFilters() { HandOutputSettings(GetVideoSettings(), mCaptureAudio); }
