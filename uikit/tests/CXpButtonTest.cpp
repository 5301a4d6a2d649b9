// The drawn push button: its face by state, its shape at every size, its content and the faces
// shared by every button.
#include <gtest/gtest.h>

#include <memory>

#include "ControlHost.h"
#include "uikit/CXpButton.h"
#include "uikit/ResourceIds.h"

namespace {

constexpr UINT kIconId = 7300;
const SIconResource kIcon = uitest::Icon(16, RGB(200, 30, 30), RGB(30, 30, 200));
// Stands after kIcon: within one file, such objects are initialised in the order they are defined,
// and the entry points at the icon.
const CResourceRegistration sResources(&kIcon, {{RT_GROUP_ICON, kIconId, &kIcon}});

// Colours of the faces where they differ: the fill of the middle, and the ring two pixels
// inside the edge of the focused and default faces.
constexpr COLORREF kNormalFill = RGB(244, 243, 238), kPressedFill = RGB(226, 225, 218), kDisabledFill = RGB(245, 244, 234);
constexpr COLORREF kFocusRing = RGB(255, 206, 100), kDefaultRing = RGB(137, 173, 228);
constexpr COLORREF kBorder = RGB(0, 60, 116), kDisabledBorder = RGB(201, 199, 186);

class XpButtonTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(host.Create()); }
  // The rectangle is given by its corners, so 90 x 30 becomes (10, 10, 100, 40). The check inside
  // is an EXPECT because an ASSERT cannot stand in a function that returns a value.
  std::unique_ptr<CXpButton> Make(int width, int height, const char* text = "", int id = 500) {
    auto button = std::make_unique<CXpButton>();
    EXPECT_TRUE(button->Create(text, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, {10, 10, 10 + width, 10 + height}, &host, static_cast<UINT>(id)));
    return button;
  }
  uitest::CHost host;
};

TEST(XpButtonFace, TheStateChoosesTheFace) {
  // The rows fix the precedence: disabled wins over pressed (face 4), pressed over focused (3),
  // focused over default (0), default over plain (1, else 2).
  const struct {
    bool selected, focused, disabled, isDefault;
    int face;
  } cases[] = {
      {false, false, false, false, 2}, {false, false, false, true, 1}, {false, true, false, true, 0},
      {true, true, false, true, 3},    {false, true, true, false, 4},  {true, false, true, true, 4},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CXpButton::GetDrawIndex(c.selected, c.focused, c.disabled, c.isDefault), c.face)
        << c.selected << c.focused << c.disabled << c.isDefault;
  // A 15-bit pixel fills 2 bytes just as a 16-bit one does, while depths below a byte give 0.
  const std::pair<int, int> sizes[] = {{8, 1}, {15, 2}, {16, 2}, {24, 3}, {32, 4}, {4, 0}, {1, 0}};
  for (const auto& [depth, bytes] : sizes) EXPECT_EQ(CXpButton::GetPixelSize(depth), bytes) << depth;
}

