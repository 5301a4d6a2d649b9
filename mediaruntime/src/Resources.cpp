// The runtime's dialog template (the transport bar, in dialog units of "MS Sans Serif" 8) and the
// transport buttons' icons, drawn as character pictures: '#' the symbol, anything else clear.
#include <string_view>

#include "mediaruntime/ResourceIds.h"
#include "win32/Windows.h"

namespace {

using namespace mediaruntime;

// Sixteen pixels of 3 bytes make 48 bytes a row and sixteen mask bits make 2, both even, so Icon
// can index its rows without padding. Each picture must therefore hold exactly 16 x 16 = 256
// characters.
constexpr int kSide = 16;
constexpr COLORREF kSymbol = RGB(32, 48, 80);

// A 16 x 16 icon of one picture: the symbol in its colour, the rest masked out.
SIconResource Icon(std::string_view picture) {
  // Both bit blocks start at zero. A masked-out pixel has to keep black colour bits, because
  // Windows combines the colour with the background there and anything else would show through.
  SIconResource icon{{kSide, kSide, 24, std::vector<BYTE>(kSide * kSide * 3, 0)},
                     {kSide, kSide, 1, std::vector<BYTE>(2 * kSide, 0)},
                     {},
                     {}};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // The picture has no line breaks, so row and column give one offset. For x = 10, y = 3 that
      // is character 58, colour byte 174, and in the mask byte 7 with bit 0x20.
      BYTE* pixel = &icon.colour.bits[static_cast<std::size_t>((y * kSide + x) * 3)];
      if (picture[static_cast<std::size_t>(y * kSide + x)] == '#') {
        // Bitmaps of 24 bits store blue first, so kSymbol goes in as 80, 48, 32.
        pixel[0] = GetBValue(kSymbol);
        pixel[1] = GetGValue(kSymbol);
        pixel[2] = GetRValue(kSymbol);
      } else {
        // A set mask bit means transparent, and the leftmost pixel of each eight is the highest
        // bit.
        icon.mask.bits[static_cast<std::size_t>(y * 2 + x / 8)] |= static_cast<BYTE>(0x80 >> (x % 8));
      }
    }
  return icon;
}

constexpr std::string_view kPlay =
    "................"
    "................"
    "....##.........."
    "....####........"
    "....######......"
    "....########...."
    "....##########.."
    "....###########."
    "....###########."
    "....##########.."
    "....########...."
    "....######......"
    "....####........"
    "....##.........."
    "................"
    "................";
constexpr std::string_view kPause =
    "................"
    "................"
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "...####..####..."
    "................"
    "................";
constexpr std::string_view kStop =
    "................"
    "................"
    "................"
    "...##########..."
    "...##########..."
    "...##########..."
    "...##########..."
    "...##########..."
    "...##########..."
    "...##########..."
    "...##########..."
    "...##########..."
    "...##########..."
    "................"
    "................"
    "................";
constexpr std::string_view kStepBackward =
    "................"
    "................"
    "..##.........##."
    "..##.......####."
    "..##.....######."
    "..##...########."
    "..##.##########."
    "..#############."
    "..#############."
    "..##.##########."
    "..##...########."
    "..##.....######."
    "..##.......####."
    "..##.........##."
    "................"
    "................";
constexpr std::string_view kStepForward =
    "................"
    "................"
    ".##.........##.."
    ".####.......##.."
    ".######.....##.."
    ".########...##.."
    ".##########.##.."
    ".#############.."
    ".#############.."
    ".##########.##.."
    ".########...##.."
    ".######.....##.."
    ".####.......##.."
    ".##.........##.."
    "................"
    "................";

// The icons are built when the program starts, from pictures that are compile-time constants and
// so are ready before them.
const SIconResource kPlayIcon = Icon(kPlay);
const SIconResource kPauseIcon = Icon(kPause);
const SIconResource kStopIcon = Icon(kStop);
const SIconResource kStepBackwardIcon = Icon(kStepBackward);
const SIconResource kStepForwardIcon = Icon(kStepForward);

// DS_CONTROL with WS_CHILD makes the panel a child whose controls join the parent's tab order.
// DS_SETFONT is what makes the template's font name and size count.
constexpr DWORD kPanel = DS_CONTROL | DS_SETFONT | WS_CHILD;
// Owner-drawn buttons are painted by their parent on WM_DRAWITEM, so the captions in the template
// are not drawn by the system.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_OWNERDRAW;

// The buttons are placed in pixels when the panel starts; the template gives their order. The
// panel is high enough for a native slider taller than the buttons.
const SDialogTemplate kPlayBackPanel{
    kPanel, 0, "", "MS Sans Serif", 8, 0, 0, 300, 20,
    {
        {kPlayButtonId, WC_BUTTON, "Play", 2, 0, 18, 13, kButton},
        {kPauseButtonId, WC_BUTTON, "Pause", 22, 0, 18, 13, kButton},
        {kStopButtonId, WC_BUTTON, "Stop", 42, 0, 18, 13, kButton},
        {kStepBackwardButtonId, WC_BUTTON, "<", 62, 0, 18, 13, kButton},
        {kStepForwardButtonId, WC_BUTTON, ">", 82, 0, 18, 13, kButton},
        {kTimeSliderId, TRACKBAR_CLASS, "Slider1", 102, 0, 118, 13, WS_VISIBLE | WS_TABSTOP | TBS_NOTICKS},
        {kTimeTextId, WC_STATIC, "00:00:00/00:00:00", 224, 2, 74, 9, WS_VISIBLE | SS_RIGHT},
    }};

// Has to stay last: objects of one file are initialised in the order they stand, so the panel and
// icons are complete when their addresses are registered here, and they are destroyed only after
// this object. A new icon needs its picture, its SIconResource above and a row here.
const CResourceRegistration sResources(&sResources, {
    {RT_DIALOG, kPlayBackPanelDialogId, &kPlayBackPanel},
    {RT_GROUP_ICON, kPlayIconId, &kPlayIcon},
    {RT_GROUP_ICON, kPauseIconId, &kPauseIcon},
    {RT_GROUP_ICON, kStopIconId, &kStopIcon},
    {RT_GROUP_ICON, kStepBackwardIconId, &kStepBackwardIcon},
    {RT_GROUP_ICON, kStepForwardIconId, &kStepForwardIcon},
});

}  // namespace
