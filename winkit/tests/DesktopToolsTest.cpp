// The tools that work on the whole desktop, on the X display: the screen's device context, the
// drag indicator's XOR rectangle and global hot keys pressed through XTest.
#include <vector>

#include "enginebase/CBroadcaster.h"
#include "win32/HotKey.h"
#include "winkit/CDragIndicator.h"
#include "winkit/CHotKeyListener.h"
#include "DesktopFixture.h"
#include <X11/keysym.h>

namespace {

unsigned long Pattern(int x, int y) { return (static_cast<unsigned long>(x * 3) << 16) | (static_cast<unsigned long>(y * 5) << 8) | 0x40; }

TEST_F(DesktopTest, TheDesktopsDcReadsTheScreensPixels) {
  MakeWindow(100, 60, 80, 50, Pattern);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, HORZRES), DisplayWidth(mDisplay, DefaultScreen(mDisplay)));
  EXPECT_EQ(GetDeviceCaps(screen, VERTRES), DisplayHeight(mDisplay, DefaultScreen(mDisplay)));
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
  // A 24-bit bottom-up bitmap, which the copy converts to, and a part off the screen's left.
  struct {
    BITMAPINFOHEADER header;
  } info{{sizeof(BITMAPINFOHEADER), 120, 70, 1, 24, BI_RGB, 0, 0, 0, 0, 0}};
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP dib = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  ASSERT_TRUE(BitBlt(memory, 0, 0, 120, 70, screen, 90, 50, SRCCOPY));
  SelectObject(memory, old);
  const auto* pixels = static_cast<const BYTE*>(bits);
  const int stride = (120 * 3 + 3) / 4 * 4;
  int differing = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 80; ++x) {
      const BYTE* pixel = pixels + (69 - (y + 10)) * stride + (x + 10) * 3;
      differing += ((static_cast<unsigned long>(pixel[2]) << 16) | (static_cast<unsigned long>(pixel[1]) << 8) | pixel[0]) != Pattern(x, y);
    }
  EXPECT_EQ(differing, 0);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST_F(DesktopTest, TheDragIndicatorXorsItsDottedRectangleOntoTheScreen) {
  MakeWindow(0, 0, 120, 120, [](int, int) { return 0x336699UL; });
  std::vector<unsigned long> before;
  for (int x = 0; x < 60; ++x) before.push_back(ScreenPixel(x, 5));
  CDragIndicator indicator(nullptr);
  RECT rect{};
  EXPECT_FALSE(indicator.GetDrawRect(rect));
  indicator.Drag(10, 10);
  EXPECT_EQ(ScreenPixel(10, 10), 0x336699UL) << "the anchor alone draws nothing";
  indicator.Drag(50, 5);
  ASSERT_TRUE(indicator.GetDrawRect(rect));
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 5);
  EXPECT_EQ(rect.right, 50);
  EXPECT_EQ(rect.bottom, 10);
  // Every other pixel of the top edge is inverted, from the corner on.
  EXPECT_EQ(ScreenPixel(10, 5), 0x336699UL ^ 0xFFFFFF);
  EXPECT_EQ(ScreenPixel(11, 5), 0x336699UL);
  EXPECT_EQ(ScreenPixel(12, 5), 0x336699UL ^ 0xFFFFFF);
  indicator.Draw();  // drawn already: nothing changes
  EXPECT_EQ(ScreenPixel(12, 5), 0x336699UL ^ 0xFFFFFF);
  indicator.Undraw();
  indicator.Undraw();
  for (int x = 0; x < 60; ++x) EXPECT_EQ(ScreenPixel(x, 5), before[x]) << "x " << x;
  indicator.Move(0, 0, 100, 100);
  EXPECT_EQ(ScreenPixel(0, 0), 0x336699UL ^ 0xFFFFFF);
  indicator.Undraw();
  EXPECT_EQ(ScreenPixel(0, 0), 0x336699UL);
}

