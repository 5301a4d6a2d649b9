/*
 * Shows the settings of one video type: a type combo, Video and Audio sections run by a manager,
 * and a Windows Media panel. SetVideoType hands the type's codecs and output to the controllers of
 * these parts. The panel also watches three of those objects itself, and a message from one of
 * them makes the manager renew the section summaries.
 */
#include "mediaui/CVideoOutputPanel.h"

#include "mediaui/ControllerMessageMap.h"
#include "mediaui/UPanelTemplates.h"
#include "mfc/CDataExchange.h"
#include "mfc/CPaintDC.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_TYPES = 11092;
constexpr int IDC_CODEC_AREA = 11109;

}  // namespace

BEGIN_MESSAGE_MAP(CVideoOutputPanel, CPanel)
ON_CBN_SELCHANGE(IDC_TYPES, &CVideoOutputPanel::OnTypeChosen)
ON_WM_PAINT()
ON_WM_SIZE()
END_MESSAGE_MAP()

CVideoOutputPanel::CVideoOutputPanel(ULONG applicationId, CWnd* parent)
    : CPanel(GetVideoOutputPanelTemplate(applicationId), parent),
      mVideoCodec(applicationId),
      mAudioCodec(applicationId),
      mWindowsMedia(applicationId, false) {}

// The manager was given pointers to panels that are members here. Resetting it in the destructor's
// body comes before any member is destroyed.
CVideoOutputPanel::~CVideoOutputPanel() { mManager.Reset(); }

void CVideoOutputPanel::SetVideoType(CVideoType* type) {
  // A null type unbinds everything: each part below then gets null as well.
  mTypeController.SetVideoType(type);
  mVideoCodec.SetVideoCodec(type ? &type->GetVideoCodec() : nullptr);
  mVideoCodec.SetVideoOutput(type ? &type->GetVideoOutput() : nullptr);
  mAudioCodec.SetAudioCodec(type ? &type->GetAudioCodec() : nullptr);
  mWindowsMedia.SetWmCodec(type ? &type->GetWmCodec() : nullptr);
  // The Windows Media panel edits the same output picture as the video section.
  mWindowsMedia.SetVideoOutput(type ? &type->GetVideoOutput() : nullptr);
  // These bindings are the panel's own, apart from those of the controllers, and exist only to
  // keep the summaries current.
  mSummedVideoCodec.Set(*this, type ? &type->GetVideoCodec() : nullptr);
  mSummedOutput.Set(*this, type ? &type->GetVideoOutput() : nullptr);
  mSummedAudioCodec.Set(*this, type ? &type->GetAudioCodec() : nullptr);
  // The collapsed sections sum up the settings now bound.
  mManager.UpdateText();
}

bool CVideoOutputPanel::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (!mSummedVideoCodec.IsSentBy(sender) && !mSummedOutput.IsSentBy(sender) && !mSummedAudioCodec.IsSentBy(sender))
    return CModelMonitor::Respond(code, sender, value1, value2);
  mManager.UpdateText();
  return true;
}

// Each object watched through SetVideoType needs its line here, or the panel would keep a pointer
// to a broadcaster that is gone.
void CVideoOutputPanel::Forget(const CBroadcaster* gone) {
  mSummedVideoCodec.Forget(gone);
  mSummedOutput.Forget(gone);
  mSummedAudioCodec.Forget(gone);
}

CString CVideoOutputPanel::GetDetailedText(bool& ok) { return mTypeController.GetText(ok); }

void CVideoOutputPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_CODEC_AREA, mCodecArea);
  DDX_Control(exchange, IDC_TYPES, mTypes);
}

BOOL CVideoOutputPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  mTypeController.SetControls(&mTypes);
  mWindowsMedia.CreateInWindow(this);
  // The Windows Media panel must take over the template's area before its rectangle is read below,
  // because its top becomes the line where the sections start.
  UWindowsUtils::ReplaceWindow(&mWindowsMedia, &mCodecArea);
  mVideoSection.SetText("Video:");
  mVideoSection.SetIndentX(0);
  mAudioSection.SetText("Audio:");
  mAudioSection.SetIndentX(0);
  // A compressor's name and the picture's size, or a rate and its quality, take two lines at
  // the settings column's width.
  mVideoSection.SetSummaryLines(2);
  mAudioSection.SetSummaryLines(2);
  CRect area;
  UWindowsUtils::GetInParentRect(&mWindowsMedia, &area);
  mManager.SetParent(this);
  mManager.SetTopLine(area.top);
  mManager.AddPanel(&mVideoSection, &mVideoCodec);
  mManager.AddPanel(&mAudioSection, &mAudioCodec);
  mManager.Arrange();
  // The type controller gets the panels only after the manager has added and arranged them, and
  // its Refresh comes last, when everything it works on has been handed over.
  mTypeController.SetExpandPanels(&mVideoSection, &mVideoCodec, &mAudioSection, &mAudioCodec, &mWindowsMedia);
  mTypeController.Refresh();
  return TRUE;
}

void CVideoOutputPanel::OnTypeChosen() {
  mTypeController.EnterSplitterType();
  // The manager paints on the panel's own surface, so the old drawing has to be erased when the
  // type changes.
  Invalidate(TRUE);
}

// The sections span the panel as it is placed.
void CVideoOutputPanel::OnSize(UINT, int, int) {
  Default();
  mManager.Arrange();
  Invalidate(TRUE);
}

void CVideoOutputPanel::OnPaint() {
  // The paint DC is made even if nothing is drawn: it validates the window, and without it
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  if (mVideoSection.GetSafeHwnd() && mVideoSection.IsWindowVisible()) mManager.Paint(&dc);
}
