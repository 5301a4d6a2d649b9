#pragma once
// The ids of the runtime's own resources (mediaruntime/src/Resources.cpp).
namespace mediaruntime {

// The transport bar under a video window, and its controls.
constexpr int kPlayBackPanelDialogId = 1018;
constexpr int kStopButtonId = 1014;
constexpr int kPauseButtonId = 1015;
constexpr int kPlayButtonId = 1016;
constexpr int kTimeSliderId = 1017;
constexpr int kStepBackwardButtonId = 1018;
constexpr int kStepForwardButtonId = 1019;
constexpr int kTimeTextId = 1020;

// The transport buttons' icons (16 x 16).
constexpr int kPlayIconId = 1020;
constexpr int kPauseIconId = 1021;
constexpr int kStopIconId = 1022;
constexpr int kStepBackwardIconId = 1023;
constexpr int kStepForwardIconId = 1024;

}  // namespace mediaruntime
