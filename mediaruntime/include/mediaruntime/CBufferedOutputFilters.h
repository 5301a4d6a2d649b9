#pragma once
// The output sets that write a file: four places for the wrappers of the sink chain, each null
// until a subclass makes it in CreateWrappers, created in chain order and released in reverse.
#include <memory>

#include "mediaruntime/CAudioEncoderFilter.h"
#include "mediaruntime/CDirectShowOutputFilters.h"
#include "mediaruntime/CFileSinkFilter.h"
#include "mediaruntime/CMultiplexerFilter.h"
#include "mediaruntime/CVideoEncoderFilter.h"

class CBufferedOutputFilters : public CDirectShowOutputFilters {
 public:
  using CDirectShowOutputFilters::CDirectShowOutputFilters;
  ~CBufferedOutputFilters() override;

  // Creates the wrappers that exist: video compressor, audio compressor, multiplexer, writer;
  // false at the first that fails.
  bool CreateFilters() override;
  // The same wrappers in reverse order; they stay made.
  void Release() override;
  // The writer's input, the multiplexer's audio and video inputs, then the compressors' inputs.
  void Disconnect() override;

  // The compressor's input pin, or null without that compressor.
  virtual CFilterPin* GetVideoCompressorInPin();
  virtual CFilterPin* GetAudioCompressorInPin();

 protected:
  // "Avi Mux" into "File Writer", the AVI sets' multiplexer and writer.
  void MakeAviWriter();
  // The multiplexer into the file sink "File Writer", the other audio containers' writer.
  void MakeSinkWriter(std::unique_ptr<CMultiplexerFilter> multiplexer);
  // The multiplexer's position (seconds of media written); false without one.
  bool GetMultiplexerPosition(double& seconds);

  std::unique_ptr<CVideoEncoderFilter> mVideoCompressor;
  std::unique_ptr<CAudioEncoderFilter> mAudioCompressor;
  std::unique_ptr<CMultiplexerFilter> mMultiplexer;
  std::unique_ptr<CFileSinkFilter> mFileWriter;
};
