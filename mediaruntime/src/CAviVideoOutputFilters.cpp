/*
 * Writes AVI video by adding an AVI multiplexer and file writer to the encoders, with the position
 * read from the multiplexer.
 */
#include "mediaruntime/CAviVideoOutputFilters.h"

bool CAviVideoOutputFilters::CreateWrappers() {
  if (!CVideoEncoderOutputFilters::CreateWrappers()) return false;
  MakeAviWriter();
  return true;
}

bool CAviVideoOutputFilters::GetPosition(double& seconds) { return GetMultiplexerPosition(seconds); }
