#pragma once
// The resources of the conversion user interface.
namespace mediaui {

// Row images of the file lists: 0 sound, 1 a video file (16 x 15 each).
constexpr int kFileListImagesId = 11002;
// Row images of the CD track list: 0 an audio track, 1 a data track.
constexpr int kTrackListImagesId = 11035;

// The slide-show settings panel (picture, aspect ratio, slide duration) and the bare duration
// panel.
constexpr int kSlideInfoPanelId = 11031;
constexpr int kSlideShowPanelId = 11033;
// Row images of the picture list: 0 any picture, 1 GIF, 2 JPEG (16 x 16 each).
constexpr int kBitmapFileListImagesId = 11034;

}  // namespace mediaui
