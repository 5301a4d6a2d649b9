#include "mediaruntime/CSimplePlaybackPanel.h"

#include "mfc/CPaintDC.h"

BEGIN_MESSAGE_MAP(CSimplePlaybackPanel, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CSimplePlaybackPanel::EnableSeeker(bool enable) {
  CDirectShowInterface::EnableSeeker(enable);
  mText = enable ? "Connected" : "Disconnected";
}

void CSimplePlaybackPanel::OnPaint() {
  CPaintDC dc(this);
  dc.TextOut(0, 0, mText, mText.GetLength());
}
