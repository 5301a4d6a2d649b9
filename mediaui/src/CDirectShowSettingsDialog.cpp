/*
 * Hosts a channel panel in a settings dialog, putting it in the place of a control from the
 * template.
 */
#include "mediaui/CDirectShowSettingsDialog.h"

#include "mediaui/ResourceIds.h"
#include "mfc/CDataExchange.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_CHANNEL_PLACE = 11132;

}  // namespace

CDirectShowSettingsDialog::CDirectShowSettingsDialog(CWnd* parent)
    : CDialog(mediaui::kSettingsDialogId, parent), mChannelPanel(this) {}

void CDirectShowSettingsDialog::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_CHANNEL_PLACE, mChannelPlace);
}

BOOL CDirectShowSettingsDialog::OnInitDialog() {
  // Runs first because it attaches mChannelPlace through DoDataExchange, and the replacement below
  // needs that control's window.
  CDialog::OnInitDialog();
  mChannelPanel.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mChannelPanel, &mChannelPlace);
  return TRUE;
}
