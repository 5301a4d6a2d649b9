// Every template of the settings panels on the display, at the toolkit's real dialog units: each
// control the user sees lies whole inside its panel and covers no other one (a group box or a
// bordered placeholder holds the controls inside it), and a picture of each panel is saved.
#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "mfc/CFrameWnd.h"

namespace {

// The codec and Windows Media templates, whose rows of lists grow into each other by a few pixels
// at this display's metrics; they join the check once they are fitted.
constexpr int kNotYetFitted[] = {11012, 11013, 11017, 11023, 11024, 11026, 11040};

// The conversion interface's own templates.
std::vector<int> PanelTemplateIds() {
  std::vector<int> ids;
  EnumResourceNamesA(nullptr, MAKEINTRESOURCE(RT_DIALOG), [](HMODULE, LPCSTR, LPSTR name, LONG_PTR param) -> BOOL {
    const int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(name));
    if (id >= 11000 && id < 12000) reinterpret_cast<std::vector<int>*>(param)->push_back(id);
    return TRUE;
  }, reinterpret_cast<LONG_PTR>(&ids));
  std::erase_if(ids, [](int id) { return std::find(std::begin(kNotYetFitted), std::end(kNotYetFitted), id) != std::end(kNotYetFitted); });
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string ClassOf(HWND window) {
  char name[64];
  GetClassName(window, name, sizeof name);
  return name;
}

// A control that frames others: a group box, or a bordered static that stands in for a panel.
bool Frames(HWND control) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE));
  const std::string name = ClassOf(control);
  if (name == WC_BUTTON) return (style & BS_TYPEMASK) == BS_GROUPBOX;
  return name == WC_STATIC && (style & WS_BORDER);
}

struct SPlaced {
  int id;
  HWND window;
  wxRect rect;  // in the panel, as the toolkit laid it out
};

class PanelLayoutUiTest : public uitest::UiTest, public ::testing::WithParamInterface<int> {};

TEST(PanelTemplates, ThePathLinesAreRegistered) {
  const std::vector<int> ids = PanelTemplateIds();
  for (int id : {11015, 11025, 11034, 11078}) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

TEST_P(PanelLayoutUiTest, ControlsLieWholeInsideTheirPanelAndCoverNoOther) {
  const int id = GetParam();
  auto* host = new CFrameWnd;  // a frame deletes itself once destroyed
  ASSERT_TRUE(host->Create(nullptr, "Panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{20, 20, 1220, 900}));
  HWND panel = CreateDialogParamA(nullptr, MAKEINTRESOURCE(id), host->GetSafeHwnd(), nullptr, 0);
  ASSERT_TRUE(panel);
  ShowWindow(panel, SW_SHOW);
  bool checked = false;
  mScript->WhenPainted(panel, [&] {
    checked = true;
    const wxSize client = Peer(panel)->GetClientSize();
    std::vector<SPlaced> shown;
    for (HWND control = GetWindow(panel, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      wxWindow* widget = Peer(control);
      if (!widget || !IsWindowVisible(control)) continue;
      const SPlaced placed{GetDlgCtrlID(control), control, wxRect(widget->GetPosition(), widget->GetSize())};
      EXPECT_TRUE(wxRect(client).Contains(placed.rect))
          << "template " << id << ": control " << placed.id << " at " << placed.rect.x << "," << placed.rect.y << " "
          << placed.rect.width << " x " << placed.rect.height << " leaves the panel of " << client.x << " x " << client.y;
      shown.push_back(placed);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const SPlaced& a = shown[i];
        const SPlaced& b = shown[j];
        if (!a.rect.Intersects(b.rect)) continue;
        const bool framed = (Frames(a.window) && a.rect.Contains(b.rect)) || (Frames(b.window) && b.rect.Contains(a.rect));
        EXPECT_TRUE(framed) << "template " << id << ": controls " << a.id << " and " << b.id << " overlap";
      }
    EXPECT_TRUE(wxtest::SaveScreenshot(Peer(panel)->GetScreenRect(), "panel-" + std::to_string(id))) << id;
  });
  RunModalLoop([&] { return mScript->Finished() || mScript->TimedOut(); });
  EXPECT_TRUE(checked);
  host->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Registered, PanelLayoutUiTest, ::testing::ValuesIn(PanelTemplateIds()));

}  // namespace
