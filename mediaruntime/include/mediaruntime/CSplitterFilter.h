#pragma once
// Base of the splitter wrappers: "Input" (any type) and the outputs "Video Out", "Audio Out" and
// "Stream Out", each found by its major type.
#include <memory>

#include "mediaruntime/CDirectShowFilter.h"
#include "mediaruntime/CFilterPin.h"

class CSplitterFilter : public CDirectShowFilter {
 public:
  CSplitterFilter(CDirectShowGraph* graph, const char* name);
  ~CSplitterFilter() override;

  // The video, audio, input and stream pins, then the filter.
  void Release() override;
  CFilterPin* GetInputPin() const { return mInputPin.get(); }
  CFilterPin* GetVideoOutPin() const { return mVideoOutPin.get(); }
  CFilterPin* GetAudioOutPin() const { return mAudioOutPin.get(); }
  CFilterPin* GetStreamOutPin() const { return mStreamOutPin.get(); }

 protected:
  std::unique_ptr<CFilterPin> mInputPin;
  std::unique_ptr<CFilterPin> mVideoOutPin;
  std::unique_ptr<CFilterPin> mAudioOutPin;
  std::unique_ptr<CFilterPin> mStreamOutPin;
};
