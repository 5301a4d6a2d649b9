// The toolkit's drawn push button and icon flasher on the display, worked by the pointer and
// the keyboard: the face follows the button's state, the shape keeps its cut corners at every
// size, and the flasher's icons alternate on the button.
#include <memory>

#include "ControlScene.h"
#include "uikit/CIconButtonFlasher.h"
#include "uikit/CXpButton.h"

namespace {

// The faces' colours where they differ: the middle's fill, the ring two pixels inside the edge
// of the focused and default faces, the border.
constexpr COLORREF kNormalFill = RGB(244, 243, 238), kPressedFill = RGB(226, 225, 218), kDisabledFill = RGB(245, 244, 234);
constexpr COLORREF kFocusRing = RGB(255, 206, 100), kDefaultRing = RGB(137, 173, 228), kBorder = RGB(0, 60, 116);

constexpr UINT kConvert = 601, kCancel = 602, kOff = 603, kFlashing = 604;
constexpr int kWidth = 96, kHeight = 30;

constexpr UINT kFirstIcon = 7330, kSecondIcon = 7331;
SIconResource Icon(COLORREF colour) {
  SIconResource icon{{16, 16, 24, std::vector<BYTE>(16 * 48)}, {16, 16, 1, std::vector<BYTE>(2 * 16, 0)}, {}, {}};
  for (std::size_t i = 0; i < icon.colour.bits.size(); i += 3) {
    icon.colour.bits[i] = GetBValue(colour);
    icon.colour.bits[i + 1] = GetGValue(colour);
    icon.colour.bits[i + 2] = GetRValue(colour);
  }
  return icon;
}
const SIconResource kRed = Icon(RGB(220, 0, 0)), kBlue = Icon(RGB(0, 0, 220));
const CResourceRegistration sIcons(&kRed, {{RT_GROUP_ICON, kFirstIcon, &kRed}, {RT_GROUP_ICON, kSecondIcon, &kBlue}});

class XpButtonUiTest : public uitest::ControlScene {
 protected:
  std::unique_ptr<CXpButton> Make(const char* text, UINT id, int x, int y, DWORD style = 0) {
    auto button = std::make_unique<CXpButton>();
    EXPECT_TRUE(button->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW | style,
                               {x, y, x + kWidth, y + kHeight}, &host, id));
    return button;
  }
};

TEST_F(XpButtonUiTest, TheDrawnButtonsFaceFollowsItsStateUnderThePointerAndTheKeys) {
  ASSERT_TRUE(host.Create(360, 200));
  auto convert = Make("Convert", kConvert, 20, 20);
  auto cancel = Make("Cancel", kCancel, 130, 20);
  auto off = Make("Off", kOff, 240, 20, WS_DISABLED);
  convert->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  const int middleX = kWidth / 2, middleY = kHeight / 2;

  // At rest: the default button's blue ring, the plain face, the disabled face.
  EXPECT_EQ(PixelOnceIs(*convert, 2, middleY, kDefaultRing), kDefaultRing);
  EXPECT_EQ(PixelOnceIs(*cancel, middleX - 30, middleY, kNormalFill), kNormalFill);
  EXPECT_EQ(PixelOnceIs(*cancel, 2, middleY, kNormalFill), kNormalFill) << "no ring";
  EXPECT_EQ(PixelOnceIs(*off, middleX - 30, middleY, kDisabledFill), kDisabledFill);
  EXPECT_EQ(PixelOnceIs(*cancel, middleX, 0, kBorder), kBorder);
  EXPECT_TRUE(Picture("xp-buttons-at-rest"));

  // Held down by the pointer: the pressed face; released over it: the click, and the focus ring.
  simulator.MouseMove(At(*cancel, middleX - 30, middleY));
  simulator.MouseDown();
  EXPECT_EQ(PixelOnceIs(*cancel, middleX - 30, middleY, kPressedFill), kPressedFill);
  EXPECT_TRUE(Picture("xp-button-pressed"));
  simulator.MouseUp();
  ASSERT_TRUE(Until([&] { return host.Count(kCancel, BN_CLICKED) == 1; }));
  EXPECT_EQ(PixelOnceIs(*cancel, 2, middleY, kFocusRing), kFocusRing);
  EXPECT_EQ(PixelOnceIs(*cancel, middleX - 30, middleY, kNormalFill), kNormalFill);
  EXPECT_TRUE(Picture("xp-button-focused"));

  // A disabled button stays disabled under the pointer, and its click never comes.
  Click(*off, middleX - 30, middleY);
  simulator.Char(' ');  // the focus stayed on Cancel: Space clicks it
  ASSERT_TRUE(Until([&] { return host.Count(kCancel, BN_CLICKED) == 2; }));
  EXPECT_EQ(host.Count(kOff, BN_CLICKED), 0);
  EXPECT_EQ(PixelOnceIs(*off, middleX - 30, middleY, kDisabledFill), kDisabledFill);
}

