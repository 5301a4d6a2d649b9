#pragma once
// A bare window that says whether a graph with seeking is connected: "Testing" until the first
// change, then "Connected" or "Disconnected". The text shows at the next paint.
#include "mediaruntime/CDirectShowInterface.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"

class CSimplePlaybackPanel : public CWnd, public CDirectShowInterface {
 public:
  CSimplePlaybackPanel() = default;

  void EnableSeeker(bool enable) override;
  const CString& GetText() const { return mText; }

 protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CString mText = "Testing";
};