TEST_F(XpButtonTest, TheRegionLeavesOutTheKeyedCornersAtEverySize) {
  // The first size is the faces' own, 51 x 47; the others stretch or shrink them.
  const std::pair<int, int> sizes[] = {{51, 47}, {75, 23}, {120, 60}, {12, 9}};
  auto button = Make(40, 20);
  for (const auto& [width, height] : sizes) {
    button->MoveWindow(10, 10, width, height);
    CRgn region;
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(button->GetWindowRgn(region), ERROR) << width << " x " << height;
    // Three pixels at each corner: the corner and its two neighbours along the edges.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Distances to the nearer side edge and to the nearer of top and bottom. Their sum is
        // below 2 at (0, 0), (1, 0) and (0, 1); (1, 1) gives 2 and stays in the region.
        const int cx = std::min(x, width - 1 - x), cy = std::min(y, height - 1 - y);
        const bool cut = cx + cy < 2;
        EXPECT_EQ(region.PtInRegion(x, y) == FALSE, cut) << width << " x " << height << " at " << x << ", " << y;
      }
  }
  // Make asks for neither style, so the button must add them itself.
  EXPECT_TRUE(button->GetStyle() & WS_CLIPSIBLINGS);
  EXPECT_TRUE(button->GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(XpButtonTest, EachStateShowsItsFaceStretchedWithItsEdgesKept) {
  auto button = Make(90, 30);
  auto other = Make(20, 20, "", 501);
  const int w = 90, h = 30;
  const auto sample = [&](int x, int y) { return uitest::PaintedPixel(*button, x, y); };
  // Normal: the fill in the middle, the light line inside the top edge, no ring.
  EXPECT_EQ(sample(w / 2, h / 2), kNormalFill);
  EXPECT_EQ(sample(w / 2, 1), RGB(255, 255, 255));
  EXPECT_EQ(sample(2, h / 2), kNormalFill);
  EXPECT_EQ(sample(w / 2, 0), kBorder);
  EXPECT_EQ(sample(1, 1), kBorder) << "the rounded corner's inner pixel";
  // Default: a blue ring two pixels in, however long the edge.
  button->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(sample(2, h / 2), kDefaultRing);
  // w - 3 = 87 is two pixels in from the last column, 89.
  EXPECT_EQ(sample(w - 3, h / 2), kDefaultRing);
  EXPECT_EQ(sample(w / 2, h - 3), kDefaultRing);
  // Focused (and default): the orange ring.
  button->SetFocus();
  EXPECT_EQ(sample(2, h / 2), kFocusRing);
  // Pressed.
  button->SetState(TRUE);
  EXPECT_EQ(sample(w / 2, h / 2), kPressedFill);
  EXPECT_EQ(sample(1, h / 2), RGB(200, 199, 192)) << "the shaded inner edge of the pressed face";
  button->SetState(FALSE);
  // Disabled, whatever else.
  other->SetFocus();
  button->EnableWindow(FALSE);
  EXPECT_EQ(sample(w / 2, h / 2), kDisabledFill);
  EXPECT_EQ(sample(0, h / 2), kDisabledBorder);
}

// The box of the pixels darker than the faces, and the darkest red level among them.
struct SInk {
  // Starts inside out: the first dark pixel sets the four sides, and if there is none, left stays
  // above right, which the text test checks first.
  RECT box{1000, 1000, -1, -1};
  int darkest = 255;
};
SInk InkOf(HWND window, int width, int height) {
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  HDC dc = GetDC(window);
  SInk ink;
  // Five pixels are left out at each side, so the dark border and the rings do not count as ink.
  for (int y = 5; y < height - 5; ++y)
    for (int x = 5; x < width - 5; ++x) {
      const COLORREF colour = GetPixel(dc, x, y);
      // The fills have red levels of 226 and more and the pressed face's shaded edge 200, so a
      // limit of 190 leaves them out, while text at 0x10 or 0x80 counts.
      if (GetRValue(colour) >= 190) continue;
      ink.box = {std::min<LONG>(ink.box.left, x), std::min<LONG>(ink.box.top, y), std::max<LONG>(ink.box.right, x), std::max<LONG>(ink.box.bottom, y)};
      ink.darkest = std::min<int>(ink.darkest, GetRValue(colour));
    }
  ReleaseDC(window, dc);
  return ink;
}

TEST_F(XpButtonTest, TheTextIsCentredDarkAndMovesOnePixelWhenPressed) {
  auto button = Make(100, 40, "Convert");
  const SInk normal = InkOf(*button, 100, 40);
  ASSERT_LT(normal.box.left, normal.box.right) << "the text is drawn";
  EXPECT_EQ(normal.darkest, 0x10);
  // Columns run from 0 to 99, so the middle is 49.5. The rows below are allowed more, as Convert
  // has no letter reaching under the line.
  EXPECT_NEAR((normal.box.left + normal.box.right) / 2.0, 49.5, 2.0) << "centred";
  EXPECT_NEAR((normal.box.top + normal.box.bottom) / 2.0, 19.5, 4.0);
  button->SetState(TRUE);
  const SInk pressed = InkOf(*button, 100, 40);
  EXPECT_EQ(pressed.box.left, normal.box.left + 1);
  EXPECT_EQ(pressed.box.top, normal.box.top + 1);
  button->SetState(FALSE);
  button->EnableWindow(FALSE);
  EXPECT_EQ(InkOf(*button, 100, 40).darkest, 0x80) << "grey while disabled";
}

TEST_F(XpButtonTest, AnIconIsCentredAndGreyWhileDisabled) {
  auto button = Make(60, 40);
  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCE(kIconId));
  button->SetIcon(icon);
  // A 16 x 16 icon in the content rectangle (1, 1, 59, 39): its left edge at (1 + 59 - 16 + 1) / 2 = 22.
  EXPECT_EQ(uitest::PaintedPixel(*button, 22, 12), RGB(200, 30, 30));
  EXPECT_EQ(uitest::PaintedPixel(*button, 21, 12), kNormalFill);
  EXPECT_EQ(uitest::PaintedPixel(*button, 30, 20), RGB(30, 30, 200));
  button->SetState(TRUE);
  EXPECT_EQ(uitest::PaintedPixel(*button, 23, 13), RGB(200, 30, 30)) << "pressed: one pixel right and down";
  // This pixel and the next were icon before the press; the fill there shows that the old place
  // was painted over.
  EXPECT_EQ(uitest::PaintedPixel(*button, 22, 13), kPressedFill);
  EXPECT_EQ(uitest::PaintedPixel(*button, 23, 12), kPressedFill);
  button->SetState(FALSE);
  button->EnableWindow(FALSE);
  const COLORREF grey = uitest::PaintedPixel(*button, 22, 12);
  // Equal red, green and blue make a grey of any level; which one is left open.
  EXPECT_TRUE(GetRValue(grey) == GetGValue(grey) && GetGValue(grey) == GetBValue(grey)) << std::hex << grey;
  // The button lets go of the icon before the test destroys it.
  button->SetIcon(nullptr);
  DestroyIcon(icon);
}

