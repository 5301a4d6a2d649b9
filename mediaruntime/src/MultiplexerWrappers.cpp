/*
 * Sets both media types of a multiplexer's audio input to GUID_NULL.
 */
#include "mediaruntime/MultiplexerWrappers.h"

CAudioMultiplexerFilter::CAudioMultiplexerFilter(CDirectShowGraph* graph, const char* name)
    : CMultiplexerFilter(graph, name) {
  mAudioInPin->SetMediaType(GUID_NULL, GUID_NULL);
}
