/*
 * Converts an audio file by wiring the input file's audio pin into the writer's output set. The
 * input is opened when the input filters are created, and progress is the written position as a
 * share of mInputDuration.
 */
#include "mediaruntime/CAudioConverterAdministrator.h"

#include <memory>

#include "FileConversion.h"
#include "GraphSources.h"
#include "mediaruntime/UFiltersUtils.h"

bool CAudioConverterAdministrator::Create() {
  // The writer would replace the very file it reads.
  return !RefusesInputAsOutput(mInputFile, GetFilePath()) && CAudioWriterAdministrator::Create();
}

bool CAudioConverterAdministrator::CreateInputFilters() {
  SetInputFilters(UFiltersUtils::CreateFileInputFilters(GetGraph(), mInputSplitterType));
  return TestFileInputFilters();
}

bool CAudioConverterAdministrator::TestFileInputFilters() {
  if (OpenFileInput(GetInputFilters(), false, true, mInputAudioType, mInputFile)) return true;
  ReleaseInputFilters();
  return false;
}

bool CAudioConverterAdministrator::ConnectFilters() {
  // With either half missing there is nothing to join here, so the base decides the result.
  if (!GetInputFilters() || !GetOutputFilters()) return CAudioWriterAdministrator::ConnectFilters();
  return ConnectOutputFilters(nullptr, GetInputFilters()->GetAudioOutPin());
}

bool CAudioConverterAdministrator::Play() {
  StartProgress();
  // Runs without a reference clock, so the conversion goes as fast as the filters allow, not at
  // listening speed.
  return PlayFreeRunning();
}

CString CAudioConverterAdministrator::GetText() { return ConvertingText(mInputFile, GetFilePath()); }

double CAudioConverterAdministrator::GetProgress() { return GetWrittenFraction(mInputDuration); }
