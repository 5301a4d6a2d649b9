#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "WxTest.h"


namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 128);

// Drawing on a window's paint DC through the backend, at normal size and (LX_UI_SCALED=display)
// on a double-size display.
class WindowDrawingTest : public wxtest::WxTest {
 protected:
  void SetUp() override {
    const char* scaled = std::getenv("LX_UI_SCALED");
    mScale = scaled && std::string(scaled) == "display" ? 2 : 1;
    if (mScale == 2) setenv("GDK_SCALE", "2", 1);
    wxtest::WxTest::SetUp();
  }
  int mScale = 1;
};

TEST_F(WindowDrawingTest, TextAndFillsDrawnInAPaintAppearOnTheWindow) {
  LX_SKIP_WITHOUT_DISPLAY();
  HFONT font = CreateFontA(-28, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  int paints = 0;
  handlers[WM_PAINT] = [&](HWND window, WPARAM, LPARAM) -> LRESULT {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    HBRUSH paper = CreateSolidBrush(kPaper);
    FillRect(dc, &client, paper);
    DeleteObject(paper);
    const HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, kInk);
    SetBkMode(dc, TRANSPARENT);
    RECT line{10, 10, client.right, 60};
    DrawTextA(dc, "Lustrex", -1, &line, DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    EndPaint(window, &paint);
    ++paints;
    PostMessage(window, WM_NULL, 0, 0);  // the loop looks again once the drawing is over
    return 0;
  };
  // The first paint, then one asked for after it: the first drawing is on the screen by then.
  HWND window = Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 240, 80);
  SetTimer(window, wxtest::kWatchdog, 20000, nullptr);
  RunModalLoop([&] { return paints > 0; });
  InvalidateRect(window, nullptr, FALSE);
  RunModalLoop([&] { return paints > 1; });
  KillTimer(window, wxtest::kWatchdog);
  ASSERT_GT(paints, 1);

  const wxImage shot = wxtest::ScreenImage(static_cast<wxWindow*>(GetWindowPeer(window))->GetScreenRect());
  ASSERT_TRUE(shot.IsOk());
  // The shot is in the display's pixels (twice the layout's on a double-size display).
  const double density = shot.GetWidth() / 240.0;
  int inked = 0;
  for (int y = 0; y < shot.GetHeight(); ++y)
    for (int x = 0; x < shot.GetWidth(); ++x)
      inked += shot.GetBlue(x, y) > 90 && shot.GetRed(x, y) < 60 && shot.GetGreen(x, y) < 60;
  // "Lustrex" in 28-pixel bold: a few hundred layout pixels of ink.
  EXPECT_GT(inked, 150 * density * density);
  // The paper around it is white.
  EXPECT_EQ(shot.GetRed(shot.GetWidth() - 3, shot.GetHeight() - 3), 255);
  EXPECT_EQ(shot.GetBlue(2, shot.GetHeight() - 3), 255);

  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  std::filesystem::create_directories("artefacts");
  EXPECT_TRUE(shot.SaveFile("artefacts/drawing-scale" + std::to_string(mScale) + ".png", wxBITMAP_TYPE_PNG));
  DestroyWindow(window);
  DeleteObject(font);
}

}  // namespace
