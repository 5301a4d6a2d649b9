/*
 * Creates one capture device and notes whether it has a stream output and whether it has a DV
 * transport. The names must be set before Create, because CreateWrappers copies them to the
 * capture wrapper.
 */
#include "mediaruntime/CVideoCaptureTestInputFilters.h"

#include "mediaruntime/CDvCaptureHelper.h"
#include "mediaruntime/CFilterPin.h"

CVideoCaptureTestInputFilters::CVideoCaptureTestInputFilters(CDirectShowGraph* graph)
    : CDirectShowInputFilters(graph), mCapture(graph, "Video Capture") {}

CVideoCaptureTestInputFilters::~CVideoCaptureTestInputFilters() { mCapture.Release(); }

bool CVideoCaptureTestInputFilters::CreateWrappers() {
  mCapture.SetDisplayName(mDisplayName);
  mCapture.SetDeviceName(mDeviceName);
  return true;
}

bool CVideoCaptureTestInputFilters::CreateFilters() {
  // Cleared first, so that a device that fails does not show the flags of the one before.
  mHasStream = false;
  mIsDv = false;
  if (!mCapture.Create()) return false;
  mHasStream = mCapture.GetStreamOutputPin() && mCapture.GetStreamOutputPin()->GetPin();
  mIsDv = mCapture.GetDvHelper()->HasTransport();
  return true;
}
