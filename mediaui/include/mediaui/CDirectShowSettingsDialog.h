#pragma once
// The "Settings" dialog of the options command: the MPEG audio channel. The channel handed in is
// shown; the one the user picked is read back only after OK.
#include "mediaui/CMpegChannelPanel.h"
#include "mfc/CDialog.h"
#include "mfc/CStatic.h"

class CDirectShowSettingsDialog : public CDialog {
 public:
  explicit CDirectShowSettingsDialog(CWnd* parent = nullptr);

  // Before DoModal.
  void SetChannel(LONG channel) { mChannelPanel.SetChannel(channel); }
  // After DoModal returned IDOK: 1 left, 2 right, 3 both.
  LONG GetChannel() const { return mChannelPanel.GetChannel(); }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

 private:
  CMpegChannelPanel mChannelPanel;
  CStatic mChannelPlace;
};
