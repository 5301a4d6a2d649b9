/*
 * Ties a private graph to one capture filter: Select builds both, and Deselect, also run by the
 * destructor, takes them down. The base factory step makes no filter, so Select fails unless a
 * subclass supplies one. The audio device does so and forwards connector queries to its filter,
 * answering zero or null while there is none.
 */
#include "mediaruntime/CCaptureDevice.h"

#include "mediaruntime/CAudioCapture.h"
#include "mediaruntime/CDirectShowGraph.h"

CCaptureDevice::CCaptureDevice() = default;

CCaptureDevice::~CCaptureDevice() { Deselect(); }

bool CCaptureDevice::Select() {
  // A graph left by an earlier call, even one that failed halfway, blocks Select until Deselect
  // clears it.
  if (mGraph) return false;
  mGraph = std::make_unique<CDirectShowGraph>();
  if (!mGraph->Create()) return false;
  mCaptureFilter = CreateCaptureFilter();
  if (!mCaptureFilter) return false;
  mCaptureFilter->SetDeviceName(mDisplayName);
  return mCaptureFilter->Create();
}

void CCaptureDevice::Deselect() {
  // The filter was built on a pointer to the graph, so it goes first.
  if (mCaptureFilter) mCaptureFilter->Release();
  mCaptureFilter.reset();
  if (mGraph) mGraph->Release();
  mGraph.reset();
}

std::unique_ptr<CCaptureFilter> CCaptureDevice::CreateCaptureFilter() { return nullptr; }

std::unique_ptr<CCaptureFilter> CAudioCaptureDevice::CreateCaptureFilter() {
  return std::make_unique<CAudioCapture>(GetPrivateGraph(), "Audio Capture");
}

CAudioCapture* CAudioCaptureDevice::GetAudioCapture() const {
  // Only CreateCaptureFilter above makes this device's capture filter.
  return static_cast<CAudioCapture*>(GetCaptureFilter());
}

LONG CAudioCaptureDevice::GetAudioConnectorCount() const {
  return GetAudioCapture() ? GetAudioCapture()->GetAudioConnectorCount() : 0;
}

CCaptureConnector* CAudioCaptureDevice::GetAudioConnector(LONG index) const {
  return GetAudioCapture() ? GetAudioCapture()->GetAudioConnector(index) : nullptr;
}

CCaptureConnector* CAudioCaptureDevice::FindAudioConnector(const char* name) const {
  return GetAudioCapture() ? GetAudioCapture()->FindAudioConnector(name) : nullptr;
}
