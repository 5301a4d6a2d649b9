/*
 * Builds the main frame the tests drive. File-scope objects hold a menu, accelerator, title,
 * toolbar and drawn button strip, and registering them under IDR_MAIN happens during static
 * initialisation, before a frame asks for them. OnCreate then makes the view and the bars, and the
 * message map sends the three commands to handlers that append their ids to gCommands. That log is
 * shared by all frames and is not emptied here.
 */
#include "mfctests/CTestFrame.h"

#include <algorithm>

namespace mfctests {
namespace {

// Two 16 x 15 button images: light, with a dark square in each, so that a picture shows them.
SPixels ButtonStrip() {
  constexpr int kWidth = 32, kHeight = 15;
  // Rounds the row up to an even byte count: 32 * 3 = 96, and (96 + 1) & ~1 stays 96.
  constexpr int kStride = (kWidth * 3 + 1) & ~1;
  SPixels pixels{kWidth, kHeight, 24, std::vector<BYTE>(static_cast<std::size_t>(kStride * kHeight), 0xF0)};
  for (int y = 4; y < kHeight - 4; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (x % 16 >= 4 && x % 16 < 12) std::fill_n(&pixels.bits[static_cast<std::size_t>(y * kStride + x * 3)], 3, 0x30);
  return pixels;
}

const SMenuTemplate kMenu{{{"&File", 0, MF_POPUP, {{"&Open...\tCtrl+O", ID_OPEN, 0, {}}, {"E&xit", ID_EXIT, 0, {}}}}}};
const SAcceleratorTable kAccelerators{{{FVIRTKEY | FCONTROL, 'O', ID_OPEN}}};
const SStringResource kTitle{"Lustrex"};
const SToolBarResource kToolBar{16, 15, {ID_OPEN, 0, ID_PLAY}};
const SBitmapResource kButtons{ButtonStrip(), {}};
// Must stay below the objects it points to: within one source file, statics are constructed in
// order of definition.
const CResourceRegistration kResources(&kMenu, {{RT_MENU, IDR_MAIN, &kMenu},
                                                {RT_ACCELERATOR, IDR_MAIN, &kAccelerators},
                                                {RT_STRING, IDR_MAIN, &kTitle},
                                                {RT_TOOLBAR, IDR_MAIN, &kToolBar},
                                                {RT_BITMAP, IDR_MAIN, &kButtons}});

}  // namespace

std::vector<UINT> gCommands;

int CTestFrame::OnCreate(LPCREATESTRUCT create) {
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  // The || chain stops at the first failure, so mFailStatusBar acts once the view and the loaded
  // toolbar exist. Returning -1 makes the creation of the window fail.
  if (CFrameWnd::OnCreate(create) == -1 ||
      !mView.CreateControl(nullptr, nullptr, WS_VISIBLE | WS_TABSTOP, {0, 0, 10, 10}, this, AFX_IDW_PANE_FIRST) ||
      !mToolBar.CreateEx(this) || !mToolBar.LoadToolBar(IDR_MAIN) || mFailStatusBar || !mStatusBar.Create(this) ||
      !mStatusBar.SetIndicators(indicators, 4))
    return -1;
  mStatusBar.SetPaneText(0, "Ready");
  return 0;
}

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_OPEN, &CTestFrame::OnOpen)
ON_COMMAND(ID_EXIT, &CTestFrame::OnExit)
ON_COMMAND(ID_PLAY, &CTestFrame::OnPlay)
END_MESSAGE_MAP()

}  // namespace mfctests
