// Skins on the display: a skin folder's "skin.ini" places a skinned button, another skin moves
// it while the program runs, and the button shows its frames as the pointer presses it, leaves
// it held and lets it go.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ControlScene.h"
#include "uikit/CSkinButton.h"
#include "uikit/CSkinFolder.h"
#include "uikit/CSkinWindowLocation.h"
#include "win32/Profile.h"

namespace {

namespace fs = std::filesystem;

constexpr UINT kSkinned = 801, kStripId = 7360;
constexpr int kFrameWidth = 60, kFrameHeight = 30;
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kFrames[] = {RGB(40, 120, 40), RGB(200, 60, 60), RGB(60, 60, 200), RGB(128, 128, 128)};

// Four frames side by side, each a fill of its own; the first frame's corners in the key colour.
SBitmapResource Strip() {
  const int width = 4 * kFrameWidth, stride = (width * 3 + 1) & ~1;
  SPixels pixels{width, kFrameHeight, 24, std::vector<BYTE>(static_cast<std::size_t>(stride * kFrameHeight))};
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < width; ++x) {
      const bool corner = x < 3 && (y < 3 || y >= kFrameHeight - 3);
      const COLORREF colour = corner ? kKey : kFrames[x / kFrameWidth];
      BYTE* pixel = &pixels.bits[static_cast<std::size_t>(y * stride + x * 3)];
      pixel[0] = GetBValue(colour);
      pixel[1] = GetGValue(colour);
      pixel[2] = GetRValue(colour);
    }
  return {pixels, {}};
}
const SBitmapResource kStrip = Strip();
const CResourceRegistration sStrip(&kStrip, {{RT_BITMAP, kStripId, &kStrip}});

class SkinsUiTest : public uitest::ControlScene {
 protected:
  void SetUp() override {
    uitest::ControlScene::SetUp();
    mRoot = fs::temp_directory_path() / ("lx-skin-screen-" + std::to_string(::getpid()));
    fs::create_directories(mRoot / "day");
    fs::create_directories(mRoot / "night");
    std::ofstream(mRoot / "day" / "skin.ini") << "[Play]\nLeft=20\nTop=30\nWidth=60\nHeight=30\n";
    std::ofstream(mRoot / "night" / "skin.ini") << "[Play]\nLeft=200\nTop=110\n";
  }
  void TearDown() override {
    uitest::ControlScene::TearDown();
    fs::remove_all(mRoot);
  }
  std::string Folder(const char* skin) const { return (mRoot / skin).string() + "/"; }
  // The button's place in the host.
  RECT Place(const CWnd& button) const {
    RECT rect{};
    button.GetWindowRect(&rect);
    host.ScreenToClient(&rect);
    return rect;
  }

  fs::path mRoot;
};

TEST_F(SkinsUiTest, TheSkinPlacesTheButtonAnotherSkinMovesItAndThePointerWorksIt) {
  ASSERT_TRUE(host.Create(320, 200));
  CSkinFolder skins(Folder("day").c_str());
  CSkinButton play;
  ASSERT_TRUE(play.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, {0, 0, 10, 10}, &host, kSkinned));
  play.SetBitmapId(kStripId);
  CSkinWindowLocation place("Play", &play);
  CSkinFolder::LoadAll();
  const RECT day = Place(play);
  EXPECT_EQ(day.left, 20);
  EXPECT_EQ(day.top, 30);
  EXPECT_EQ(day.right - day.left, kFrameWidth);
  EXPECT_EQ(day.bottom - day.top, kFrameHeight);
  EXPECT_EQ(PixelOnceIs(play, 30, 15, kFrames[0]), kFrames[0]);
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(PixelOnceIs(play, 0, 0, background), background) << "the keyed corner is left out";
  EXPECT_TRUE(Picture("skin-day"));

  // Another skin while the program runs: its keys move the button, the missing ones stay.
  skins.SetFolder(Folder("night").c_str());
  const RECT night = Place(play);
  EXPECT_EQ(night.left, 200);
  EXPECT_EQ(night.top, 110);
  EXPECT_EQ(night.right - night.left, kFrameWidth);
  EXPECT_EQ(PixelOnceIs(play, 30, 15, kFrames[0]), kFrames[0]);
  const wxPoint onScreen = At(play, 30, 15);
  EXPECT_TRUE(Picture("skin-night"));

  // Pressed: frame 1. Dragged off while held: frame 2. Let go outside: no click, frame 0.
  simulator.MouseMove(onScreen);
  simulator.MouseDown();
  EXPECT_EQ(PixelOnceIs(play, 30, 15, kFrames[1]), kFrames[1]);
  EXPECT_TRUE(Picture("skin-button-pressed"));
  simulator.MouseMove(onScreen + wxPoint(0, 60));
  EXPECT_EQ(PixelOnceIs(play, 30, 15, kFrames[2]), kFrames[2]);
  EXPECT_TRUE(Picture("skin-button-held"));
  simulator.MouseUp();
  EXPECT_EQ(PixelOnceIs(play, 30, 15, kFrames[0]), kFrames[0]);
  EXPECT_EQ(host.Count(kSkinned, BN_CLICKED), 0);
  Click(play, 30, 15);
  ASSERT_TRUE(Until([&] { return host.Count(kSkinned, BN_CLICKED) == 1; }));
  play.EnableWindow(FALSE);
  EXPECT_EQ(PixelOnceIs(play, 30, 15, kFrames[3]), kFrames[3]);

  // Saving takes the place the program gave the button.
  play.MoveWindow(40, 50, kFrameWidth, kFrameHeight);
  place.GetWindowInfo();
  CSkinFolder::SaveAll();
  char left[16] = "";
  GetPrivateProfileStringA("Play", "Left", "", left, sizeof left, (mRoot / "night" / "skin.ini").c_str());
  EXPECT_STREQ(left, "40");
}

}  // namespace
