#include "TemplateLayout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <unistd.h>

#include "Screen.h"

#include <wx/display.h>

// GTK's own declarations of the calls made here beneath the toolkit.
extern "C" {
struct _GtkWidget;
void gtk_widget_get_preferred_width(_GtkWidget* widget, int* minimum, int* natural);
void gtk_widget_get_preferred_height_for_width(_GtkWidget* widget, int width, int* minimum, int* natural);
}

namespace wxtest {

namespace {

void PinLook() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lx-dialog-fonts";
  std::filesystem::create_directories(folder);
  // Tests run side by side and share the file: each writes its own copy and moves it into place
  // whole, so no other test reads it half written.
  const std::filesystem::path written = folder / ("fonts.conf." + std::to_string(getpid()));
  std::ofstream(written)
      << "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
         "<dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>"
      << (folder / "cache").string()
      << "</cachedir><alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>"
         "</fontconfig>\n";
  std::filesystem::rename(written, folder / "fonts.conf");
  setenv("FONTCONFIG_FILE", (folder / "fonts.conf").c_str(), 1);
  setenv("GTK_THEME", "Adwaita", 1);
  const char* scaled = std::getenv("LX_UI_SCALED");
  if (scaled && std::string(scaled) == "display") setenv("GDK_SCALE", "2", 1);
  if (scaled && std::string(scaled) == "fonts") setenv("GDK_DPI_SCALE", "1.5", 1);
}

std::string ClassOf(HWND window) {
  char name[64];
  GetClassName(window, name, sizeof name);
  return name;
}

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)); }

bool IsGroupBox(HWND control) {
  return ClassOf(control) == WC_BUTTON && (StyleOf(control) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Controls of one line, which the fit pass grows to their best height.
bool IsOneLine(HWND control) {
  const std::string name = ClassOf(control);
  const DWORD style = StyleOf(control);
  if (name == WC_BUTTON) return (style & BS_TYPEMASK) != BS_GROUPBOX && (style & BS_TYPEMASK) != BS_OWNERDRAW;
  if (name == WC_EDIT || name == WC_IPADDRESS) return !(style & ES_MULTILINE);
  return name == WC_COMBOBOX || name == TRACKBAR_CLASS || name == PROGRESS_CLASS ||
         (name == WC_STATIC && (style & SS_TYPEMASK) <= SS_RIGHT);
}

// One-line edit and address fields.
bool IsField(HWND control) {
  const std::string name = ClassOf(control);
  return (name == WC_EDIT && !(StyleOf(control) & ES_MULTILINE)) || name == WC_IPADDRESS;
}

// GTK's widths for the widget: the least it can be drawn at, and the natural one, at which it
// shows all it holds (for a list, its widest entry and its button; the toolkit's own best size
// would have a button at least as wide as a default button).
std::pair<int, int> Widths(wxWindow* widget) {
  int least = 0, natural = 0;
  gtk_widget_get_preferred_width(reinterpret_cast<_GtkWidget*>(widget->GetHandle()), &least, &natural);
  return {least, natural};
}

// The least height GTK draws the widget at when it is `width` wide: a label's wrapped lines.
int LeastHeight(wxWindow* widget, int width) {
  int least = 0, natural = 0;
  gtk_widget_get_preferred_height_for_width(reinterpret_cast<_GtkWidget*>(widget->GetHandle()), width, &least,
                                            &natural);
  return least;
}

// The part of the control that its parents up to `root` leave in sight, on the screen, as the
// program lays them out.
RECT SeenRect(HWND control, HWND root) {
  RECT seen;
  GetWindowRect(control, &seen);
  for (HWND parent = GetParent(control); parent; parent = GetParent(parent)) {
    RECT client;
    GetClientRect(parent, &client);
    POINT origin{0, 0};
    ClientToScreen(parent, &origin);
    seen = RECT{std::max(seen.left, origin.x), std::max(seen.top, origin.y),
                std::min(seen.right, origin.x + client.right), std::min(seen.bottom, origin.y + client.bottom)};
    if (parent == root) break;
  }
  return seen;
}

// The control's place in the dialog's client area, as the toolkit shows it.
RECT InDialog(HWND dialog, HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  POINT origin{rect.left, rect.top};
  ScreenToClient(dialog, &origin);
  return RECT{origin.x, origin.y, origin.x + rect.right - rect.left, origin.y + rect.bottom - rect.top};
}

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Group boxes and drawn frames hold other controls.
bool IsContainer(HWND control) {
  return IsGroupBox(control) || (ClassOf(control) == WC_STATIC && (StyleOf(control) & SS_TYPEMASK) == SS_ETCHEDFRAME);
}

// Where a control is on the screen at the toolkit's real size: its widget's, or the core's.
wxRect ScreenRectOf(HWND control) {
  if (auto* widget = static_cast<wxWindow*>(GetWindowPeer(control))) return widget->GetScreenRect();
  RECT rect;
  GetWindowRect(control, &rect);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::string Describe(HWND control) {
  const wxRect rect = ScreenRectOf(control);
  return std::to_string(GetDlgCtrlID(control)) + " " + ClassOf(control) + " (" + std::to_string(rect.x) + "," +
         std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" + std::to_string(rect.height) + ")";
}

// At the toolkit's real sizes each control lies inside the dialog, and neighbours keep a gap:
// none overlaps or touches another, whatever it holds.
void ExpectClear(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  const wxRect area(origin.x, origin.y, client.right, client.bottom);
  std::vector<HWND> placed;
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    EXPECT_TRUE(area.Contains(ScreenRectOf(control))) << Describe(control) << " lies inside the dialog";
    for (HWND other : placed) {
      if (!IsContainer(control) && !IsContainer(other)) {
        EXPECT_FALSE(ScreenRectOf(control).Inflate(1, 1).Intersects(ScreenRectOf(other)))
            << Describe(control) << " and " << Describe(other) << " meet";
      }
    }
    placed.push_back(control);
  }
}

}  // namespace

