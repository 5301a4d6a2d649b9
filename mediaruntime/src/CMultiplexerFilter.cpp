/*
 * Joins one video and one audio input into one output. The pins live as long as the object, while
 * Release lets go of what they hold before the filter goes.
 */
#include "mediaruntime/CMultiplexerFilter.h"

CMultiplexerFilter::CMultiplexerFilter(CDirectShowGraph* graph, const char* name)
    : CDirectShowFilter(graph, name),
      mVideoInPin(std::make_unique<CFilterPin>(this, "Video In", true)),
      mAudioInPin(std::make_unique<CFilterPin>(this, "Audio In", true)),
      mOutputPin(std::make_unique<CFilterPin>(this, "Output", false)) {
  // Only the major type is fixed; GUID_NULL names no particular subtype.
  mVideoInPin->SetMediaType(MEDIATYPE_Video, GUID_NULL);
  mAudioInPin->SetMediaType(MEDIATYPE_Audio, GUID_NULL);
}

CMultiplexerFilter::~CMultiplexerFilter() { CMultiplexerFilter::Release(); }

void CMultiplexerFilter::Release() {
  mOutputPin->Release();
  mVideoInPin->Release();
  mAudioInPin->Release();
  CDirectShowFilter::Release();
}
