/*
 * Checks that resources compiled into a program are found by type and id, loaded as handles and
 * put to use. The constants at the top are the program's own resources. sResources registers them
 * before the tests run, and a test library adds a second set for the lookup test. Lookups with a
 * null module search the program and then its loaded library, while a module handle limits the
 * search to that module. The bitmap tests switch the display scale by installing a backend for the
 * length of a scope, and the accelerator test replaces the keyboard state with a hook.
 */
#include <gtest/gtest.h>

#include "win32/WindowBackend.h"
#include "win32/Windows.h"

namespace {

// Builds a 24-bit picture with every byte set to value, so one pixel is enough to tell which
// drawing was loaded. Rows are padded to an even byte count: width 3 needs 9 bytes and gets (9 +
// 1) / 2 * 2 = 10, so a 3 by 3 picture holds 30 bytes, while width 4 stays at 12.
SPixels Solid(int width, int height, BYTE value) {
  const int row = (width * 3 + 1) / 2 * 2;
  return {width, height, 24, std::vector<BYTE>(static_cast<std::size_t>(row * height), value)};
}

const SStringResource kProgramString{"the program's"};
// The second drawing is the double-size one, with its own fill value. kPlain leaves it empty,
// which makes the loader fall back to the normal drawing.
const SBitmapResource kLogo{Solid(4, 2, 0x10), Solid(8, 4, 0x20)};
const SBitmapResource kPlain{Solid(3, 3, 0x30), {}};
// The mask has one bit per pixel: 16 pixels take 2 bytes, and 16 rows make the 32 bytes.
const SIconResource kVideoIcon{Solid(16, 16, 0x40), {16, 16, 1, std::vector<BYTE>(32, 0)}, {}, {}};
// The trailing 7 and 8 are the hotspot, which makes this entry a cursor; the test reads the 7 back
// as xHotspot.
const SIconResource kPicker{Solid(16, 16, 0x50), {16, 16, 1, std::vector<BYTE>(32, 0)}, {}, {}, 7, 8};
const SAcceleratorTable kKeys{{{FVIRTKEY | FCONTROL, 'O', 57601}, {FVIRTKEY, VK_DELETE, 32772}}};
const SToolBarResource kToolBar{16, 15, {32771, 32772, 0, 32773}};
const SMenuTemplate kMenu{{{"&File", 0, MF_POPUP, {{"E&xit", 57665, MF_STRING, {}}}}}};

// Entries hold untyped addresses, so the resource type must match the struct it points to: readers
// cast back on the strength of the type alone. The constants stand above this object because
// statics in one source file are constructed in order of declaration. Its own address serves as
// the first argument, which is allowed before construction has finished.
const CResourceRegistration sResources(&sResources, {
    {RT_STRING, 7, &kProgramString},
    {RT_BITMAP, 130, &kLogo},
    {RT_BITMAP, 131, &kPlain},
    {RT_GROUP_ICON, 130, &kVideoIcon},
    {RT_CURSOR, 10085, &kPicker},
    {RT_ACCELERATOR, 128, &kKeys},
    {RT_TOOLBAR, 130, &kToolBar},
    {RT_MENU, 128, &kMenu},
});

// Text longer than 63 characters would be cut to fit. An id that isn't found comes back as an
// empty string, which the lookup test relies on.
std::string String(HMODULE module, UINT id) {
  char text[64];
  LoadStringA(module, id, text, sizeof text);
  return text;
}

TEST(ResourceTest, TheProgramComesFirstThenItsLibrariesAndAModuleHasOnlyItsOwn) {
  HMODULE library = LoadLibraryA(LX_TEST_MODULE);
  ASSERT_TRUE(library);
  // Id 7 exists in both places and the program's wins; id 8 is found by going on to the library.
  EXPECT_EQ(String(nullptr, 7), "the program's");
  EXPECT_EQ(String(nullptr, 8), "only in the module");
  EXPECT_EQ(String(library, 7), "the module's");
  EXPECT_EQ(String(GetModuleHandleA(nullptr), 8), "") << "not among the program's own";
  HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCE(8), MAKEINTRESOURCE(RT_STRING));
  EXPECT_EQ(GetResourceModule(found), library) << "the module is the handle LoadLibrary gives";
  // Clearing the error first proves that the code read below comes from this failed lookup and not
  // from an earlier call.
  SetLastError(0);
  EXPECT_FALSE(FindResourceA(nullptr, MAKEINTRESOURCE(9), MAKEINTRESOURCE(RT_STRING)));
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_FALSE(FindResourceA(nullptr, "named", MAKEINTRESOURCE(RT_STRING)));
  EXPECT_FALSE(FindResourceA(nullptr, MAKEINTRESOURCE(130), MAKEINTRESOURCE(RT_DIALOG)))
      << "ids are kept apart by type";
  std::vector<int> strings;
  // The lambda captures nothing, so that it can convert to a plain function pointer; the vector
  // travels through param instead. A numeric resource name is the id itself stored in the pointer,
  // so it is cast back and never read as text.
  EnumResourceNamesA(nullptr, MAKEINTRESOURCE(RT_STRING), [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
    reinterpret_cast<std::vector<int>*>(param)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
  }, reinterpret_cast<LONG_PTR>(&strings));
  // The program's 7 comes first, then the library's 7 and 8: an id present in both is reported
  // twice, not merged.
  EXPECT_EQ(strings, (std::vector<int>{7, 7, 8}));
  char cut[8];
  // Eight bytes leave room for seven characters and the terminator, and the result counts the
  // characters copied without it.
  EXPECT_EQ(LoadStringA(nullptr, 7, cut, sizeof cut), 7);
  EXPECT_STREQ(cut, "the pro");
  FreeLibrary(library);
}

