/*
 * Splits one input into video, audio and stream outputs. Each output is bound to its major type,
 * with GUID_NULL leaving the subtype unnamed. The pins exist from construction on, and Release
 * empties them before the filter goes.
 */
#include "mediaruntime/CSplitterFilter.h"

CSplitterFilter::CSplitterFilter(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name),
      mInputPin(std::make_unique<CFilterPin>(this, "Input", true)),
      mVideoOutPin(std::make_unique<CFilterPin>(this, "Video Out", false)),
      mAudioOutPin(std::make_unique<CFilterPin>(this, "Audio Out", false)),
      mStreamOutPin(std::make_unique<CFilterPin>(this, "Stream Out", false)) {
  mVideoOutPin->SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mAudioOutPin->SetMediaType(MEDIATYPE_Audio, GUID_NULL);
  mStreamOutPin->SetMediaType(MEDIATYPE_Stream, GUID_NULL);
}

CSplitterFilter::~CSplitterFilter() { CSplitterFilter::Release(); }

void CSplitterFilter::Release() {
  mVideoOutPin->Release();
  mAudioOutPin->Release();
  mInputPin->Release();
  mStreamOutPin->Release();
  CDirectShowFilter::Release();
}
