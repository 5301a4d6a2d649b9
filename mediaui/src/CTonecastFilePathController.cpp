/*
 * Chooses the file filters for the audio prompt. Opening offers both MP3 and WAV; saving offers
 * only the format of the media's splitter type, and adds no filter for any other type or when
 * there is no media info.
 */
#include "mediaui/CTonecastFilePathController.h"

#include "mediadata/CMediaInfo.h"
#include "uikit/CFilePrompter.h"

namespace {

constexpr const char* kMp3Pattern = "*.mp3";
constexpr const char* kMp3Description = "MPEG Layer-3 (*.mp3)";
constexpr const char* kWavPattern = "*.wav";
constexpr const char* kWavDescription = "Audio for Windows (*.wav)";

}  // namespace

void CTonecastFilePathController::FillPrompter(CFilePrompter* prompter) {
  if (!prompter) return;
  if (IsOpen()) {
    prompter->AddFilter(kMp3Pattern, kMp3Description);
    prompter->AddFilter(kWavPattern, kWavDescription);
    return;
  }
  const ESplitterType type = GetMediaInfo() ? GetMediaInfo()->GetSplitterType() : kSplitterAuto;
  if (type == kSplitterMpeg1) prompter->AddFilter(kMp3Pattern, kMp3Description);
  if (type == kSplitterWav) prompter->AddFilter(kWavPattern, kWavDescription);
}
