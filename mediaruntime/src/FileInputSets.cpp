/*
 * Finds the video and audio pins of an AVI file, including one that carries both in a single DV
 * stream. The base class's pins come first; when one is missing, a second splitter is created on
 * demand and fed from the first one's stream pin.
 */
#include "mediaruntime/FileInputSets.h"

CFilterPin* CAviFileInputFilters::GetSplitterVideoPin() {
  if (CFilterPin* pin = CDecodingInputFilters::GetSplitterVideoPin()) return pin;
  return MakeDvSplitter() && Exists(mSecondSplitter->GetVideoOutPin()) ? mSecondSplitter->GetVideoOutPin() : nullptr;
}

CFilterPin* CAviFileInputFilters::GetSplitterAudioPin() {
  if (CFilterPin* pin = CDecodingInputFilters::GetSplitterAudioPin()) return pin;
  return MakeDvSplitter() && Exists(mSecondSplitter->GetAudioOutPin()) ? mSecondSplitter->GetAudioOutPin() : nullptr;
}

void CAviFileInputFilters::FillVideoCandidates(CVideoCandidates& list, const GUID&, const GUID& subType, const GUID&) {
  UInputCandidates::FillAviVideo(subType, list);
}

bool CAviFileInputFilters::MakeDvSplitter() {
  if (mSecondSplitter) return true;
  CFilterPin* stream = mSplitter ? mSplitter->GetStreamOutPin() : nullptr;
  if (!Exists(stream)) return false;
  auto splitter = std::make_unique<CDvLiveSplitter>(mGraph, "DV Splitter");
  if (!splitter->Create() || !stream->Connect(splitter->GetInputPin())) return false;
  // Kept only once connected, so a failed attempt is destroyed and tried afresh at the next call.
  mSecondSplitter = std::move(splitter);
  return true;
}
