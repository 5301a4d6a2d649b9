/*
 * Gives a processing filter the audio pins of a decoder.
 */
#include "mediaruntime/CAudioDecoderFilter.h"

CAudioDecoderFilter::CAudioDecoderFilter(CDirectShowGraph* graph, const char* name) : CProcessingFilter(graph, name) {
  MakePins("Audio In", "Audio Out", MEDIATYPE_Audio);
}
