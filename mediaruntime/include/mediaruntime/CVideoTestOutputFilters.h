#pragma once
// The video compressor probe's set: one compressor, found by its names, with the colour
// converter and the RGB converter to reach it, and the AVI multiplexer and writer that say
// whether an AVI file takes its output. The writer's file is a scratch file of the per-user data
// folder, removed again by Release.
//
// Use: set the names, Create, ConnectInput, TestMux, IsDvCompressor, Disconnect, Release.
#include "mediaruntime/CAviMux.h"
#include "mediaruntime/CColorConverterWrapper.h"
#include "mediaruntime/CFileWriter.h"
#include "mediaruntime/CVideoCompressorFilter.h"
#include "mediaruntime/TCompressorProbeFilters.h"
#include "mediatypes/MediaTypes.h"

class CVideoTestOutputFilters : public TCompressorProbeFilters<CVideoCompressorFilter> {
 public:
  explicit CVideoTestOutputFilters(CDirectShowGraph* graph);
  ~CVideoTestOutputFilters() override;

  // The multiplexer and the writer (their failures only fail TestMux), then true when the
  // colour converter, the RGB converter and the compressor are created.
  bool CreateFilters() override;
  // The writer (its scratch file removed), multiplexer, compressor, RGB and colour converters.
  void Release() override;
  // The inputs of the compressor and both converters.
  void Disconnect() override;

  // The pin into the compressor with the type: directly, through the colour converter, or
  // through the RGB converter; false (all disconnected) when none takes it.
  bool ConnectInput(CFilterPin* pin, const AM_MEDIA_TYPE* type);
  // Whether the AVI multiplexer takes the compressor's output; the test connections are undone.
  // False for another container.
  bool TestMux(ESplitterType container);
  // Whether the compressor is a DV encoder.
  bool IsDvCompressor();

  // The writer's scratch file: "test.avi" in the per-user data folder.
  static CString GetScratchFile();

 private:
  // The pin into the converter with the type, the converter into the compressor.
  bool ConnectThrough(CFilterPin* pin, const AM_MEDIA_TYPE* type, CProcessingFilter& converter);

  CColorConverterWrapper mColorConverter;
  CRgbConverter mRgbConverter;
  CAviMux mMultiplexer;
  CFileWriter mFileWriter;
};
