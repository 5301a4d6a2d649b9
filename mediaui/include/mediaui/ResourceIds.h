#pragma once
// The resources of the conversion user interface.
namespace mediaui {

// Row images of the file lists: 0 sound, 1 a video file (16 x 15 each).
constexpr int kFileListImagesId = 11002;
// Row images of the CD track list: 0 an audio track, 1 a data track.
constexpr int kTrackListImagesId = 11035;

// Icons of the path lines' buttons: the play button, and the folder of the explore buttons.
constexpr int kPlayIconId = 11001;
constexpr int kExploreIconId = 11035;
// The slide-show settings panel (picture, aspect ratio, slide duration) and the bare duration
// panel.
constexpr int kSlideInfoPanelId = 11031;
constexpr int kSlideShowPanelId = 11033;
// Row images of the picture list: 0 any picture, 1 GIF, 2 JPEG (16 x 16 each).
constexpr int kBitmapFileListImagesId = 11034;

// Templates of the codec panels: the main program's tall sections, the wide rows of the other
// applications and the export dialogs, and the screen recorder's short row.
constexpr int kVideoCodecPanelId = 11012;
constexpr int kWideVideoCodecPanelId = 11023;
constexpr int kCaptureVideoCodecPanelId = 11040;
constexpr int kAudioCodecPanelId = 11013;
constexpr int kWideAudioCodecPanelId = 11024;
constexpr int kWindowsMediaPanelId = 11017;
constexpr int kWideWindowsMediaPanelId = 11026;

// Templates of the other settings panels.
constexpr int kCompactFilePathPanelId = 11015;    // a file line of the compact applications
constexpr int kDirectoryPathPanelId = 11025;      // the main program's output folder line
constexpr int kAudioOutputPanelId = 11030;
constexpr int kAudioSourcePanelId = 11032;
constexpr int kFilePathPanelId = 11034;
constexpr int kCompactAudioOutputPanelId = 11035;
constexpr int kVideoOutputPanelId = 11036;
constexpr int kTabbedOutputPanelId = 11019;      // the output panel with video and audio tabs
constexpr int kMpegChannelPanelId = 11043;
constexpr int kSettingsDialogId = 11045;          // the options dialog
constexpr int kExportDialogId = 11027;            // the paged export dialogs
constexpr int kExportDirectoryPathPanelId = 11078;
// Templates of the recording settings: what the screen recorder captures, one of its hot keys, the
// video capture device, and the live picture of a camcorder.
constexpr int kScreenInputPanelId = 11037;
constexpr int kHotKeyPanelId = 11038;
constexpr int kVideoSourcePanelId = 11041;
constexpr int kDvVideoPanelId = 11044;

// The input panels: the probed picture and sound of an input, both in tabs, the aspect ratios
// with the scaling, and the preview of an input file.
constexpr int kVideoInputPanelId = 11014;
constexpr int kAudioInputPanelId = 11016;
constexpr int kInputPanelId = 11020;
constexpr int kVideoPanelId = 11021;
constexpr int kAspectRatioPanelId = 11022;
constexpr int kVideoConvertPanelId = 11018;       // an input and its output settings in tabs

// The slicing editor and the times of its selected slice.
constexpr int kClipwisePanelId = 11047;
constexpr int kSliceTimePanelId = 11077;
// The slicing editor's button icons.
constexpr int kSlicePlayIconId = 11063;
constexpr int kSlicePauseIconId = 11064;
constexpr int kSliceStopIconId = 11065;
constexpr int kSliceStepBackwardIconId = 11066;
constexpr int kSliceStepForwardIconId = 11067;
constexpr int kMoveBackwardIconId = 11068;
constexpr int kMoveForwardIconId = 11069;
constexpr int kSkipBackwardIconId = 11070;
constexpr int kSkipForwardIconId = 11071;
constexpr int kSplitVideoIconId = 11074;
constexpr int kAddSliceIconId = 11075;
constexpr int kRemoveSliceIconId = 11076;
constexpr int kSetStartTimeIconId = 11078;
constexpr int kSetEndTimeIconId = 11079;

}  // namespace mediaui
