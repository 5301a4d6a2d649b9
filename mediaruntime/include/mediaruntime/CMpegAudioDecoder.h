#pragma once
// The platform's MPEG audio decoder, told which channel of a dual-mono stream to decode.
#include "dshow/ClassIds.h"
#include "dshow/Codecs.h"
#include "mediaruntime/CAudioDecoderFilter.h"
#include "mediaruntime/TFixedFilter.h"

class CMpegAudioDecoder : public TFixedFilter<CAudioDecoderFilter, CLSID_MpegAudioDecoder, EPromptKind::kDirectX> {
 public:
  using TFixedFilter::TFixedFilter;
  ~CMpegAudioDecoder() override;

  // Creates the filter and sets its dual mode when it answers IMpegAudioDecoder; true whenever
  // the filter was created.
  bool Create() override;
  // The decoder interface, then the pins and the filter.
  void Release() override;
  // Sets the dual mode again (the owner calls it once the input is connected); nothing before
  // Create or without the interface.
  void Configure() override;

  // The channel of a dual-mono stream: 1 the left, 2 the right, any other value both merged.
  // Written by the settings dialog.
  static int sChannel;

 private:
  IMpegAudioDecoder* mDecoder = nullptr;  // one reference
};
