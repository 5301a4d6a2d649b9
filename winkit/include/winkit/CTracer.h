#pragma once
// The debug tracer: traces go nowhere, and no trace library is ever loaded.
#include "winkit/CLibrary.h"

class CTracer : public CLibrary {
 public:
  CTracer();
  ~CTracer() override;

  bool LoadLibraryA() override { return false; }

  // Hands the text to the first tracer that is still alive, if there is one.
  static void Trace(const char* text);
  void DebugTrace(const char* text) {}

  static CTracer* sTracer;
};