// Records the values of kHotKeyMessage.
class CHotKeys final : public CListener {
 public:
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kHotKeyMessage) values.push_back(reinterpret_cast<ULONG_PTR>(p1));
    return CListener::ListenToMessage(message, p1, p2);
  }
  std::vector<ULONG_PTR> values;
};

// A window that hands its WM_HOTKEY to the listener, as the owner of hot keys does.
LRESULT HotKeyWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_HOTKEY) return DefWindowProc(window, message, wParam, lParam);
  reinterpret_cast<CHotKeyListener*>(GetWindowLongPtr(window, GWLP_USERDATA))->Process(static_cast<int>(wParam));
  return 0;
}

TEST_F(DesktopTest, AHotKeyPressedAnywhereReachesItsWindowAndIsBroadcastWithItsValue) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = HotKeyWindow;
  windowClass.lpszClassName = "LxHotKeyWindow";
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(0, "LxHotKeyWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CHotKeyListener listener;
  CHotKeys heard;
  listener.AddListener(&heard);
  SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&listener));
  listener.SetWindow(window);
  listener.Add(7, true, true, false, 'R');
  listener.Add(0xC123, false, false, true, 0x70);  // no integer atom: id 0
  EXPECT_EQ(listener.GetFlagById(7), 7u);
  EXPECT_EQ(listener.GetFlagById(0), 0xC123u);

  PressKey(XK_r, {XK_Control_L, XK_Alt_L});
  ASSERT_TRUE(PumpUntil([&] { return !heard.values.empty(); }));
  EXPECT_EQ(heard.values, std::vector<ULONG_PTR>{7});
  // Caps Lock held does not change the key; another modifier does.
  PressKey(XK_r, {XK_Control_L, XK_Alt_L, XK_Shift_L});
  PressKey(XK_r, {XK_Caps_Lock, XK_Control_L, XK_Alt_L});
  PressKey(XK_Caps_Lock, {});  // the lock off again
  ASSERT_TRUE(PumpUntil([&] { return heard.values.size() >= 2; }));
  EXPECT_EQ(heard.values, (std::vector<ULONG_PTR>{7, 7}));

  listener.Process(99);  // no such id
  EXPECT_EQ(heard.values.size(), 2u);
  // The same combination once more is refused, for this window or any.
  EXPECT_FALSE(RegisterHotKey(window, 8, MOD_CONTROL | MOD_ALT, 'R'));

  listener.Reset();
  EXPECT_EQ(listener.GetFlagById(7), 0u);
  PressKey(XK_r, {XK_Control_L, XK_Alt_L});
  EXPECT_FALSE(PumpUntil([&] { return heard.values.size() > 2; }));
  // Free again, the key can be registered anew.
  EXPECT_TRUE(RegisterHotKey(window, 8, MOD_CONTROL | MOD_ALT, 'R'));
  EXPECT_TRUE(UnregisterHotKey(window, 8));
  EXPECT_FALSE(UnregisterHotKey(window, 8));
  listener.RemoveListener(&heard);
  DestroyWindow(window);
}

TEST(IntegerAtoms, AreTheirNumberInTheirRangeAndNamesGetAtomsOfTheirOwn) {
  EXPECT_EQ(GlobalAddAtomA(MAKEINTATOM(7)), 7);
  EXPECT_EQ(GlobalAddAtomA(MAKEINTATOM(0xBFFF)), 0xBFFF);
  EXPECT_EQ(GlobalAddAtomA(MAKEINTATOM(0)), 0);
  EXPECT_EQ(GlobalAddAtomA(MAKEINTATOM(0xC000)), 0);
  const ATOM named = GlobalAddAtomA("Lustrex Record");
  EXPECT_GE(named, 0xC000);
  EXPECT_EQ(GlobalAddAtomA("lustrex record"), named);
  EXPECT_NE(GlobalAddAtomA("Lustrex Stop"), named);
}

}  // namespace
