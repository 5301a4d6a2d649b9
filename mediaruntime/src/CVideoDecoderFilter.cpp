/*
 * Gives a processing filter its input and output pins for video.
 */
#include "mediaruntime/CVideoDecoderFilter.h"

CVideoDecoderFilter::CVideoDecoderFilter(CDirectShowGraph* graph, const char* name) : CProcessingFilter(graph, name) {
  MakePins("Video In", "Video Out", MEDIATYPE_Video);
}
