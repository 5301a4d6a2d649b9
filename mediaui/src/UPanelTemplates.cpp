#include "mediaui/UPanelTemplates.h"

#include "mediaui/ResourceIds.h"
#include "uikit/UApplicationUtils.h"

UINT GetAudioCodecPanelTemplate(ULONG id) {
  const bool compact = id == kAudioExportPanelId || id == kSoundRecorderApplicationId || id == kScreenCaptureApplicationId;
  return compact ? mediaui::kWideAudioCodecPanelId : mediaui::kAudioCodecPanelId;
}

UINT GetVideoCodecPanelTemplate(ULONG id) {
  if (id == kLustrexApplicationId) return mediaui::kVideoCodecPanelId;
  return id == kScreenCaptureApplicationId ? mediaui::kCaptureVideoCodecPanelId : mediaui::kWideVideoCodecPanelId;
}

UINT GetWindowsMediaPanelTemplate(ULONG id) {
  const bool compact = id == kAudioExportPanelId || id == kSoundRecorderApplicationId;
  return compact ? mediaui::kWideWindowsMediaPanelId : mediaui::kWindowsMediaPanelId;
}
