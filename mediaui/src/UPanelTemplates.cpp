/*
 * Picks the template id for each media settings panel from the id passed in, which may name an
 * application or a panel. The lookups keep no state and end in a fallback, so an unlisted id still
 * gets a template. Their id lists differ, so a new application must be checked against each.
 */
#include "mediaui/UPanelTemplates.h"

#include <algorithm>
#include <initializer_list>

#include "mediaui/ResourceIds.h"
#include "uikit/UApplicationUtils.h"

namespace {

bool IsOneOf(ULONG id, std::initializer_list<ULONG> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The applications whose audio pages are one compact row.
bool HasCompactAudio(ULONG id) {
  return IsOneOf(id, {kAudioExportPanelId, kSoundRecorderApplicationId, kScreenCaptureApplicationId});
}

}  // namespace

UINT GetAudioSourcePanelTemplate(ULONG) { return mediaui::kAudioSourcePanelId; }

UINT GetAudioOutputPanelTemplate(ULONG id) {
  return HasCompactAudio(id) ? mediaui::kCompactAudioOutputPanelId : mediaui::kAudioOutputPanelId;
}

UINT GetAudioCodecPanelTemplate(ULONG id) {
  return HasCompactAudio(id) ? mediaui::kWideAudioCodecPanelId : mediaui::kAudioCodecPanelId;
}

UINT GetVideoCodecPanelTemplate(ULONG id) {
  if (id == kLustrexApplicationId) return mediaui::kVideoCodecPanelId;
  return id == kScreenCaptureApplicationId ? mediaui::kCaptureVideoCodecPanelId : mediaui::kWideVideoCodecPanelId;
}

UINT GetVideoOutputPanelTemplate(ULONG) { return mediaui::kVideoOutputPanelId; }

// Zero alone selects the export template; any other id, known or not, gets kDirectoryPathPanelId.
UINT GetDirectoryPathPanelTemplate(ULONG id) {
  return id != 0 ? mediaui::kDirectoryPathPanelId : mediaui::kExportDirectoryPathPanelId;
}

// kAudioExportPanelId is not listed, so it gets kFilePathPanelId although its audio output panel
// is compact.
UINT GetFilePathPanelTemplate(ULONG id) {
  return IsOneOf(id, {kSoundRecorderApplicationId, kScreenCaptureApplicationId, kCompactFilePanelApplicationId,
                      kTonecastApplicationId})
             ? mediaui::kCompactFilePathPanelId
             : mediaui::kFilePathPanelId;
}

// kScreenCaptureApplicationId falls to kWindowsMediaPanelId here, so HasCompactAudio cannot stand
// in for this list.
UINT GetWindowsMediaPanelTemplate(ULONG id) {
  return IsOneOf(id, {kAudioExportPanelId, kSoundRecorderApplicationId}) ? mediaui::kWideWindowsMediaPanelId
                                                                        : mediaui::kWindowsMediaPanelId;
}
