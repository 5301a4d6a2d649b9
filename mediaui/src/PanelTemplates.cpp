/*
 * Picks the dialog template id of each shared panel from the id of the application or panel given.
 * The functions are stateless lookups, and an id that no test names gets a fallback layout instead
 * of an error.
 */
#include "mediaui/PanelTemplates.h"

#include <algorithm>
#include <initializer_list>

namespace {

bool IsOneOf(ULONG id, std::initializer_list<ULONG> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The applications with the compact audio pages.
bool HasCompactAudio(ULONG id) {
  return IsOneOf(id, {kAudioExportPanelId, kSoundRecorderApplicationId, kScreenCaptureApplicationId});
}

}  // namespace

UINT GetAudioSourcePanelTemplate(ULONG) { return mediaui::kAudioSourcePanelId; }

// Shares its test with the codec panel's choice so that both change together: the compact
// template's codec area is 285 x 122 units, the other's 110 x 175.
UINT GetAudioOutputPanelTemplate(ULONG id) {
  return HasCompactAudio(id) ? mediaui::kCompactAudioOutputPanelId : mediaui::kAudioOutputPanelId;
}

UINT GetAudioCodecPanelTemplate(ULONG id) {
  return HasCompactAudio(id) ? mediaui::kCompactAudioCodecPanelId : mediaui::kAudioCodecPanelId;
}

UINT GetVideoCodecPanelTemplate(ULONG id) {
  if (id == kLustrexApplicationId) return mediaui::kVideoCodecPanelId;
  if (id == kScreenCaptureApplicationId) return mediaui::kCaptureVideoCodecPanelId;
  return mediaui::kExportVideoCodecPanelId;
}

UINT GetVideoOutputPanelTemplate(ULONG) { return mediaui::kVideoOutputPanelId; }

// Only id 0 gets the 283 x 62 layout with its buttons below the entry; other ids get the single
// 441 x 22 row.
UINT GetDirectoryPathPanelTemplate(ULONG id) {
  return id != 0 ? mediaui::kDirectoryPathPanelId : mediaui::kExportDirectoryPathPanelId;
}

UINT GetFilePathPanelTemplate(ULONG id) {
  return IsOneOf(id, {kSoundRecorderApplicationId, kScreenCaptureApplicationId, kCompactFilePanelApplicationId,
                      kTonecastApplicationId})
             ? mediaui::kCompactFilePathPanelId
             : mediaui::kFilePathPanelId;
}

// The screen capture id is absent here although its audio pages are compact, so it gets the
// general panel.
UINT GetWindowsMediaPanelTemplate(ULONG id) {
  return IsOneOf(id, {kAudioExportPanelId, kSoundRecorderApplicationId}) ? mediaui::kAudioWindowsMediaPanelId
                                                                        : mediaui::kWindowsMediaPanelId;
}
