#pragma once
// The audio compressor probe's set: one compressor, found by its names, and the four
// multiplexers whose audio inputs say which containers take its output.
//
// Use: set the names, Create, then for each probe type ConnectInput, GetCompressorOutPin and
// TestMux per container, Disconnect; Release at the end.
#include "mediaruntime/CAudioCompressorFilter.h"
#include "mediaruntime/CAviMux.h"
#include "mediaruntime/MultiplexerWrappers.h"
#include "mediaruntime/TCompressorProbeFilters.h"
#include "mediatypes/MediaTypes.h"

class CAudioTestOutputFilters : public TCompressorProbeFilters<CAudioCompressorFilter> {
 public:
  explicit CAudioTestOutputFilters(CDirectShowGraph* graph);
  ~CAudioTestOutputFilters() override;

  // Creates the multiplexers (a missing one only fails its TestMux), then the compressor, whose
  // result it answers.
  bool CreateFilters() override;
  // The multiplexers, then the compressor.
  void Release() override;
  // The compressor's input.
  void Disconnect() override;

  // The pin into the compressor with the type; false for a null pin or no compressor input.
  bool ConnectInput(CFilterPin* pin, const AM_MEDIA_TYPE* type);
  // Whether the container's multiplexer (AVI, MP3, WAV, Ogg) takes the compressor's output; the
  // test connection is undone. False for another container.
  bool TestMux(ESplitterType container);

 private:
  CMultiplexerFilter* MultiplexerFor(ESplitterType container);

  CWavMux mWavMux;
  CAviMux mAviMux;
  CMp3Mux mMp3Mux;
  COggVorbisMux mOggMux;
};
