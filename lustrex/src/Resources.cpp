// The program's pictures, drawn at the sizes the frame and the splash expect.
#include "lustrex/ResourceIds.h"
#include "uikit/CPicturePainter.h"

namespace lustrex {
namespace {

using SPoints = std::vector<std::pair<double, double>>;

constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kBlue = RGB(0, 84, 166);
constexpr COLORREF kGreen = RGB(0, 150, 40);
constexpr COLORREF kRed = RGB(200, 20, 20);
constexpr COLORREF kDark = RGB(40, 40, 48);
constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr int kButtonWidth = 63, kButtonHeight = 15;

// A frame of film with a play triangle: the program's mark, in a square of side `size` at (x, y).
void DrawMark(CPicturePainter& p, double x, double y, double size) {
  p.FillRect(x, y + size * 0.15, x + size, y + size * 0.85, kDark);
  for (int hole = 0; hole < 4; ++hole) {
    const double left = x + size * (0.08 + hole * 0.24), right = left + size * 0.12;
    p.FillRect(left, y + size * 0.2, right, y + size * 0.28, kFace);
    p.FillRect(left, y + size * 0.72, right, y + size * 0.8, kFace);
  }
  p.FillPolygon({{x + size * 0.38, y + size * 0.34}, {x + size * 0.7, y + size * 0.5}, {x + size * 0.38, y + size * 0.66}},
                kGreen);
}

SIconResource ProgramIcon() {
  return DrawnIcon(32, kTransparent, [](CPicturePainter& p) { DrawMark(p, 0, 0, 32); });
}

SBitmapResource Splash() {
  CPicturePainter p(320, 120, kBlue);
  p.FillGradient(0, 0, 320, 120, RGB(16, 52, 104), RGB(4, 18, 40));
  DrawMark(p, 20, 20, 80);
  p.FrameRect(0, 0, 320, 120, RGB(120, 150, 190));
  return {p.Take(), {}};
}

// The symbol of button `index` (Add, Remove, Clear, Preview, Convert) in its 15 x 15 corner.
void DrawSymbol(CPicturePainter& p, int index) {
  const double x = index * kButtonWidth + 2;
  switch (index) {
    case 0:
      p.FillRect(x + 4, 1, x + 7, 12, kGreen);
      p.FillRect(x, 5, x + 11, 8, kGreen);
      break;
    case 1:
      p.FillRect(x, 5, x + 11, 8, kRed);
      break;
    case 2:
      p.FillPolygon({{x, 2}, {x + 2, 1}, {x + 11, 11}, {x + 9, 12}}, kDark);
      p.FillPolygon({{x + 9, 1}, {x + 11, 2}, {x + 2, 12}, {x, 11}}, kDark);
      break;
    case 3:
      p.FillPolygon({{x + 1, 1}, {x + 11, 6.5}, {x + 1, 12}}, kGreen);
      break;
    default:
      p.FillRect(x, 5, x + 6, 8, kGreen);
      p.FillPolygon({{x + 6, 1.5}, {x + 12, 6.5}, {x + 6, 11.5}}, kGreen);
      break;
  }
}

SBitmapResource ToolBarButtons() {
  return DrawnTwice(5 * kButtonWidth, kButtonHeight, kFace, [](CPicturePainter& p) {
    for (int index = 0; index < 5; ++index) DrawSymbol(p, index);
  });
}

}  // namespace

void RegisterResources() {
  static const SIconResource icon = ProgramIcon();
  static const SBitmapResource splash = Splash();
  static const SBitmapResource buttons = ToolBarButtons();
  static const SToolBarResource toolBar{kButtonWidth, kButtonHeight,
                                        {static_cast<int>(kAddCommand), static_cast<int>(kRemoveCommand),
                                         static_cast<int>(kClearCommand), 0, static_cast<int>(kPreviewCommand), 0,
                                         static_cast<int>(kConvertCommand)}};
  static const CResourceRegistration registration(&icon, {{RT_GROUP_ICON, static_cast<int>(kMainFrameId), &icon},
                                                          {RT_BITMAP, static_cast<int>(kSplashBitmapId), &splash},
                                                          {RT_BITMAP, static_cast<int>(kToolBarId), &buttons},
                                                          {RT_TOOLBAR, static_cast<int>(kToolBarId), &toolBar}});
}

}  // namespace lustrex
