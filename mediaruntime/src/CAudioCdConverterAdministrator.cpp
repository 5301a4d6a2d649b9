#include "mediaruntime/CAudioCdConverterAdministrator.h"

#include <memory>

#include "FileConversion.h"
#include "mediaruntime/CAudioCdInputFilters.h"

bool CAudioCdConverterAdministrator::CreateInputFilters() {
  auto filters = std::make_unique<CAudioCdInputFilters>(GetGraph());
  filters->SetAdapterId(mAdapterId);
  filters->SetScsiId(mScsiId);
  filters->SetTrackNumber(mTrackNumber);
  SetInputFilters(std::move(filters));
  return GetInputFilters()->Create();
}

bool CAudioCdConverterAdministrator::Play() {
  StartProgress();
  return PlayFreeRunning();
}

CString CAudioCdConverterAdministrator::GetText() { return ConvertingText(nullptr, GetFilePath()); }

double CAudioCdConverterAdministrator::GetProgress() { return GetWrittenFraction(mInputDuration); }