TEST_F(XpButtonUiTest, TheCutCornersStayAtTheCornersOfEverySize) {
  ASSERT_TRUE(host.Create(360, 240));
  auto button = Make("Resized", kConvert, 20, 20);
  // The host's own face colour, which shows where the button leaves its corners out.
  const COLORREF background = PixelOnceIs(host, 10, 10, GetSysColor(COLOR_BTNFACE));
  const std::pair<int, int> sizes[] = {{51, 47}, {160, 28}, {70, 90}};
  for (const auto& [width, height] : sizes) {
    button->MoveWindow(20, 20, width, height);
    const auto label = std::to_string(width) + " x " + std::to_string(height);
    for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}})
      EXPECT_EQ(PixelOnceIs(*button, x, y, background), background) << label << " corner " << x << ", " << y;
    EXPECT_EQ(PixelOnceIs(*button, width / 2, 0, kBorder), kBorder) << label << " top edge";
    EXPECT_EQ(PixelOnceIs(*button, 0, height / 2, kBorder), kBorder) << label << " left edge";
    EXPECT_EQ(PixelOnceIs(*button, width - 1, height / 2, kBorder), kBorder) << label << " right edge";
    EXPECT_TRUE(Picture("xp-button-" + std::to_string(width) + "x" + std::to_string(height)));
  }
}

TEST_F(XpButtonUiTest, TheFlashersIconsAlternateOnTheButtonAndStopOnTheFirst) {
  ASSERT_TRUE(host.Create(240, 120));
  auto button = Make("", kFlashing, 20, 20);
  CIconButtonFlasher flasher;
  flasher.SetIcons(kFirstIcon, kSecondIcon);
  flasher.SetButton(button.get());
  // The 16 x 16 icon's middle in the button's content rectangle.
  const int x = kWidth / 2, y = kHeight / 2;
  EXPECT_EQ(PixelOnceIs(*button, x, y, RGB(220, 0, 0)), RGB(220, 0, 0));
  flasher.Activate(true);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(PixelOnceIs(*button, x, y, RGB(0, 0, 220)), RGB(0, 0, 220)) << "round " << round;
    if (round == 0) {
      EXPECT_TRUE(Picture("icon-flasher-second"));
    }
    EXPECT_EQ(PixelOnceIs(*button, x, y, RGB(220, 0, 0)), RGB(220, 0, 0)) << "round " << round;
  }
  flasher.Activate(false);
  EXPECT_EQ(flasher.GetCurrent(), reinterpret_cast<HICON>(button->SendMessage(BM_GETIMAGE, IMAGE_ICON)));
  EXPECT_EQ(PixelOnceIs(*button, x, y, RGB(220, 0, 0)), RGB(220, 0, 0)) << "stopped on the first";
  flasher.SetButton(nullptr);
}

}  // namespace