// Installs itself as the window backend while it lives. The destructor sets the backend to null
// rather than to an earlier one, so these objects must not be nested.
class CScaledBackend : public CWindowBackend {
 public:
  explicit CScaledBackend(int scale) : mScale(scale) { SetWindowBackend(this); }
  ~CScaledBackend() override { SetWindowBackend(nullptr); }
  int ScaleFactor() override { return mScale; }

 private:
  int mScale;
};

// Consumes the bitmap: the handle is dead afterwards, so anything else wanted from it must be
// asked first.
BITMAP Describe(HBITMAP bitmap) {
  BITMAP description{};
  GetObjectA(bitmap, sizeof description, &description);
  DeleteObject(bitmap);
  return description;
}

TEST(ResourceTest, BitmapsAndIconsComeAtTheDisplaysScale) {
  // The drawing for the display, which knows the scale it shows at.
  const struct {
    int display, id;
    LONG width;
    int scale;
    const char* what;
  } cases[] = {{1, 130, 4, 1, "normal"}, {2, 130, 8, 2, "the double-size drawing"}, {2, 131, 3, 1, "no double-size drawing"}};
  for (const auto& each : cases) {
    CScaledBackend display(each.display);
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCE(each.id));
    // Has to come before Describe, which deletes the bitmap.
    EXPECT_EQ(GetBitmapScale(bitmap), each.scale) << each.what;
    EXPECT_EQ(Describe(bitmap).bmWidth, each.width) << each.what;
  }
  // The loop's last backend is gone by now, so this loads the normal drawing, filled with 0x10.
  HBITMAP logo = LoadBitmapA(nullptr, MAKEINTRESOURCE(130));
  BYTE pixel[3] = {};
  GetBitmapBits(logo, sizeof pixel, pixel);
  EXPECT_EQ(pixel[0], 0x10);
  DeleteObject(logo);
  EXPECT_FALSE(LoadBitmapA(nullptr, MAKEINTRESOURCE(999)));

  HICON icon = LoadIconA(nullptr, MAKEINTRESOURCE(130));
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  EXPECT_TRUE(info.fIcon);
  // GetIconInfo hands out bitmaps that the caller must delete; Describe does that for both here.
  EXPECT_EQ(Describe(info.hbmColor).bmWidth, 16);
  EXPECT_EQ(Describe(info.hbmMask).bmBitsPixel, 1);
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));

  HCURSOR picker = LoadCursorA(nullptr, MAKEINTRESOURCE(10085));
  ASSERT_TRUE(GetIconInfo(picker, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 7u);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // Zero marks a cursor that came from a resource and not from the system's set.
  EXPECT_EQ(GetStandardCursorId(picker), 0);
  HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  EXPECT_EQ(GetStandardCursorId(wait), 32514);
  // Standard cursors are shared: the same handle again, and destroying it leaves it.
  EXPECT_EQ(LoadCursorA(nullptr, IDC_WAIT), wait);
  EXPECT_FALSE(DestroyIcon(wait));
  EXPECT_EQ(GetStandardCursorId(wait), 32514);
  DestroyIcon(picker);
}

