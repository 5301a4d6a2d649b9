/*
 * Checks static controls that show text or a bitmap: the image messages, click notices, the size
 * of the client area and bitmaps loaded from resources. Who deletes a bitmap depends on how it
 * arrived: one set by message stays with the test, while one the control loaded from its own text
 * is gone once the control is destroyed.
 */
#include <vector>

#include "ControlFixture.h"
#include "win32/Resource.h"

namespace {

using StaticTest = ControlTest;

TEST_F(StaticTest, TextsPicturesAndClicksWhenAsked) {
  HWND text = Make(WC_STATIC, SS_RIGHT, "Timecode", 10031);
  HWND picture = Make(WC_STATIC, SS_BITMAP, "", 10058);
  HWND notify = Make(WC_STATIC, SS_NOTIFY, "Picker", 11064);
  HBITMAP logo = CreateBitmap(8, 8, 1, 24, nullptr);
  HBITMAP other = CreateBitmap(8, 8, 1, 24, nullptr);
  Run(picture, {
                   {"no picture", STM_GETIMAGE, IMAGE_BITMAP, LPARAM{0}, 0, {}},
                   {"set", STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo), 0, {}},
                   {"replace returns the old", STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(other),
                    reinterpret_cast<LRESULT>(logo), {}},
                   {"icons apart", STM_GETICON, 0, LPARAM{0}, 0, {}},
                   {"dialog code", WM_GETDLGCODE, 0, LPARAM{0}, DLGC_STATIC, {}},
               });
  Run(text, {{"a plain static is silent", WM_LBUTTONDOWN, MK_LBUTTON, LPARAM{0}, 0, {}}});
  Run(notify, {{"SS_NOTIFY clicks", WM_LBUTTONDOWN, MK_LBUTTON, LPARAM{0}, 0, {Command(11064, STN_CLICKED)}},
               {"and double clicks", WM_LBUTTONDBLCLK, MK_LBUTTON, LPARAM{0}, 0, {Command(11064, STN_DBLCLK)}}});
  // Reaches the control through its parent and id, so it also shows that Make gave it the id
  // 10031.
  SetDlgItemText(parent, 10031, "00:00:01");
  EXPECT_EQ(TextOf(text), "00:00:01");
  // The test created both bitmaps and handed them over by message, so it deletes them itself.
  DeleteObject(logo);
  DeleteObject(other);
}

// A half-sunken static has a one-pixel edge round its client area, as a bordered one has.
TEST_F(StaticTest, ASunkenStaticsClientAreaLiesInsideItsEdge) {
  struct SCase {
    const char* name;
    DWORD style;
    // Width of the edge on one side. The client area loses it twice in each direction: 120 x 20
    // with an inset of 1 leaves 118 x 18.
    LONG inset;
  };
  for (const SCase& test : std::vector<SCase>{{"plain", SS_LEFT, 0}, {"WS_BORDER", SS_LEFT | WS_BORDER, 1},
                                              {"SS_SUNKEN", SS_LEFT | SS_SUNKEN, 1}}) {
    HWND text = Make(WC_STATIC, test.style, "Width", 11079, 120, 20);
    RECT client{};
    GetClientRect(text, &client);
    EXPECT_EQ(client.right, 120 - 2 * test.inset) << test.name;
    EXPECT_EQ(client.bottom, 20 - 2 * test.inset) << test.name;
    // Maps the client area's corner to the screen; its distance from the window's left side is the
    // width of the edge there.
    POINT origin{0, 0};
    ClientToScreen(text, &origin);
    RECT rect{};
    GetWindowRect(text, &rect);
    EXPECT_EQ(origin.x - rect.left, test.inset) << test.name;
    DestroyWindow(text);
  }
}

// A 5 x 3 picture of the program's resources.
const SBitmapResource kPicture{{5, 3, 24, std::vector<BYTE>(16 * 3, 0x80)}, {}};
// Registers the picture under the number 7301 before the tests run. It keeps the address of
// kPicture, which therefore has to live as long.
const CResourceRegistration kResources(&kPicture, {{RT_BITMAP, 7301, &kPicture}});

TEST_F(StaticTest, APictureNamedByTheTemplateIsLoadedAndGoesWithTheControl) {
  // The text "#7301" names the resource by number instead of being shown.
  HWND picture = Make(WC_STATIC, SS_BITMAP, "#7301", 10058);
  const auto bitmap = reinterpret_cast<HBITMAP>(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP size{};
  ASSERT_TRUE(GetObjectA(bitmap, sizeof size, &size));
  EXPECT_EQ(size.bmWidth, 5);
  EXPECT_EQ(size.bmHeight, 3);
  DestroyWindow(picture);
  // The handle is used once more only to show that it no longer names a bitmap.
  EXPECT_FALSE(GetObjectA(bitmap, sizeof size, &size)) << "deleted with its control";

  // These names must load nothing: 7399 is not registered here, and "7301" lacks the leading '#'.
  for (const char* name : {"#7399", "7301", ""}) {
    HWND none = Make(WC_STATIC, SS_BITMAP, name, 10058);
    EXPECT_EQ(SendMessage(none, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << name;
    DestroyWindow(none);
  }
  HWND text = Make(WC_STATIC, SS_LEFT, "#7301", 10023);
  EXPECT_EQ(SendMessage(text, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "a text static shows its text";
}

}  // namespace
