/*
 * Gives a processing filter the audio pins of an encoder.
 */
#include "mediaruntime/CAudioEncoderFilter.h"

CAudioEncoderFilter::CAudioEncoderFilter(CDirectShowGraph* graph, const char* name) : CProcessingFilter(graph, name) {
  MakePins("Audio In", "Audio Out", MEDIATYPE_Audio);
}
