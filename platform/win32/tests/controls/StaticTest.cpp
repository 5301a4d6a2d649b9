#include "ControlFixture.h"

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
  SetDlgItemText(parent, 10031, "00:00:01");
  EXPECT_EQ(TextOf(text), "00:00:01");
  DeleteObject(logo);
  DeleteObject(other);
}

}  // namespace
