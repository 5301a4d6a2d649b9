/*
 * Picks the output filters for a video file, an AVI set with two named compressors or a Windows
 * Media set, and hands them the file path, settings and profile. ConfigOutputFilters is the step
 * where a derived writer passes other settings through HandOutputSettings.
 */
#include "mediaruntime/CVideoWriterAdministrator.h"

#include <memory>

#include "mediaruntime/CAviVideoOutputFilters.h"
#include "mediaruntime/CWmvOutputFilters.h"

bool CVideoWriterAdministrator::CreateOutputFilters() {
  if (!EstablishOutputFolder()) return false;
  if (GetSplitterType() == kSplitterAvi) {
    auto avi = std::make_unique<CAviVideoOutputFilters>(GetGraph());
    avi->SetVideoCompressorName(mVideoCodecDisplayName);
    avi->SetAudioCompressorName(GetAudioCodecDisplayName());
    SetOutputFilters(std::move(avi));
  } else if (IsWindowsMedia()) {
    SetOutputFilters(std::make_unique<CWmvOutputFilters>(GetGraph()));
  }
  // NeedsAudioCompressor reads the sound flag that is set here, so the set is configured before
  // the check for an audio compressor. The settings also have to arrive before Create, which
  // builds its wrappers from them.
  ConfigOutputFilters();
  if (RefusesWithoutAudioCompressor()) return false;
  // A container that is neither AVI nor Windows Media makes no set above, and a null set counts as
  // failure.
  return GetOutputFilters() && GetOutputFilters()->Create();
}

bool CVideoWriterAdministrator::NeedsAudioCompressor() const {
  const CVideoOutputFilters* filters = GetVideoOutputFilters();
  return GetSplitterType() == kSplitterAvi && filters && filters->GetHasAudio();
}

CVideoOutputFilters* CVideoWriterAdministrator::GetVideoOutputFilters() const {
  // Null both without output filters and when they are not a video set, so callers check the
  // result.
  return dynamic_cast<CVideoOutputFilters*>(GetOutputFilters());
}

// A plain video writer announces sound in every case; the converter decides by its input instead.
void CVideoWriterAdministrator::ConfigOutputFilters() { HandOutputSettings(mVideo, true); }

void CVideoWriterAdministrator::HandOutputSettings(const SVideoOutputSettings& video, bool hasAudio) {
  CVideoOutputFilters* filters = GetVideoOutputFilters();
  if (!filters) return;
  filters->SetFilePath(GetFilePath());
  filters->SetAudioSettings(GetAudioSettings());
  filters->SetVideoSettings(video);
  filters->SetHasAudio(hasAudio);
  filters->SetProfile(GetProfile());
}

void CVideoWriterAdministrator::PromptPlayFailure() {
  if (IsWindowsMedia())
    PromptWithDownload(
        "Failed to start the DirectShow task to create Windows Media file. "
        "This is usually caused by non-standard video size or absent or outdated Windows Media Format installation. ",
        true);
  else
    CAudioWriterAdministrator::PromptPlayFailure();
}
