/*
 * Routes Trace to the first tracer constructed; while none is registered, the text is dropped.
 */
#include "winkit/CTracer.h"

CTracer* CTracer::sTracer = nullptr;

CTracer::CTracer() {
  if (!sTracer) sTracer = this;
}

CTracer::~CTracer() {
  if (sTracer == this) sTracer = nullptr;
}

void CTracer::Trace(const char* text) {
  if (sTracer) sTracer->DebugTrace(text);
}
