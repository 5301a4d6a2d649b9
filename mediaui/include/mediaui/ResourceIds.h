#pragma once
// The resources of the conversion user interface.
namespace mediaui {

// Row images of the file lists: 0 sound, 1 a video file (16 x 15 each).
constexpr int kFileListImagesId = 11002;
// Row images of the CD track list: 0 an audio track, 1 a data track.
constexpr int kTrackListImagesId = 11035;

// Templates of the codec panels: the main program's tall sections, the wide rows of the other
// applications and the export dialogs, and the screen recorder's short row.
constexpr int kVideoCodecPanelId = 11012;
constexpr int kWideVideoCodecPanelId = 11023;
constexpr int kCaptureVideoCodecPanelId = 11040;
constexpr int kAudioCodecPanelId = 11013;
constexpr int kWideAudioCodecPanelId = 11024;
constexpr int kWindowsMediaPanelId = 11017;
constexpr int kWideWindowsMediaPanelId = 11026;

}  // namespace mediaui
