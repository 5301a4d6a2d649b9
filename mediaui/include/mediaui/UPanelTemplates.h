#pragma once
// The template each settings panel is made from, by the application that makes it (0: the export
// dialogs).
#include "win32/Types.h"

// The id the audio export dialog passes for its compact audio pages.
constexpr ULONG kAudioExportPanelId = 42970;

UINT GetAudioSourcePanelTemplate(ULONG applicationId);
UINT GetAudioOutputPanelTemplate(ULONG applicationId);
UINT GetAudioCodecPanelTemplate(ULONG applicationId);
UINT GetVideoCodecPanelTemplate(ULONG applicationId);
UINT GetVideoOutputPanelTemplate(ULONG applicationId);
UINT GetDirectoryPathPanelTemplate(ULONG applicationId);
UINT GetFilePathPanelTemplate(ULONG applicationId);
UINT GetWindowsMediaPanelTemplate(ULONG applicationId);
