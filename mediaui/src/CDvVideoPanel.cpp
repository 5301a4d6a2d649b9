/*
 * Shows the live picture of the first camcorder in the system's DV list, centred at 4:3 on a black
 * panel. Refresh drives it: it reads the list, compares the first device with the names
 * mAdministrator holds, and rebuilds playback when they differ. It runs once as the dialog opens
 * and again whenever the system reports that the capture devices changed. Closing and destroying
 * both stop and release playback.
 */
#include "mediaui/CDvVideoPanel.h"

#include "mediaruntime/CDirectShowSystem.h"
#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"
#include "mfc/CPaintDC.h"

BEGIN_MESSAGE_MAP(CDvVideoPanel, CPanel)
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDvVideoPanel::CDvVideoPanel(CWnd* parent) : CPanel(mediaui::kDvVideoPanelId, parent) {
  mVideoWindow.SetDrawText(kNoCamcorderText);
}

void CDvVideoPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, kVideoWindowId, mVideoWindow);
}

BOOL CDvVideoPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mAdministrator.SetVideoWindow(&mVideoWindow);
  if (CDirectShowSystem* system = CDirectShowSystem::sSystem) {
    system->AddListener(this);
    Refresh();
  }
  MoveWindow();
  return TRUE;
}

void CDvVideoPanel::ReleaseCamcorder() {
  mAdministrator.Release();
  mAdministrator.SetDisplayName("");
  mAdministrator.SetDeviceName("");
}

void CDvVideoPanel::Refresh() {
  if (const CDirectShowSystem* system = CDirectShowSystem::sSystem) system->GetDvList(mDvList);
  // With no device left, playback and both names are cleared, so a camcorder plugged in later is
  // seen as new.
  if (mDvList.GetItemCount() == 0) {
    ReleaseCamcorder();
    if (mVideoWindow.GetSafeHwnd()) mVideoWindow.Invalidate();
    return;
  }
  const auto* first = static_cast<const CCaptureDevice*>(mDvList.GetAt(0));
  // Both names must match for running playback to be left alone; a change in either one counts as
  // another device.
  if (mAdministrator.GetDisplayName() == first->GetDisplayName() && mAdministrator.GetDeviceName() == first->GetDeviceName())
    return;
  // The old device is released before the names change, and Create follows once both names are
  // set.
  mAdministrator.Release();
  mAdministrator.SetDisplayName(first->GetDisplayName());
  mAdministrator.SetDeviceName(first->GetDeviceName());
  if (mAdministrator.Create()) mAdministrator.Play();
}

bool CDvVideoPanel::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kVideoCapturesChangedMessage) {
    Refresh();
    return true;
  }
  return CListener::ListenToMessage(message, p1, p2);
}

void CDvVideoPanel::MoveWindow() {
  // WM_SIZE can arrive before the child window is attached, and then there is nothing to place.
  if (!mVideoWindow.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  // Cross-multiplying compares w/h with 4/3 without integer division. A client of 800 by 300 gives
  // 2400 > 1200, so the picture is 400 wide with its left edge at 200; 400 by 400 takes the other
  // branch and gets height 300 and top 50.
  if (3 * w > 4 * h) {
    const int width = static_cast<int>(4.0 * h / 3.0 + 0.5);
    mVideoWindow.MoveWindow((w - width) / 2, 0, width, h);
  } else {
    const int height = static_cast<int>(3.0 * w / 4.0 + 0.5);
    mVideoWindow.MoveWindow(0, (h - height) / 2, w, height);
  }
}

void CDvVideoPanel::OnSize(UINT, int, int) {
  Default();
  MoveWindow();
}

// Around the picture the panel is black.
BOOL CDvVideoPanel::OnEraseBkgnd(HDC dc) {
  CRect client;
  GetClientRect(&client);
  ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  // TRUE tells Windows that the background has been erased.
  return TRUE;
}

void CDvVideoPanel::OnPaint() {
  // Constructing CPaintDC validates the update region; without it Windows would keep sending
  // WM_PAINT.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(0, 0, 0));
}

void CDvVideoPanel::OnClose() {
  mAdministrator.Stop();
  mAdministrator.Release();
  CPanel::OnClose();
}

void CDvVideoPanel::OnDestroy() {
  mAdministrator.Stop();
  mAdministrator.Release();
  CPanel::OnDestroy();
}