void ExpectTextWhole(HWND control, HWND root) {
  auto* widget = static_cast<wxWindow*>(GetWindowPeer(control));
  if (!widget) return;
  const std::string name = ClassOf(control), text(widget->GetLabel().utf8_str());
  const DWORD style = StyleOf(control);
  const RECT seen = SeenRect(control, root);
  const int width = std::max<int>(0, seen.right - seen.left), height = std::max<int>(0, seen.bottom - seen.top);
  if (width == 0 || height == 0) return;  // out of sight: nothing of it is cut
  const std::string what = Describe(control) + " \"" + text + "\" shows whole in " + std::to_string(width) + " x " +
                           std::to_string(height);
  const bool button = name == WC_BUTTON && (style & BS_TYPEMASK) != BS_GROUPBOX && (style & BS_TYPEMASK) != BS_OWNERDRAW;
  if (button || (name == WC_COMBOBOX && SendMessage(control, CB_GETCOUNT, 0, 0) > 0)) {
    EXPECT_GE(width, Widths(widget).second) << what;
  } else if (name == WC_STATIC && (style & SS_TYPEMASK) <= SS_RIGHT && !text.empty()) {
    EXPECT_GE(width, Widths(widget).first) << what;
    EXPECT_GE(height, LeastHeight(widget, width)) << what;
  }
}

