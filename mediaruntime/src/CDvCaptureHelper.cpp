/*
 * Drives the tape transport of a DV device through the IAMExtDevice and IAMExtTransport interfaces
 * of the capture filter. HasTransport fetches both on first use, and the mode calls go through it
 * before they touch mTransport; IsStopped relies on its caller having done so.
 */
#include "mediaruntime/CDvCaptureHelper.h"

#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/TComRef.h"

CDvCaptureHelper::~CDvCaptureHelper() {
  ReleaseRef(mDevice);
  ReleaseRef(mTransport);
}

bool CDvCaptureHelper::HasTransport() {
  IBaseFilter* filter = mCapture ? mCapture->GetFilter() : nullptr;
  if (!mAsked && filter) {
    // Set only once a filter exists, so calls made too early can try again, while a filter without
    // the interfaces is asked just once.
    mAsked = true;
    filter->QueryInterface(IID_IAMExtDevice, reinterpret_cast<void**>(&mDevice));
    filter->QueryInterface(IID_IAMExtTransport, reinterpret_cast<void**>(&mTransport));
  }
  return mDevice && mTransport;
}

HRESULT CDvCaptureHelper::SetMode(LONG mode) { return HasTransport() ? mTransport->put_Mode(mode) : E_NOINTERFACE; }

bool CDvCaptureHelper::IsStopped() {
  LONG mode = 0;
  return SUCCEEDED(mTransport->get_Mode(&mode)) && mode == ED_MODE_STOP;
}

HRESULT CDvCaptureHelper::Play() { return SetMode(ED_MODE_PLAY); }
void CDvCaptureHelper::Stop() { SetMode(ED_MODE_STOP); }
void CDvCaptureHelper::Pause() { SetMode(ED_MODE_FREEZE); }
void CDvCaptureHelper::StepForward() { SetMode(ED_MODE_STEP_FWD); }
void CDvCaptureHelper::StepBackward() { SetMode(ED_MODE_STEP_REV); }

void CDvCaptureHelper::FastForward() {
  // A stopped tape winds with ED_MODE_FF; in another mode, or if the mode can't be read, it gets
  // fastest forward play instead.
  if (HasTransport()) SetMode(IsStopped() ? ED_MODE_FF : ED_MODE_PLAY_FASTEST_FWD);
}

void CDvCaptureHelper::Rewind() {
  if (HasTransport()) SetMode(IsStopped() ? ED_MODE_REW : ED_MODE_PLAY_FASTEST_REV);
}

LONG CDvCaptureHelper::GetMode() {
  LONG mode = 0;
  if (!HasTransport() || FAILED(mTransport->get_Mode(&mode))) return 0;
  // The results combine as bits: 9 is play (1) plus fast forward (8), 17 is play (1) plus rewind
  // (16). 0 covers no transport, a failed query and other modes.
  switch (mode) {
    case ED_MODE_PLAY: return 1;
    case ED_MODE_STOP: return 2;
    case ED_MODE_FREEZE: return 4;
    case ED_MODE_FF: return 8;
    case ED_MODE_REW: return 16;
    case ED_MODE_PLAY_FASTEST_FWD: return 9;
    case ED_MODE_PLAY_FASTEST_REV: return 17;
    default: return 0;
  }
}
