// The slicing editor's templates, in dialog units of "MS Sans Serif" 8, and its buttons' icons,
// 16 x 16, drawn from bars and arrow heads: the transport's, and a slice boundary (a tall bar)
// with the way the button moves or sets it.
#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "mediaui/CClipwisePanel.h"
#include "mediaui/CSliceTimePanel.h"
#include "mediaui/ResourceIds.h"
#include "win32/Windows.h"

namespace {

using namespace mediaui;

constexpr int kSide = 16;
constexpr COLORREF kSymbol = RGB(32, 48, 80);
constexpr COLORREF kBoundary = RGB(200, 60, 30);

// Whether a pixel is inked, and in which colour.
using Shape = std::function<bool(int x, int y)>;
// A stroke given as a shape alone takes kSymbol, so the icon lists name a colour only for the
// parts of a slice boundary.
struct SStroke {
  Shape shape;
  COLORREF colour = kSymbol;
};

// Both ends are inclusive: Bar(7, 0, 8, 15) inks two columns over all sixteen rows. The limits are
// captured by value, so the shape can outlive this call.
Shape Bar(int left, int top, int right, int bottom) {
  return [=](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
}
// An arrow head 13 high around row 7, 7 deep, its point at column `tip`, pointing right (or left).
Shape Head(int tip, bool right) {
  return [=](int x, int y) {
    // Depth counts columns back from the point, and the head grows by one row up and down with
    // each. Head(12, true) inks only row 7 at column 12, and rows 1 to 13 at column 6, where the
    // depth is 6.
    const int depth = right ? tip - x : x - tip;
    return depth >= 0 && depth < 7 && std::abs(y - 7) <= depth;
  };
}

SIconResource Icon(std::initializer_list<SStroke> strokes) {
  // The colour plane takes three bytes a pixel, 48 a row; the mask takes one bit a pixel, two
  // bytes a row. Both start at zero, so the loop writes colour for inked pixels and mask bits for
  // the others.
  SIconResource icon{{kSide, kSide, 24, std::vector<BYTE>(kSide * kSide * 3, 0)},
                     {kSide, kSide, 1, std::vector<BYTE>(2 * kSide, 0)},
                     {},
                     {}};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const SStroke* inked = nullptr;
      // The search goes on after a hit, so the last stroke in the list that covers a pixel decides
      // its colour. The pointer leads into the list, which lives until Icon returns.
      for (const SStroke& stroke : strokes)
        if (stroke.shape(x, y)) inked = &stroke;
      BYTE* pixel = &icon.colour.bits[static_cast<std::size_t>((y * kSide + x) * 3)];
      if (inked) {
        // Blue goes first, the byte order of Windows 24-bit bitmaps, whereas a COLORREF keeps red
        // in its low byte.
        pixel[0] = GetBValue(inked->colour);
        pixel[1] = GetGValue(inked->colour);
        pixel[2] = GetRValue(inked->colour);
      } else {
        // A set mask bit with a black pixel lets the background show through. The leftmost pixel
        // is the high bit: x = 10, y = 3 sets 0x80 >> 2, or 0x20, in byte 7.
        icon.mask.bits[static_cast<std::size_t>(y * 2 + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
      }
    }
  return icon;
}

// Must stay above the icons that copy it: objects of one source file are initialised in order, and
// an icon defined earlier would copy a shape not yet constructed.
const Shape kBoundaryBar = Bar(7, 0, 8, 15);

const SIconResource kPlay = Icon({{Head(12, true)}});
const SIconResource kPause = Icon({{Bar(3, 2, 6, 12)}, {Bar(9, 2, 12, 12)}});
const SIconResource kStop = Icon({{Bar(3, 3, 12, 12)}});
const SIconResource kStepBackward = Icon({{Bar(2, 1, 3, 13)}, {Head(5, false)}});
const SIconResource kStepForward = Icon({{Head(10, true)}, {Bar(12, 1, 13, 13)}});
// The heads fill columns 3 to 9 and 8 to 14. They share two columns, which does not show because
// both have the same colour.
const SIconResource kSkipBackward = Icon({{Bar(1, 1, 2, 13)}, {Head(3, false)}, {Head(8, false)}});
const SIconResource kSkipForward = Icon({{Head(7, true)}, {Head(12, true)}, {Bar(13, 1, 14, 13)}});
// The head fills columns 0 to 6 and the bar starts at 7, so they touch without overlapping;
// kMoveForward mirrors this with a head in columns 9 to 15.
const SIconResource kMoveBackward = Icon({{Head(0, false)}, {kBoundaryBar, kBoundary}});
const SIconResource kMoveForward = Icon({{kBoundaryBar, kBoundary}, {Head(15, true)}});
// Three bars form a bracket in columns 2 to 6 that opens towards the head in columns 8 to 14.
// kSetEndTime is its mirror image.
const SIconResource kSetStartTime = Icon({{Bar(2, 0, 3, 15), kBoundary}, {Bar(2, 0, 6, 1), kBoundary},
                                          {Bar(2, 14, 6, 15), kBoundary}, {Head(14, true)}});
const SIconResource kSetEndTime = Icon({{Head(1, false)}, {Bar(12, 0, 13, 15), kBoundary}, {Bar(9, 0, 13, 1), kBoundary},
                                        {Bar(9, 14, 13, 15), kBoundary}});
const SIconResource kSplitVideo = Icon({{Bar(0, 4, 5, 10)}, {kBoundaryBar, kBoundary}, {Bar(10, 4, 15, 10)}});
const SIconResource kAddSlice = Icon({{Bar(2, 6, 13, 9)}, {Bar(6, 2, 9, 13)}});
const SIconResource kRemoveSlice = Icon({{Bar(2, 6, 13, 9)}});

constexpr DWORD kChildPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
// With BS_OWNERDRAW the button does not paint its own caption; its parent gets WM_DRAWITEM and has
// to draw the face.
constexpr DWORD kIconButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_OWNERDRAW;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;

using Panel = CClipwisePanel;

// The buttons, the time line and the time panel are placed in pixels when the panel starts; the
// template gives their order and the panel's proportions.
const SDialogTemplate kClipwisePanel{
    kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 289, 237,
    {
        {Panel::kVideoId, WC_STATIC, "Video", 0, 0, 289, 152, WS_VISIBLE | SS_BLACKFRAME},
        {Panel::kPlayId, WC_BUTTON, "Play", 3, 155, 19, 14, kIconButton},
        {Panel::kPauseId, WC_BUTTON, "Pause", 23, 155, 19, 14, kIconButton},
        {Panel::kStopId, WC_BUTTON, "Stop", 43, 155, 19, 14, kIconButton},
        {Panel::kSetStartTimeId, WC_BUTTON, "Trim Left", 63, 155, 19, 14, kIconButton},
        {Panel::kSetEndTimeId, WC_BUTTON, "Trim Right", 83, 155, 19, 14, kIconButton},
        {Panel::kSkipBackwardId, WC_BUTTON, "Skip Backward", 103, 155, 19, 14, kIconButton},
        {Panel::kSkipForwardId, WC_BUTTON, "Skip Forward", 123, 155, 19, 14, kIconButton},
        {Panel::kStepBackwardId, WC_BUTTON, "Step Backward", 143, 155, 19, 14, kIconButton},
        {Panel::kStepForwardId, WC_BUTTON, "Step Forward", 163, 155, 19, 14, kIconButton},
        {Panel::kMoveBackwardId, WC_BUTTON, "Move Backward", 183, 155, 19, 14, kIconButton},
        {Panel::kMoveForwardId, WC_BUTTON, "Move Forward", 203, 155, 19, 14, kIconButton},
        {Panel::kSplitVideoId, WC_BUTTON, "Split Video", 227, 155, 19, 14, kIconButton},
        {Panel::kAddSliceId, WC_BUTTON, "Add Video", 247, 155, 19, 14, kIconButton},
        {Panel::kRemoveSliceId, WC_BUTTON, "Remove Slice", 267, 155, 19, 14, kIconButton},
        {Panel::kTimelineId, WC_STATIC, "Time line", 0, 172, 289, 24, kLabel},
        {Panel::kDurationId, WC_STATIC, "Duration", 0, 198, 216, 39, kLabel},
        {Panel::kExportId, WC_BUTTON, "Export...", 230, 210, 56, 20, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    }};

// The size, 216 x 39, equals that of the kDurationId static in kClipwisePanel, so keep the two in
// step. The order of the entries is also the Tab order: start, end, then the two links.
const SDialogTemplate kSliceTimePanel{
    kChildPanel, 0, "", "MS Sans Serif", 8, 0, 0, 216, 39,
    {
        {-1, WC_STATIC, "Start", 0, 4, 20, 10, kLabel},
        {CSliceTimePanel::kStartId, WC_EDIT, "", 22, 0, 52, 18, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
        {-1, WC_STATIC, "End", 0, 24, 20, 10, kLabel},
        {CSliceTimePanel::kEndId, WC_EDIT, "", 22, 20, 52, 18, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
        {CSliceTimePanel::kLinkPreviousId, WC_BUTTON, "Link to previous slice's end time", 80, 0, 136, 18,
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
        {CSliceTimePanel::kLinkNextId, WC_BUTTON, "Link to next slice's start time", 80, 20, 136, 18,
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX},
    }};

// Each icon is tied to its id only by its row here, so a new button image needs both an icon above
// and a row in this list.
const CResourceRegistration kResources(&kClipwisePanel, {
    {RT_DIALOG, kClipwisePanelId, &kClipwisePanel},
    {RT_DIALOG, kSliceTimePanelId, &kSliceTimePanel},
    {RT_GROUP_ICON, kSlicePlayIconId, &kPlay},
    {RT_GROUP_ICON, kSlicePauseIconId, &kPause},
    {RT_GROUP_ICON, kSliceStopIconId, &kStop},
    {RT_GROUP_ICON, kSliceStepBackwardIconId, &kStepBackward},
    {RT_GROUP_ICON, kSliceStepForwardIconId, &kStepForward},
    {RT_GROUP_ICON, kMoveBackwardIconId, &kMoveBackward},
    {RT_GROUP_ICON, kMoveForwardIconId, &kMoveForward},
    {RT_GROUP_ICON, kSkipBackwardIconId, &kSkipBackward},
    {RT_GROUP_ICON, kSkipForwardIconId, &kSkipForward},
    {RT_GROUP_ICON, kSplitVideoIconId, &kSplitVideo},
    {RT_GROUP_ICON, kAddSliceIconId, &kAddSlice},
    {RT_GROUP_ICON, kRemoveSliceIconId, &kRemoveSlice},
    {RT_GROUP_ICON, kSetStartTimeIconId, &kSetStartTime},
    {RT_GROUP_ICON, kSetEndTimeIconId, &kSetEndTime},
});

}  // namespace
