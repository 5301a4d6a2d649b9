/*
 * Builds the input side for Windows Media files: a reader's pins are joined to a video and an
 * audio branch, and the output pins, frame size and audio format are then read from what got
 * connected. CAsfFileInputFilters joins the reader's pins directly; CWmvFileInputFilters puts an
 * ICM and an ACM handler in between and supplies its stream pins from them. Filters must be
 * created before ConnectFilters runs.
 */
#include "mediaruntime/CAsfFileInputFilters.h"

#include <new>

#include "mediaruntime/PinMediaTypes.h"

CFileSourceFilter* CAsfFileInputFilters::MakeSource() { return new (std::nothrow) CAsfReader(mGraph, "File"); }

bool CAsfFileInputFilters::ConnectFilters() {
  if (!GetReader()) return false;
  // Both branches are tried before the answer is formed; joining the two calls with || would skip
  // the audio once the video had connected. One working stream is enough.
  const bool video = ConnectVideoBranch(ReaderVideoPin());
  const bool audio = ConnectAudioBranch(ReaderAudioPin());
  return video || audio;
}

CFilterPin* CAsfFileInputFilters::GetVideoOutPin() {
  // The base's pin is preferred; without one the stream's own pin is handed out, if it exists.
  if (CFilterPin* pin = CFileInputFilters::GetVideoOutPin()) return pin;
  CFilterPin* pin = StreamVideoPin();
  return Exists(pin) ? pin : nullptr;
}

CFilterPin* CAsfFileInputFilters::GetAudioOutPin() {
  if (CFilterPin* pin = CFileInputFilters::GetAudioOutPin()) return pin;
  CFilterPin* pin = StreamAudioPin();
  return Exists(pin) ? pin : nullptr;
}

// The GUIDs go unused because the candidates depend on the container alone.
void CAsfFileInputFilters::FillVideoCandidates(CVideoCandidates& list, const GUID&, const GUID&, const GUID&) {
  UInputCandidates::FillVideo(kSplitterWindowsMedia, list);
}

void CAsfFileInputFilters::FillAudioCandidates(CAudioCandidates& list, const GUID&, const GUID&, const GUID&) {
  UInputCandidates::FillAudio(kSplitterWindowsMedia, list);
}

bool CAsfFileInputFilters::ReadVideoInfo() {
  if (CFileInputFilters::ReadVideoInfo()) return true;
  // From here the answer depends on the reader alone, so true does not prove that the pin supplied
  // a size or a rate.
  GetPinVideoInfo(StreamVideoPin(), mWidth, mHeight, mFrameRate, mAspectRatio);
  return GetReader() != nullptr;
}

bool CAsfFileInputFilters::ReadAudioFormat() {
  return CFileInputFilters::ReadAudioFormat() || ReadAudioFormatFrom(StreamAudioPin());
}

CWmvFileInputFilters::CWmvFileInputFilters(CDirectShowGraph* graph)
    : CAsfFileInputFilters(graph),
      mIcmHandler(std::make_unique<CIcmHandler>(graph, "ICM Handler")),
      mAcmHandler(std::make_unique<CAcmHandler>(graph, "ACM Handler")) {}

CWmvFileInputFilters::~CWmvFileInputFilters() = default;

CFileSourceFilter* CWmvFileInputFilters::MakeSource() {
  return new (std::nothrow) CWmvFileSourceFilter(mGraph, "File");
}

bool CWmvFileInputFilters::CreateFilters() {
  // Both handlers are required, even when only one stream is wanted.
  return CAsfFileInputFilters::CreateFilters() && mIcmHandler->Create() && mAcmHandler->Create();
}

// Tries the pins in the order given and answers the one that connected, so the caller knows which
// is taken; null when the handler accepts none.
CFilterPin* CWmvFileInputFilters::ConnectHandler(CHandlerFilter& handler, std::initializer_list<CFilterPin*> pins) {
  for (CFilterPin* pin : pins)
    if (Exists(pin) && pin->Connect(handler.GetInputPin())) return pin;
  return nullptr;
}

bool CWmvFileInputFilters::ConnectFilters() {
  if (!GetReader()) return false;
  CFilterPin* first = ReaderVideoPin();
  CFilterPin* second = ReaderAudioPin();
  // Either reader pin may carry the video, so the handler is offered both and its acceptance
  // decides. If it takes the second, the audio handler below is offered only the first.
  CFilterPin* videoPin = mWantVideo ? ConnectHandler(*mIcmHandler, {first, second}) : nullptr;
  // A failed branch leaves videoPin set, so the audio handler is still not offered a pin that is
  // already connected.
  const bool video = videoPin && ConnectVideoBranch(mIcmHandler->GetOutputPin());
  bool audio = false;
  if (mWantAudio) {
    // The pin that the video took is not offered to the audio handler.
    const bool audioPin = videoPin ? ConnectHandler(*mAcmHandler, {videoPin == first ? second : first})
                                   : ConnectHandler(*mAcmHandler, {first, second});
    audio = audioPin && ConnectAudioBranch(mAcmHandler->GetOutputPin());
  }
  return video || audio;
}

CFilterPin* CWmvFileInputFilters::StreamVideoPin() {
  // The input's connection decides, so that the output of an idle handler does not pass for a
  // stream.
  return mIcmHandler->GetInputPin()->GetConnectedPin() ? mIcmHandler->GetOutputPin() : nullptr;
}

CFilterPin* CWmvFileInputFilters::StreamAudioPin() {
  return mAcmHandler->GetInputPin()->GetConnectedPin() ? mAcmHandler->GetOutputPin() : nullptr;
}

void CWmvFileInputFilters::Release() {
  // The handlers belong to this class, so the base's Release does not reach them.
  mIcmHandler->Release();
  mAcmHandler->Release();
  CAsfFileInputFilters::Release();
}

void CWmvFileInputFilters::Disconnect() {
  CAsfFileInputFilters::Disconnect();
  mIcmHandler->GetInputPin()->Disconnect();
  mAcmHandler->GetInputPin()->Disconnect();
}
