#pragma once
// The resources of the conversion user interface.
namespace mediaui {

// Row images of the file lists: 0 sound, 1 a video file (16 x 15 each).
constexpr int kFileListImagesId = 11002;
// Row images of the CD track list: 0 an audio track, 1 a data track.
constexpr int kTrackListImagesId = 11035;

}  // namespace mediaui
