/*
 * Gives the default video renderer CLSID_VideoRenderer as its alternative class id.
 */
#include "mediaruntime/RendererWrappers.h"

CDefaultVideoRenderer::CDefaultVideoRenderer(CDirectShowGraph* graph, const char* name) : TFixedFilter(graph, name) {
  mAlternativeClassId = CLSID_VideoRenderer;
}
