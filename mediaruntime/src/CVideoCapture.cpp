/*
 * Binds a device of the video input category and looks for a second output pin besides the picture
 * pin, one that does not accept the video media type. Create has to succeed in the base class
 * first, since the search walks the pins of the finished filter.
 */
#include "mediaruntime/CVideoCapture.h"

#include "OfferedTypes.h"
#include "dshow/Devices.h"
#include "mediaruntime/PinSearch.h"

CVideoCapture::CVideoCapture(CDirectShowGraph* graph, const char* name)
    : CCaptureFilter(graph, name, CLSID_VideoInputDeviceCategory),
      mStreamOutPin(std::make_unique<CFilterPin>(this, "Output", false)) {
  mOutputPin->SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mStreamOutPin->SearchTag("Stream", true);
}

CVideoCapture::~CVideoCapture() { CVideoCapture::Release(); }

bool CVideoCapture::Create() {
  if (!CCaptureFilter::Create()) return false;
  FindStreamOutput();
  return true;
}

void CVideoCapture::Release() {
  // The helper was built on this object, so it goes while the pins and the filter are still held.
  mDvHelper.reset();
  mStreamOutPin->Release();
  CInputFilter::Release();
}

void CVideoCapture::FindStreamOutput() {
  // Without a match the stream pin wrapper is left as it was, and Create still succeeds.
  if (IPin* pin = FindFirstPin(mFilter, [](IPin* candidate) {
        return HasDirection(candidate, false) && !PinAcceptsMediaType(candidate, MEDIATYPE_Video, GUID_NULL);
      })) {
    mStreamOutPin->Release();
    mStreamOutPin->SetPin(pin);
  }
}

CDvCaptureHelper* CVideoCapture::GetDvHelper() {
  if (!mDvHelper) mDvHelper = std::make_unique<CDvCaptureHelper>(this);
  return mDvHelper.get();
}