// Key state as the hook reports it: the high bit, 0x8000, means the key is down. Keys other than
// Ctrl always read as up.
SHORT gControl = 0;
SHORT ControlDown(int key) { return key == VK_CONTROL ? gControl : SHORT{0}; }

TEST(ResourceTest, AcceleratorsTurnKeysIntoCommandsAndOtherKindsAreReadAsData) {
  WNDCLASS windowClass{};
  std::vector<WPARAM> commands;
  // A window procedure can't capture locals, so it reaches the test's vector through this static
  // pointer. The vector lives on the stack, so the window has to be destroyed before the test
  // returns.
  static std::vector<WPARAM>* sCommands = nullptr;
  sCommands = &commands;
  windowClass.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_COMMAND) sCommands->push_back(wp);
    return DefWindowProc(w, m, wp, lp);
  };
  windowClass.lpszClassName = "AcceleratorFrame";
  RegisterClass(&windowClass);
  HWND frame = CreateWindowEx(0, "AcceleratorFrame", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HACCEL keys = LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(128));
  ASSERT_TRUE(keys);
  // From here on modifiers are read from gControl, not from a real keyboard; the hook is removed
  // again before the results are compared.
  SetKeyStateHook(&ControlDown);
  MSG open{frame, WM_KEYDOWN, 'O', 0, 0, {}};
  EXPECT_FALSE(TranslateAcceleratorA(frame, keys, &open)) << "without Ctrl";
  gControl = static_cast<SHORT>(0x8000);
  EXPECT_TRUE(TranslateAcceleratorA(frame, keys, &open));
  // Modifiers must match exactly: Ctrl is still down here, so the plain Delete entry is passed
  // over until gControl goes back to 0.
  MSG remove{frame, WM_KEYDOWN, VK_DELETE, 0, 0, {}};
  EXPECT_FALSE(TranslateAcceleratorA(frame, keys, &remove)) << "Ctrl is not part of Delete's entry";
  gControl = 0;
  EXPECT_TRUE(TranslateAcceleratorA(frame, keys, &remove));
  MSG up{frame, WM_KEYUP, VK_DELETE, 0, 0, {}};
  EXPECT_FALSE(TranslateAcceleratorA(frame, keys, &up));
  SetKeyStateHook(nullptr);
  // The high word 1 tells a command from an accelerator apart from a menu's 0: 57601 arrives as
  // 65536 + 57601 = 123137. Two entries also prove that the three refused messages sent no
  // command.
  EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(57601, 1), MAKEWPARAM(32772, 1)}));
  EXPECT_TRUE(DestroyAcceleratorTable(keys));
  DestroyWindow(frame);
  UnregisterClass("AcceleratorFrame", nullptr);

  // For kinds without a loader of their own, find, load and lock lead to the registered struct
  // itself. The cast is unchecked and holds because RT_TOOLBAR was registered with an
  // SToolBarResource.
  const auto* toolbar = static_cast<const SToolBarResource*>(
      LockResource(LoadResource(nullptr, FindResourceA(nullptr, MAKEINTRESOURCE(130), MAKEINTRESOURCE(RT_TOOLBAR)))));
  ASSERT_TRUE(toolbar);
  EXPECT_EQ(toolbar->commands.size(), 4u);
  const auto* menu = static_cast<const SMenuTemplate*>(
      LockResource(LoadResource(nullptr, FindResourceA(nullptr, MAKEINTRESOURCE(128), MAKEINTRESOURCE(RT_MENU)))));
  ASSERT_TRUE(menu);
  // The outer item is the File popup and the inner one its first entry.
  EXPECT_STREQ(menu->items[0].items[0].text, "E&xit");
}

}  // namespace
