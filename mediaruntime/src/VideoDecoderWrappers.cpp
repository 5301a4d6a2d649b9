/*
 * Builds a decoder wrapper whose input and output pins are searched by "Video".
 */
#include "mediaruntime/VideoDecoderWrappers.h"

CInterVideoVideoDecoder::CInterVideoVideoDecoder(CDirectShowGraph* graph, const char* name)
    : TFixedFilter(graph, name) {
  mInputPin->SearchTag("Video", true);
  mOutputPin->SearchTag("Video", true);
}
