/*
 * Builds the input side of a graph fed by a DV camcorder and forwards tape commands to the device.
 * The base class makes a capture source and a live splitter, and passes transport calls to the
 * source's CDvCaptureHelper once HasTransport holds. The derived class adds a tee and an indicator
 * behind the splitter's audio pin: sound leaves by the tee's capture pin while its preview pin
 * feeds the indicator.
 */
#include "mediaruntime/CDvAudioInputFilters.h"

#include "mediaruntime/CVideoCapture.h"
#include "mediaruntime/SplitterWrappers.h"

bool CDvCamcorderInputFilters::CreateWrappers() {
  // Source and splitter are made together here, so an existing source means there is nothing left
  // to build.
  if (mSource) return true;
  auto camcorder = std::make_unique<CVideoCapture>(mGraph, "DV Camcorder");
  camcorder->SetDisplayName(mDisplayName);
  camcorder->SetDeviceName(mDeviceName);
  camcorder->GetOutputPin()->SearchTag("A/V", true);
  mSource = std::move(camcorder);
  mSplitter = std::make_unique<CDvLiveSplitter>(mGraph, "Splitter");
  return true;
}

void CDvCamcorderInputFilters::FillVideoCandidates(CVideoCandidates& list, const GUID&, const GUID&, const GUID&) {
  list.push_back(kVideoDv);
}

CDvCaptureHelper* CDvCamcorderInputFilters::GetTransport() {
  // The cast holds because CreateWrappers stores a CVideoCapture in mSource; before that the
  // result is null and the tape commands do nothing.
  return mSource ? static_cast<CVideoCapture*>(mSource.get())->GetDvHelper() : nullptr;
}

bool CDvCamcorderInputFilters::HasTransport() { return GetTransport() && GetTransport()->HasTransport(); }

void CDvCamcorderInputFilters::Command(void (CDvCaptureHelper::*command)()) {
  if (HasTransport()) (GetTransport()->*command)();
}

void CDvCamcorderInputFilters::Play() {
  if (HasTransport()) GetTransport()->Play();
}

void CDvCamcorderInputFilters::Pause() { Command(&CDvCaptureHelper::Pause); }
void CDvCamcorderInputFilters::Stop() { Command(&CDvCaptureHelper::Stop); }
void CDvCamcorderInputFilters::Rewind() { Command(&CDvCaptureHelper::Rewind); }
void CDvCamcorderInputFilters::FastForward() { Command(&CDvCaptureHelper::FastForward); }
void CDvCamcorderInputFilters::StepBackward() { Command(&CDvCaptureHelper::StepBackward); }
void CDvCamcorderInputFilters::StepForward() { Command(&CDvCaptureHelper::StepForward); }

CDvAudioInputFilters::CDvAudioInputFilters(CDirectShowGraph* graph)
    : CDvCamcorderInputFilters(graph), mTee(graph, "Tee"), mIndicator(graph, "Audio Indicator") {}

CDvAudioInputFilters::~CDvAudioInputFilters() { CDvAudioInputFilters::Release(); }

bool CDvAudioInputFilters::CreateFilters() {
  if (CDvCamcorderInputFilters::CreateFilters() && mTee.Create() && mIndicator.Create()) return true;
  // A failure part way also gives back the filters already created, so no half-built set remains.
  Release();
  return false;
}

bool CDvAudioInputFilters::ConnectFilters() {
  // The order matters: the base connection comes first, then the splitter's audio pin is checked
  // for null before it is used.
  return CDvCamcorderInputFilters::ConnectFilters() && GetSplitterAudioPin() &&
         GetSplitterAudioPin()->Connect(mTee.GetInputPin()) && mTee.GetPreviewPin()->Connect(mIndicator.GetInputPin());
}

void CDvAudioInputFilters::Release() {
  mTee.Release();
  mIndicator.Release();
  CDvCamcorderInputFilters::Release();
}

void CDvAudioInputFilters::Disconnect() {
  // Works from the indicator back towards the source, the reverse of the order in ConnectFilters.
  mIndicator.GetInputPin()->Disconnect();
  mTee.GetInputPin()->Disconnect();
  CDvCamcorderInputFilters::Disconnect();
}

CFilterPin* CDvAudioInputFilters::GetAudioOutPin() { return mTee.GetCapturePin(); }

CFilterPin* CDvAudioInputFilters::GetVideoOutPin() {
  return mIndicator.GetInputPin()->GetConnectedPin() ? mIndicator.GetOutputPin() : nullptr;
}
