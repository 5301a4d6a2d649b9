/*
 * Holds an audio compressor and a multiplexer for each of four containers, to test which of them
 * work together. ConnectInput comes first, as it gives the compressor an input type; TestMux then
 * links the compressor's output to one multiplexer and undoes the link. Disconnect frees the input
 * for another type.
 */
#include "mediaruntime/CAudioTestOutputFilters.h"

CAudioTestOutputFilters::CAudioTestOutputFilters(CDirectShowGraph* graph)
    : TCompressorProbeFilters(graph, "Audio Compressor"),
      mWavMux(graph, "Wav Mux"),
      mAviMux(graph, "Avi Mux"),
      mMp3Mux(graph, "Mp3 Mux"),
      mOggMux(graph, "Ogg Mux") {}

CAudioTestOutputFilters::~CAudioTestOutputFilters() = default;

bool CAudioTestOutputFilters::CreateFilters() {
  for (CMultiplexerFilter* mux : std::initializer_list<CMultiplexerFilter*>{&mWavMux, &mAviMux, &mMp3Mux, &mOggMux})
    mux->Create();
  return mCompressor.Create();
}

void CAudioTestOutputFilters::Release() {
  for (CMultiplexerFilter* mux : std::initializer_list<CMultiplexerFilter*>{&mWavMux, &mAviMux, &mMp3Mux, &mOggMux})
    mux->Release();
  mCompressor.Release();
}

void CAudioTestOutputFilters::Disconnect() { mCompressor.GetInputPin()->Disconnect(); }

bool CAudioTestOutputFilters::ConnectInput(CFilterPin* pin, const AM_MEDIA_TYPE* type) {
  if (!pin || !mCompressor.GetInputPin()->GetPin()) return false;
  return mCompressor.GetInputPin()->Connect(pin, type);
}

bool CAudioTestOutputFilters::TestMux(ESplitterType container) {
  CMultiplexerFilter* mux = MultiplexerFor(container);
  if (!mux || !mux->GetFilter() || !GetCompressorOutPin()->Connect(mux->GetAudioInPin())) return false;
  // The output pin must be free again, or the next container's test would find it taken.
  GetCompressorOutPin()->Disconnect();
  return true;
}

CMultiplexerFilter* CAudioTestOutputFilters::MultiplexerFor(ESplitterType container) {
  switch (container) {
    case kSplitterAvi:
      return &mAviMux;
    case kSplitterMpeg1:
      return &mMp3Mux;
    case kSplitterWav:
      return &mWavMux;
    case kSplitterOgg:
      return &mOggMux;
    default:
      return nullptr;
  }
}
