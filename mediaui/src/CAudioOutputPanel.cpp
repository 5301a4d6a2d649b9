/*
 * Lets the user choose an output type and shows the settings panel that goes with it. Two child
 * panels, one for the audio codec and one for Windows Media, lie in the same area, and the type
 * controller decides which is visible. A video type supplies the data for the controller and both
 * panels.
 */
#include "mediaui/CAudioOutputPanel.h"

#include "mediaui/UPanelTemplates.h"
#include "mfc/CDataExchange.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_TYPES = 11092;
constexpr int IDC_CODEC_AREA = 11109;

}  // namespace

BEGIN_MESSAGE_MAP(CAudioOutputPanel, CPanel)
ON_CBN_SELCHANGE(IDC_TYPES, &CAudioOutputPanel::OnTypeChosen)
END_MESSAGE_MAP()

CAudioOutputPanel::CAudioOutputPanel(ULONG applicationId, CWnd* parent)
    : CPanel(GetAudioOutputPanelTemplate(applicationId), parent),
      mAudioCodec(applicationId),
      mWindowsMedia(applicationId, true) {}

void CAudioOutputPanel::SetVideoType(CVideoType* type) {
  mTypeController.SetVideoType(type);
  // The panels get addresses inside the type itself, so it must stay alive while bound; a null
  // type unbinds them.
  mAudioCodec.SetAudioCodec(type ? &type->GetAudioCodec() : nullptr);
  mWindowsMedia.SetWmCodec(type ? &type->GetWmCodec() : nullptr);
}

CString CAudioOutputPanel::GetDetailedText(bool& ok) { return mTypeController.GetText(ok); }

void CAudioOutputPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_CODEC_AREA, mCodecArea);
  DDX_Control(exchange, IDC_TYPES, mTypes);
}

BOOL CAudioOutputPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mTypeController.SetControls(&mTypes);
  mTypeController.SetWindows(&mAudioCodec, &mWindowsMedia);
  // Both in the codec area, one over the other: the type shows one of them.
  for (CPanel* panel : {static_cast<CPanel*>(&mAudioCodec), static_cast<CPanel*>(&mWindowsMedia)}) {
    panel->CreateInWindow(this);
    UWindowsUtils::ReplaceWindow(panel, &mCodecArea);
  }
  // Comes after the loop because a panel can only be shown or hidden once its window exists.
  mTypeController.Refresh();
  return TRUE;
}
