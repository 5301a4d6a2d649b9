// Skins: window positions kept per skin in its "skin.ini", and bitmaps drawn through the outline
// of their first frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>

#include "ControlHost.h"
#include "uikit/CSkinButton.h"
#include "uikit/CSkinFolder.h"
#include "uikit/CSkinObject.h"
#include "uikit/CSkinWindowLocation.h"
#include "win32/Profile.h"

namespace {

namespace fs = std::filesystem;

// Two skins in folders of a temporary folder, each with its "skin.ini".
class SkinLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's folders.
    mRoot = fs::temp_directory_path() / ("lx-skins-" + std::to_string(::getpid()));
    for (const char* skin : {"blue", "green"}) fs::create_directories(mRoot / skin);
    // Blue has all four keys and green only Left, which shows what happens to keys an ini file
    // lacks.
    Write("blue", "[Thumb]\nLeft=30\nTop=40\nWidth=80\nHeight=24\n");
    Write("green", "[Thumb]\nLeft=150\n");
  }
  void TearDown() override { fs::remove_all(mRoot); }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // anything reads it.
  void Write(const char* skin, const std::string& text) { std::ofstream(mRoot / skin / "skin.ini") << text; }
  // Ends in a slash, because the ini path is the folder with "skin.ini" put directly after it.
  std::string Folder(const char* skin) const { return (mRoot / skin).string() + "/"; }
  // Reads the file past the skin classes, so it shows what was really written; a missing key gives
  // an empty string.
  std::string Read(const char* skin, const char* key) const {
    char value[32] = "";
    GetPrivateProfileStringA("Thumb", key, "", value, sizeof value, (mRoot / skin / "skin.ini").c_str());
    return value;
  }

  fs::path mRoot;
};

TEST_F(SkinLocationTest, LocationsLoadFromTheFoldersIniAndAgainFromAnotherFolder) {
  CSkinFolder folder(Folder("blue").c_str());
  EXPECT_EQ(CSkinFolder::sSkinFolder, &folder);
  EXPECT_STREQ(folder.GetIniFile()->GetInitFile(), (Folder("blue") + "skin.ini").c_str());
  // Made after the folder, which is what binds it; a location made earlier stays unbound, as the
  // next test shows.
  CSkinLocation thumb("Thumb");
  CSkinFolder::LoadAll();
  EXPECT_EQ(thumb.GetLeft(), 30u);
  EXPECT_EQ(thumb.GetTop(), 40u);
  EXPECT_EQ(thumb.GetWidth(), 80u);
  EXPECT_EQ(thumb.GetHeight(), 24u);

  // The same folder again reads nothing; another one reads its keys and keeps the missing ones.
  thumb.SetTop(99);
  // The value 99 was never saved, so a second reading of blue would bring back 40.
  folder.SetFolder(Folder("blue").c_str());
  EXPECT_EQ(thumb.GetTop(), 99u);
  folder.SetFolder(Folder("green").c_str());
  EXPECT_EQ(thumb.GetLeft(), 150u);
  EXPECT_EQ(thumb.GetTop(), 99u);
  EXPECT_EQ(thumb.GetWidth(), 80u);

  thumb.SetHeight(31);
  // Saves to the folder set last, so green gains a Height it did not have, while blue keeps its
  // 24.
  CSkinFolder::SaveAll();
  EXPECT_EQ(Read("green", "Left"), "150");
  EXPECT_EQ(Read("green", "Height"), "31");
  EXPECT_EQ(Read("blue", "Height"), "24") << "the other skin is left as it was";
}

TEST_F(SkinLocationTest, WithoutTheFirstFolderLocationsNeitherLoadNorSave) {
  CSkinLocation early("Thumb");  // before any folder: never bound
  // Held by pointer so that it can be destroyed in the middle of the test while the second folder
  // lives on.
  auto first = std::make_unique<CSkinFolder>(Folder("blue").c_str());
  CSkinFolder second(Folder("green").c_str());
  EXPECT_EQ(CSkinFolder::sSkinFolder, first.get()) << "the first folder made";
  CSkinFolder::LoadAll();
  EXPECT_EQ(early.GetLeft(), 0u);
  EXPECT_FALSE(early.Load());
  EXPECT_FALSE(early.Save());

  CSkinLocation bound("Thumb");
  EXPECT_TRUE(bound.Load());
  first.reset();
  EXPECT_EQ(CSkinFolder::sSkinFolder, nullptr) << "no other folder takes its place";
  // The value can still be changed in memory. The failed Load must leave it at 1 and not reset it.
  bound.SetLeft(1);
  EXPECT_FALSE(bound.Save());
  EXPECT_FALSE(bound.Load());
  EXPECT_EQ(bound.GetLeft(), 1u);
  // With no current folder this writes nothing, so blue still has its 30 and not the 1 set above.
  CSkinFolder::SaveAll();
  EXPECT_EQ(Read("blue", "Left"), "30");
}

