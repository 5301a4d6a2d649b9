/*
 * Adds a multiplexer and a file sink to the audio encoder set, but only once the base class has
 * made its own wrappers.
 */
#include "CWavOutputFilters.h"

#include "mediaruntime/MultiplexerWrappers.h"

bool CWavOutputFilters::CreateWrappers() {
  if (!CAudioEncoderOutputFilters::CreateWrappers()) return false;
  mMultiplexer = std::make_unique<CWavMux>(mGraph, "Wav Mux");
  mFileWriter = std::make_unique<CFileSinkFilter>(mGraph, "File Writer");
  return true;
}

bool CWavOutputFilters::GetPosition(double& seconds) { return mFileWriter && mFileWriter->GetPassTime(seconds); }