void ExpectTextsWhole(HWND root) {
  std::vector<HWND> parents{root};
  while (!parents.empty()) {
    const HWND parent = parents.back();
    parents.pop_back();
    for (HWND control = GetWindow(parent, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      if (!IsWindowVisible(control)) continue;
      ExpectTextWhole(control, root);
      parents.push_back(control);
    }
  }
}

std::vector<int> DialogTemplateIds() {
  std::vector<int> ids;
  EnumResourceNamesA(nullptr, MAKEINTRESOURCE(RT_DIALOG),
                     [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
                       reinterpret_cast<std::vector<int>*>(param)->push_back(
                           static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
                       return TRUE;
                     },
                     reinterpret_cast<LONG_PTR>(&ids));
  return ids;
}

// The desktop's interface font, in the pinned look: the toolkit's default "Sans" has no family of
// that name in the pinned fonts and fell back on DejaVu's serif face.
const std::pair<std::string, std::string> kPinnedDesktop{"desktop-pinned",
                                                         kTestDesktop + "gtk-font-name=DejaVu Sans 10\n"};

void PinnedLookTest::SetUp() {
  PinLook();
  mDesktop = kPinnedDesktop;
  WxTest::SetUp();
}

void TemplateLayoutTest::SetUp() {
  PinLook();
  mDesktop = kPinnedDesktop;
  WxTest::SetUp();
}

void TemplateLayoutTest::CheckLayout(EOverlap overlap) {
  const int id = GetParam();
  HWND host = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 700);
  HWND dialog = CreateDialogParamA(nullptr, MAKEINTRESOURCE(id), host, nullptr, 0);
  ASSERT_TRUE(dialog);
  RECT outer;
  GetWindowRect(dialog, &outer);
  const wxSize display = wxGetDisplaySize();
  if (outer.right - outer.left > display.x || outer.bottom - outer.top > display.y)
    GTEST_SKIP() << "the dialog is larger than the display at this scale (" << display.x << " x " << display.y << ")";
  ShowWindow(dialog, SW_SHOW);
  // Laid out and drawn: a page is shown in the host's frame, a dialog in a frame of its own.
  ASSERT_TRUE(UntilOnScreen((StyleOf(dialog) & WS_CHILD) ? host : dialog));
  RECT client;
  GetClientRect(dialog, &client);
  std::vector<HWND> shown;
  for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    const int controlId = GetDlgCtrlID(control);
    const RECT rect = InDialog(dialog, control);
    EXPECT_GE(rect.left, 0) << controlId;
    EXPECT_GE(rect.top, 0) << controlId;
    EXPECT_LE(rect.right, client.right) << controlId;
    EXPECT_LE(rect.bottom, client.bottom) << controlId;
    if (IsWindowVisible(control) && !IsGroupBox(control)) shown.push_back(control);
    wxWindow* widget = Peer(control);
    if (!widget || !IsOneLine(control)) continue;
    // At least the height GTK draws it at, measured now: the toolkit's own best size of a field
    // depends on when it was first asked (less before the field's window shows, more after).
    const int least = LeastHeight(widget, widget->GetSize().x);
    EXPECT_GE(widget->GetSize().y, least) << controlId << " " << ClassOf(control);
    // A field's own rectangle holds it too, so its frame and text keep out of its neighbours' rows.
    if (IsField(control)) {
      EXPECT_GE(rect.bottom - rect.top, least) << controlId << " " << ClassOf(control) << ": its rectangle";
    }
    const wxRect inParent(widget->GetPosition(), widget->GetSize());
    EXPECT_TRUE(wxRect(widget->GetParent()->GetClientSize()).Contains(inParent)) << controlId;
  }
  for (std::size_t i = 0; overlap == EOverlap::kNone && i < shown.size(); ++i)
    for (std::size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(Overlap(InDialog(dialog, shown[i]), InDialog(dialog, shown[j])))
          << GetDlgCtrlID(shown[i]) << " " << ClassOf(shown[i]) << " and " << GetDlgCtrlID(shown[j]) << " "
          << ClassOf(shown[j]);
  if (overlap == EOverlap::kClear) ExpectClear(dialog);
  ExpectTextsWhole(dialog);
  wxWindow* window = (StyleOf(dialog) & WS_CHILD) ? Peer(dialog) : Peer(dialog)->GetParent();
  const char* scaled = std::getenv("LX_UI_SCALED");
  const std::string name = "dialog-" + std::to_string(id) + (scaled ? std::string("-") + scaled : "");
  EXPECT_TRUE(SaveScreenshot(window->GetScreenRect(), name)) << name;
}

}  // namespace wxtest