TEST_F(XpButtonTest, TheFacesAreLoadedOnceAndFreedWithTheLastButton) {
  auto first = Make(40, 20);
  const HGDIOBJ faces = CXpButton::sButtonBitmap.GetSafeHandle();
  ASSERT_NE(faces, nullptr);
  EXPECT_EQ(CXpButton::sButtonBitmapWidth, 51);
  EXPECT_EQ(CXpButton::sButtonBitmapHeight, 47);
  auto second = Make(40, 20, "", 501);
  EXPECT_EQ(CXpButton::sButtonBitmap.GetSafeHandle(), faces) << "the second button does not load them again";
  EXPECT_EQ(CXpButton::sReferenceCount, 2);
  // One of two users goes: the faces must stay for second to draw with.
  first.reset();
  EXPECT_EQ(CXpButton::sButtonBitmap.GetSafeHandle(), faces);
  EXPECT_EQ(uitest::PaintedPixel(*second, 20, 10), kNormalFill) << "the other button still draws";
  second.reset();
  EXPECT_EQ(CXpButton::sReferenceCount, 0);
  EXPECT_EQ(CXpButton::sButtonBitmap.GetSafeHandle(), nullptr);
  EXPECT_EQ(CXpButton::sButtonDc.GetSafeHdc(), nullptr);
  BITMAP gone{};
  // GetObject returns 0 for a handle that no longer names an object.
  EXPECT_EQ(GetObjectA(faces, sizeof gone, &gone), 0) << "the faces are freed";
}

}  // namespace
