#include "mediaruntime/FileInputSets.h"

#include "TComRef.h"

namespace {

// A pin that another already takes: the AVI splitter's stream pin is one of its stream pins,
// and connecting it elsewhere would break that stream's branch.
bool IsTaken(IPin* pin) {
  TComRef<IPin> peer;
  return SUCCEEDED(pin->ConnectedTo(peer.Receive())) && peer;
}

}  // namespace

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
  if (!Exists(stream) || IsTaken(stream->GetPin())) return false;
  auto splitter = std::make_unique<CDvLiveSplitter>(mGraph, "DV Splitter");
  if (!splitter->Create() || !stream->Connect(splitter->GetInputPin())) return false;
  mSecondSplitter = std::move(splitter);
  return true;
}
