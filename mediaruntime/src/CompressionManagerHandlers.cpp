/*
 * Gives a processing filter the pins "In" and "Out", passing GUID_NULL as type.
 */
#include "mediaruntime/CompressionManagerHandlers.h"

CHandlerFilter::CHandlerFilter(CDirectShowGraph* graph, const char* name) : CProcessingFilter(graph, name) {
  MakePins("In", "Out", GUID_NULL);
}
