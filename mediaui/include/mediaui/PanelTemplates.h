#pragma once
// The dialog template of each settings panel whose layout differs between the engine's
// applications, chosen by the application id the panel is made with (0: the export dialogs).
#include "mediaui/ResourceIds.h"
#include "uikit/UApplicationUtils.h"

// The id the audio export dialog gives its compact audio pages.
constexpr ULONG kAudioExportPanelId = 42970;

UINT GetAudioSourcePanelTemplate(ULONG applicationId);
UINT GetAudioOutputPanelTemplate(ULONG applicationId);
UINT GetAudioCodecPanelTemplate(ULONG applicationId);
UINT GetVideoCodecPanelTemplate(ULONG applicationId);
UINT GetVideoOutputPanelTemplate(ULONG applicationId);
UINT GetDirectoryPathPanelTemplate(ULONG applicationId);
UINT GetFilePathPanelTemplate(ULONG applicationId);
UINT GetWindowsMediaPanelTemplate(ULONG applicationId);
