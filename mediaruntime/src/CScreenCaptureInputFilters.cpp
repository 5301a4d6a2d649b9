/*
 * Combines a screen source with the sound device inputs of its base class. The base steps for
 * creating, connecting and fetching the audio pin run only when audio is wanted; otherwise they
 * count as done.
 */
#include "mediaruntime/CScreenCaptureInputFilters.h"

CScreenCaptureInputFilters::CScreenCaptureInputFilters(CDirectShowGraph* graph)
    : CAudioDeviceInputFilters(graph), mScreen(graph, "Screen Capture") {
  SetWithLevelIndicator(false);
}

CScreenCaptureInputFilters::~CScreenCaptureInputFilters() { CScreenCaptureInputFilters::Release(); }

bool CScreenCaptureInputFilters::CreateWrappers() {
  // The settings are copied before CreateFilters creates the source; later changes here reach it
  // only when the wrappers are set up again.
  mScreen.SetCapture(mCapture);
  mScreen.SetX(mX);
  mScreen.SetY(mY);
  mScreen.SetWidth(mWidth);
  mScreen.SetHeight(mHeight);
  mScreen.SetWindow(mWindow);
  mScreen.SetCaptureCursor(mCaptureCursor);
  mScreen.SetBlockSize(mBlockSize);
  mScreen.SetFrameRate(mFrameRate);
  return !mWithAudio || CAudioDeviceInputFilters::CreateWrappers();
}

bool CScreenCaptureInputFilters::CreateFilters() {
  // The screen comes first, so a failure there spares opening the sound device.
  if (mScreen.Create() && (!mWithAudio || CAudioDeviceInputFilters::CreateFilters())) return true;
  Release();
  return false;
}

void CScreenCaptureInputFilters::Release() { mScreen.Release(); }

bool CScreenCaptureInputFilters::ConnectFilters() { return !mWithAudio || CAudioDeviceInputFilters::ConnectFilters(); }

CFilterPin* CScreenCaptureInputFilters::GetVideoOutPin() { return mScreen.GetOutputPin(); }

CFilterPin* CScreenCaptureInputFilters::GetAudioOutPin() {
  // A null pin tells the output side that there is no audio to connect.
  return mWithAudio ? CAudioDeviceInputFilters::GetAudioOutPin() : nullptr;
}
