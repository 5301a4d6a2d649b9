#pragma once
// Which channel of MPEG audio is decoded: the left, the right or both. A video CD often carries
// one language in each channel.
#include "mfc/CButton.h"
#include "uikit/CPanel.h"

class CMpegChannelPanel : public CPanel {
 public:
  static constexpr LONG kLeftChannel = 1;
  static constexpr LONG kRightChannel = 2;
  static constexpr LONG kBothChannels = 3;

  explicit CMpegChannelPanel(CWnd* parent = nullptr);

  // Shown when the panel is made; a value that names no channel checks no radio button.
  void SetChannel(LONG channel) { mChannel = channel; }
  LONG GetChannel() const { return mChannel; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnRadioLeft() { mChannel = kLeftChannel; }
  void OnRadioRight() { mChannel = kRightChannel; }
  void OnRadioBoth() { mChannel = kBothChannels; }
  DECLARE_MESSAGE_MAP()

 private:
  LONG mChannel = kBothChannels;
  CButton mBoth;
  CButton mRight;
  CButton mLeft;
};