TEST_F(SkinLocationTest, AWindowLocationMovesItsWindowAndTakesItsPlace) {
  uitest::CHost host;
  ASSERT_TRUE(host.Create(300, 200));
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 5, 6, 20, 10, host, nullptr));
  CSkinFolder folder(Folder("blue").c_str());
  {
    // Without a window there is nothing to place, so Load fails although the ini has the keys. The
    // block ends its life before LoadAll.
    CSkinWindowLocation none("Thumb", nullptr);
    EXPECT_FALSE(none.Load());
  }
  CSkinWindowLocation place("Thumb", &child);
  CSkinFolder::LoadAll();
  RECT rect{};
  child.GetWindowRect(&rect);
  // GetWindowRect gives screen coordinates, while the ini holds positions within the parent. The
  // right edge is 30 + 80 = 110 and the bottom 40 + 24 = 64.
  host.ScreenToClient(&rect);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.right, 110);
  EXPECT_EQ(rect.bottom, 64);

  child.MoveWindow(12, 14, 50, 20);
  // Takes the window's present place into the location, so that SaveAll writes 12 and 50 instead
  // of the loaded 30 and 80.
  place.GetWindowInfo();
  CSkinFolder::SaveAll();
  EXPECT_EQ(Read("blue", "Left"), "12");
  EXPECT_EQ(Read("blue", "Width"), "50");
}

// A strip of four 6 x 4 frames, 24 bits, each of a fill of its own; magenta, the key, at the
// first frame's corners and at one pixel inside it.
constexpr UINT kStripId = 7350, kMissingId = 7359;
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kFills[] = {RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30), RGB(40, 40, 40)};
// The last point is the one inside the frame; it makes a hole that an outline of the outer edge
// alone would miss.
constexpr POINT kKeyed[] = {{0, 0}, {5, 0}, {0, 3}, {5, 3}, {2, 1}};

SBitmapResource Strip() {
  SPixels pixels = uitest::Solid(24, 4, kFills[0]);
  // Rows are padded to an even number of bytes: 24 * 3 = 72 stays 72, where a row of 15 bytes
  // would take 16.
  const int stride = (24 * 3 + 1) & ~1;
  const auto put = [&](int x, int y, COLORREF colour) {
    BYTE* pixel = &pixels.bits[static_cast<std::size_t>(y * stride + x * 3)];
    // Pixels of 24 bits are stored blue first, then green and red.
    pixel[0] = GetBValue(colour);
    pixel[1] = GetGValue(colour);
    pixel[2] = GetRValue(colour);
  };
  // Starts at 1 because the whole strip is already filled with the first frame's colour. Pixel 3
  // of frame 2 lands at x = 2 * 6 + 3 = 15.
  for (int frame = 1; frame < 4; ++frame)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) put(frame * 6 + x, y, kFills[frame]);
  // Comes after the fills; each x is below 6, so only the first frame gets key pixels.
  for (const POINT& keyed : kKeyed) put(keyed.x, keyed.y, kKey);
  return {pixels, {}};
}
const SBitmapResource kStrip = Strip();
const CResourceRegistration sStrip(&kStrip, {{RT_BITMAP, kStripId, &kStrip}});

bool Keyed(int x, int y) {
  return std::any_of(std::begin(kKeyed), std::end(kKeyed), [&](const POINT& p) { return p.x == x && p.y == y; });
}

TEST(SkinObject, TheRegionLeavesOutTheFirstFramesKeyedPixelsHolesIncluded) {
  CSkinObject object;
  EXPECT_FALSE(object.Load()) << "no id yet";
  object.SetBitmapId(kStripId);
  EXPECT_EQ(object.GetWidth(), 24u) << "one frame";
  EXPECT_EQ(object.GetHeight(), 4u);
  // Covers the full 24 pixels: the later frames have no key colour and must lie wholly inside the
  // region.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 24; ++x) EXPECT_EQ(object.GetRegion().PtInRegion(x, y) == FALSE, Keyed(x, y)) << x << ", " << y;
  object.SetBitmapId(kMissingId);
  EXPECT_FALSE(object.Load());
  // A failed change of bitmap must also drop the region of the old one.
  EXPECT_EQ(object.GetRegion().GetSafeHandle(), nullptr);
  // Fifteen bits take two whole bytes, but depths below 8 give 0 and not 1.
  const std::pair<int, int> sizes[] = {{8, 1}, {15, 2}, {16, 2}, {24, 3}, {32, 4}, {1, 0}, {4, 0}};
  for (const auto& [depth, bytes] : sizes) EXPECT_EQ(CSkinObject::GetPixelSize(depth), bytes) << depth;
}

class SkinButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Create()); }
  // The colour the button leaves at a pixel when it draws in that state on white.
  COLORREF Drawn(CSkinButton& button, UINT state, int x, int y) {
    // Calls DrawItem directly on a bitmap in memory, so the state is exactly the one passed and no
    // repaint is needed.
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CBitmap target;
    target.CreateBitmap(6, 4, 1, 32, nullptr);
    // A new memory DC holds a bitmap of one pixel, so a larger one must be selected before
    // drawing. It is taken out again at the end, since GDI does not delete a bitmap that is still
    // selected.
    const HGDIOBJ previous = memory.SelectObject(&target);
    // On white, a pixel the button leaves alone can be told from the fills and the key colour.
    memory.FillSolidRect(0, 0, 6, 4, RGB(255, 255, 255));
    DRAWITEMSTRUCT item{ODT_BUTTON, 900, 0, ODA_DRAWENTIRE, state, button.GetSafeHwnd(), memory.GetSafeHdc(), {0, 0, 6, 4}, 0};
    button.DrawItem(&item);
    const COLORREF colour = memory.GetPixel(x, y);
    memory.SelectObject(previous);
    return colour;
  }
  uitest::CHost host;
};

TEST_F(SkinButtonTest, TheButtonBecomesOwnerDrawnWhateverItsType) {
  const DWORD types[] = {BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_OWNERDRAW};
  for (DWORD type : types) {
    CSkinButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | type, {0, 0, 6, 4}, &host, 900));
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW)) << type;
  }
}

TEST_F(SkinButtonTest, EachStateDrawsItsFrameThroughTheFirstFramesOutline) {
  CSkinButton button;
  ASSERT_TRUE(button.Create("", WS_VISIBLE, {0, 0, 6, 4}, &host, 900));
  button.SetBitmapId(kStripId);
  // The button splits the strip into its four frames, 24 / 4 = 6, where the plain skin object
  // reports all 24.
  EXPECT_EQ(button.GetWidth(), 6u);
  CRgn shape;
  // GetWindowRgn copies into an existing region, so an empty one has to be created first.
  shape.CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(button.GetWindowRgn(shape), ERROR) << "the window takes the outline";
  EXPECT_FALSE(shape.PtInRegion(2, 1));
  EXPECT_TRUE(shape.PtInRegion(3, 1));

  // Pixel (3, 2) is not keyed, so its colour names the frame drawn: 0 at rest, 1 pressed, 2 with
  // the mouse captured, 3 disabled.
  EXPECT_EQ(Drawn(button, 0, 3, 2), kFills[0]);
  EXPECT_EQ(Drawn(button, ODS_FOCUS, 3, 2), kFills[0]) << "focus changes nothing";
  EXPECT_EQ(Drawn(button, ODS_SELECTED | ODS_FOCUS, 3, 2), kFills[1]);
  EXPECT_EQ(Drawn(button, ODS_DISABLED, 3, 2), kFills[3]);
  button.SetCapture();
  EXPECT_EQ(Drawn(button, 0, 3, 2), kFills[2]) << "held: the mouse captured, not shown pressed";
  // Pressed wins over captured, so frame 2 shows only while the pointer is held without the
  // pressed state.
  EXPECT_EQ(Drawn(button, ODS_SELECTED, 3, 2), kFills[1]);
  ReleaseCapture();
  // Frame 1 has its own fill at (2, 1), yet white stays: the mask comes from the first frame for
  // every state.
  EXPECT_EQ(Drawn(button, ODS_SELECTED, 2, 1), RGB(255, 255, 255)) << "the hole is left alone";
  EXPECT_EQ(Drawn(button, ODS_SELECTED, 0, 0), RGB(255, 255, 255));

  button.SetBitmapId(kMissingId);
  EXPECT_EQ(Drawn(button, 0, 3, 2), RGB(255, 255, 255)) << "nothing without its bitmap";
}

}  // namespace
