#pragma once
// The template each settings panel is made from, by the application that makes it.
#include "win32/Types.h"

// The id the audio export dialog passes for its compact audio pages.
constexpr ULONG kAudioExportPanelId = 42970;

UINT GetAudioCodecPanelTemplate(ULONG applicationId);
UINT GetVideoCodecPanelTemplate(ULONG applicationId);
UINT GetWindowsMediaPanelTemplate(ULONG applicationId);
