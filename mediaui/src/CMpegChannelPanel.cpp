/*
 * Offers the left, right or both channels of MPEG sound as three radio buttons. The choice lives
 * in mChannel, apart from the buttons, and OnInitDialog copies it to them once the base class has
 * attached them.
 */
#include "mediaui/CMpegChannelPanel.h"

#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"

namespace {

constexpr int IDC_LEFT = 11129;
constexpr int IDC_RIGHT = 11130;
constexpr int IDC_BOTH = 11131;

}  // namespace

BEGIN_MESSAGE_MAP(CMpegChannelPanel, CPanel)
ON_BN_CLICKED(IDC_LEFT, &CMpegChannelPanel::OnRadioLeft)
ON_BN_CLICKED(IDC_RIGHT, &CMpegChannelPanel::OnRadioRight)
ON_BN_CLICKED(IDC_BOTH, &CMpegChannelPanel::OnRadioBoth)
END_MESSAGE_MAP()

CMpegChannelPanel::CMpegChannelPanel(CWnd* parent) : CPanel(mediaui::kMpegChannelPanelId, parent) {}

void CMpegChannelPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_BOTH, mBoth);
  DDX_Control(exchange, IDC_RIGHT, mRight);
  DDX_Control(exchange, IDC_LEFT, mLeft);
}

BOOL CMpegChannelPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  // The three buttons are set one by one because SetCheck does not clear the others in a group;
  // comparing one value with three constants leaves at most one checked.
  mLeft.SetCheck(mChannel == kLeftChannel ? BST_CHECKED : BST_UNCHECKED);
  mRight.SetCheck(mChannel == kRightChannel ? BST_CHECKED : BST_UNCHECKED);
  mBoth.SetCheck(mChannel == kBothChannels ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}
