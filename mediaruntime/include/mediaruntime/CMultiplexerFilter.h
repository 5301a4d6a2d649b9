#pragma once
// Base of the multiplexer wrappers: "Video In" and "Audio In" found by their major types, and
// "Output", the first free output pin whatever its name.
#include <memory>

#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/CFilterPin.h"

class CMultiplexerFilter : public CDirectShowFilter {
 public:
  CMultiplexerFilter(CDirectShowGraph* graph, const char* name);
  ~CMultiplexerFilter() override;

  // The output, video and audio pins, then the filter.
  void Release() override;
  CFilterPin* GetVideoInPin() const { return mVideoInPin.get(); }
  CFilterPin* GetAudioInPin() const { return mAudioInPin.get(); }
  CFilterPin* GetOutputPin() const { return mOutputPin.get(); }

 protected:
  std::unique_ptr<CFilterPin> mVideoInPin;
  std::unique_ptr<CFilterPin> mAudioInPin;
  std::unique_ptr<CFilterPin> mOutputPin;
};
