/*
 * Wraps the AVI multiplexer and starts or stops recording through the stream controls of its two
 * input pins. The controls are fetched when first needed and kept until Release.
 */
#include "mediaruntime/CAviMux.h"

#include "mediaruntime/TComRef.h"

// Shared by all instances and read in Create, so it must be set before then; a later change
// doesn't reach an existing filter.
bool CAviMux::sCapturing = false;

namespace {

constexpr DWORD kRecordingCookie = 1;

void TakeControl(CFilterPin& pin, IAMStreamControl*& control) {
  // A control already held is kept, so no second reference is taken. One that couldn't be had
  // stays null and is tried again next time.
  if (control) return;
  if (IPin* found = pin.GetPin())
    found->QueryInterface(IID_IAMStreamControl, reinterpret_cast<void**>(&control));
}

}  // namespace

CAviMux::CAviMux(CDirectShowGraph* graph, const char* name) : TFixedFilter(graph, name) {
  for (CFilterPin* pin : {mVideoInPin.get(), mAudioInPin.get()}) {
    pin->SetMediaType(GUID_NULL, GUID_NULL);
    pin->MakeDynamic(true);
  }
}

CAviMux::~CAviMux() { CAviMux::Release(); }

bool CAviMux::Create() {
  if (!CDirectShowFilter::Create()) return false;
  TComRef<IConfigInterleaving> interleaving = QueryRef<IConfigInterleaving>(mFilter, IID_IConfigInterleaving);
  if (!interleaving) return false;
  interleaving->put_Mode(sCapturing ? INTERLEAVE_CAPTURE : INTERLEAVE_FULL);
  return true;
}

void CAviMux::Release() {
  ReleaseRef(mVideoControl);
  ReleaseRef(mAudioControl);
  CMultiplexerFilter::Release();
}

void CAviMux::GetControls() {
  TakeControl(*mVideoInPin, mVideoControl);
  TakeControl(*mAudioInPin, mAudioControl);
}

void CAviMux::StartRecording() {
  GetControls();
  const REFERENCE_TIME start = 0;
  for (IAMStreamControl* control : {mVideoControl, mAudioControl})
    if (control) control->StartAt(&start, kRecordingCookie);
}

void CAviMux::StopRecording() {
  GetControls();
  for (IAMStreamControl* control : {mVideoControl, mAudioControl})
    if (control) control->StopAt(nullptr, FALSE, kRecordingCookie);
}
