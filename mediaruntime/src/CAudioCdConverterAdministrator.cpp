/*
 * Converts one audio CD track, chosen by adapter, SCSI id and track number, and measures progress
 * as the written part of the input's duration.
 */
#include "mediaruntime/CAudioCdConverterAdministrator.h"

#include <memory>

#include "FileConversion.h"
#include "mediaruntime/CAudioCdInputFilters.h"

bool CAudioCdConverterAdministrator::CreateInputFilters() {
  SetInputFilters(CAudioCdInputFilters::OfTrack(GetGraph(), mAdapterId, mScsiId, mTrackNumber));
  // The set is handed over before it is created, so the administrator still holds it after a
  // failure.
  return GetInputFilters()->Create();
}

bool CAudioCdConverterAdministrator::Play() {
  StartProgress();
  return PlayFreeRunning();
}

CString CAudioCdConverterAdministrator::GetText() { return ConvertingText(nullptr, GetFilePath()); }

double CAudioCdConverterAdministrator::GetProgress() { return GetWrittenFraction(mInputDuration); }
