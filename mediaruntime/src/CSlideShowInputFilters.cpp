/*
 * Uses a slide show as video input, with an optional frame rate regulator behind it and an
 * optional audio file beside it. TakeSlideShow comes before creation; the pins given out depend on
 * which of the optional parts exist.
 */
#include "mediaruntime/CSlideShowInputFilters.h"

#include "mediaruntime/UFiltersUtils.h"

CSlideShowInputFilters::CSlideShowInputFilters(CDirectShowGraph* graph)
    : CDirectShowInputFilters(graph), mSource(graph, "Slide Shows") {}

CSlideShowInputFilters::~CSlideShowInputFilters() { CSlideShowInputFilters::Release(); }

void CSlideShowInputFilters::TakeSlideShow(CSlideShowHandler& slides, const CAudioFileHandler& audio) {
  // The slides go to the source filter, and the handler passed in is reset by the call.
  slides.CopySlideShowInfoTo(&mSource);
  audio.CopyAudioInfoTo(this);
}

bool CSlideShowInputFilters::CreateWrappers() {
  if (mRegulate && !mRegulator) {
    mRegulator = std::make_unique<CPulseRegulatorWrapper>(mGraph, "Pulse Regulator");
    mRegulator->SetFrameRate(mFrameRate);
  }
  return true;
}

bool CSlideShowInputFilters::CreateFilters() {
  // The regulator counts only when it was asked for; a failure of either part undoes the whole
  // creation.
  if (!mSource.Create() || (mRegulator && !mRegulator->Create())) {
    Release();
    return false;
  }
  // Without an audio file the slides alone are enough.
  if (mAudioFile.IsEmpty()) return true;
  // Frees an earlier audio input before the same graph gets a new one.
  if (mAudio) mAudio->Release();
  mAudio = UFiltersUtils::TestFileInputFilters(mGraph, mAudioFile, mAudioFileSplitterType, kVideoNone,
                                               mAudioFileAudioType);
  if (mAudio) return true;
  Release();
  return false;
}

void CSlideShowInputFilters::Release() {
  if (mAudio) mAudio->Release();
  mAudio.reset();
  // The regulator wrapper is kept, unlike the audio input, and can be created again.
  if (mRegulator) mRegulator->Release();
  mSource.Release();
}

bool CSlideShowInputFilters::ConnectFilters() {
  return !mRegulator || mSource.GetOutputPin()->Connect(mRegulator->GetInputPin());
}

void CSlideShowInputFilters::Disconnect() {
  if (mRegulator) mRegulator->GetInputPin()->Disconnect();
  if (mAudio) mAudio->Disconnect();
}

CFilterPin* CSlideShowInputFilters::GetVideoOutPin() {
  // Must agree with ConnectFilters: with a regulator, the source's own output is already taken.
  return mRegulator ? mRegulator->GetOutputPin() : mSource.GetOutputPin();
}

CFilterPin* CSlideShowInputFilters::GetAudioOutPin() { return mAudio ? mAudio->GetAudioOutPin() : nullptr; }
