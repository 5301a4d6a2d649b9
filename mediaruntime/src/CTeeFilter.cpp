/*
 * Common part of the tee filters: one input copied to a preview and a capture output. Derived
 * classes supply the class id and the tags by which the output pins are found.
 */
#include "mediaruntime/CTeeFilter.h"

#include "mediaruntime/TComRef.h"

CTeeFilter::CTeeFilter(CDirectShowGraph* graph, const char* name, REFCLSID classId, const char* previewTag,
                       const char* captureTag)
    : CDirectShowFilter(graph, name),
      mInputPin(std::make_unique<CFilterPin>(this, "Input", true)),
      mPreviewPin(std::make_unique<CFilterPin>(this, "Preview", false)),
      mCapturePin(std::make_unique<CFilterPin>(this, "Capture", false)) {
  mClassId = classId;
  mPromptDirectX = true;
  mPreviewPin->SearchTag(previewTag, true);
  mCapturePin->SearchTag(captureTag, true);
}

CTeeFilter::~CTeeFilter() { CTeeFilter::Release(); }

// With needed set, a capture pin without stream control makes creation fail and releases
// everything; otherwise the tee is usable without it.
bool CTeeFilter::CreateTee(bool needed) {
  if (!CDirectShowFilter::Create()) {
    Release();
    return false;
  }
  if (IPin* capture = mCapturePin->GetPin(); capture && !mStreamControl)
    capture->QueryInterface(IID_IAMStreamControl, reinterpret_cast<void**>(&mStreamControl));
  if (mStreamControl || !needed) return true;
  Release();
  return false;
}

void CTeeFilter::Release() {
  // The interface came from the capture pin, so it is given up before that pin.
  ReleaseRef(mStreamControl);
  mCapturePin->Release();
  mPreviewPin->Release();
  mInputPin->Release();
  CDirectShowFilter::Release();
}
