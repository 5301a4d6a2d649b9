/*
 * Completes the base's audio encoder chain with a writer for one container per class: AVI, MP3 or
 * Ogg. Each CreateWrappers adds its writer only after the base has made its own wrappers, and each
 * GetPosition asks the object that can tell the position for that container.
 */
#include "mediaruntime/AudioWriterOutputFilters.h"

#include "mediaruntime/MultiplexerWrappers.h"

bool CAviAudioOutputFilters::CreateWrappers() {
  if (!CAudioEncoderOutputFilters::CreateWrappers()) return false;
  MakeAviWriter();
  return true;
}

bool CAviAudioOutputFilters::GetPosition(double& seconds) { return GetMultiplexerPosition(seconds); }

bool CMp3OutputFilters::CreateWrappers() {
  if (!CAudioEncoderOutputFilters::CreateWrappers()) return false;
  MakeSinkWriter(std::make_unique<CMp3Mux>(mGraph, "Mp3 Mux"));
  return true;
}

// The null test comes first, so a question asked before there is a file writer answers false and
// leaves the seconds untouched.
bool CMp3OutputFilters::GetPosition(double& seconds) { return mFileWriter && mFileWriter->GetPassTime(seconds); }

bool COggOutputFilters::CreateWrappers() {
  if (!CAudioEncoderOutputFilters::CreateWrappers()) return false;
  MakeSinkWriter(std::make_unique<COggVorbisMux>(mGraph, "Ogg Mux"));
  return true;
}

bool COggOutputFilters::GetPosition(double& seconds) { return mFileWriter && mFileWriter->GetPosition(seconds); }
