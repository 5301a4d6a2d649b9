/*
 * Creates a screen source and copies the capture fields to its settings interface, so fields must
 * be set before Create, and a failed creation copies nothing.
 */
#include "mediaruntime/CCaptureScreenFilter.h"

CCaptureScreenFilter::CCaptureScreenFilter(CDirectShowGraph* graph, const char* name) : TSettingsSource(graph, name) {
  Describe(CLSID_ScreenCaptureSource, EPromptKind::kReinstall);
}

bool CCaptureScreenFilter::Create() {
  if (!CreateWithSettings()) return false;
  mSettings->SetCapture(mCapture);
  mSettings->SetX(mX);
  mSettings->SetY(mY);
  mSettings->SetWidth(mWidth);
  mSettings->SetHeight(mHeight);
  mSettings->SetWindow(mWindow);
  mSettings->SetWantCursor(mCaptureCursor);
  mSettings->SetBlockSize(mBlockSize);
  mSettings->SetFrameRate(mFrameRate);
  return true;
}
