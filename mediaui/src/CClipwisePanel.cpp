/*
 * Runs an editor for one video job, where playback, slicing and export share the job and a single
 * picture window. A change of the input path arrives in Respond, and RefreshFile rebuilds the
 * playback and then copies its findings into the job or clears the job. Export releases the
 * playback, lends the picture window to the loop and sets mExporting; EndExport undoes this when
 * the loop reports that it has finished. The child windows must exist before Arrange places them
 * and BindController connects them.
 */
#include "mediaui/CClipwisePanel.h"

#include <algorithm>

#include "mediaruntime/CDirectShowGraph.h"
#include "mediaui/CExportVideoDialog.h"
#include "mediaui/ResourceIds.h"
#include "mediaui/UDirectShowBridge.h"
#include "mfc/CDataExchange.h"
#include "uikit/CFilePrompter.h"
#include "uikit/CRegistry.h"
#include "uikit/CSelector.h"
#include "uikit/StWaitCursor.h"
#include "uikit/StWindowUpdate.h"
#include "uikit/UFilePrompterTypes.h"
#include "uikit/UPersistStorage.h"
#include "uikit/UWindowsUtils.h"
#include "win32/Icon.h"

namespace {

using Controller = CSliceVideoController;

constexpr WORD kFollow = 256;
constexpr int kMargin = 4, kButtonWidth = 29, kButtonHeight = 21, kButtonStep = 30;
// The 42 is the time line's height of 40 plus a gap of 2, so the time line ends 2 pixels above the
// time panel. Change these values together.
constexpr int kTimelineHeight = 40, kTimelineAbovePanel = 42, kGap = 2;
// The buttons up to Move Forward stand at the left; the rest are the editing buttons at the right.
constexpr int kLeftButtons = Controller::kMoveForward + 1;

// The editor's buttons in the controller's order.
struct SButton {
  int id;
  int icon;
  const char* tooltip;
};
// The order is a contract: a button's position here is its index in mButtons, mIcons and the
// locators, and BindController passes the buttons to the controller by that index.
constexpr SButton kButtons[Controller::kButtonCount] = {
    {CClipwisePanel::kPlayId, mediaui::kSlicePlayIconId, "Play"},
    {CClipwisePanel::kPauseId, mediaui::kSlicePauseIconId, "Pause"},
    {CClipwisePanel::kStopId, mediaui::kSliceStopIconId, "Stop"},
    {CClipwisePanel::kSetStartTimeId, mediaui::kSetStartTimeIconId, "Set Start Time"},
    {CClipwisePanel::kSetEndTimeId, mediaui::kSetEndTimeIconId, "Set End Time"},
    {CClipwisePanel::kSkipBackwardId, mediaui::kSkipBackwardIconId, "Skip Backward"},
    {CClipwisePanel::kSkipForwardId, mediaui::kSkipForwardIconId, "Skip Forward"},
    {CClipwisePanel::kStepBackwardId, mediaui::kSliceStepBackwardIconId, "Step Backward"},
    {CClipwisePanel::kStepForwardId, mediaui::kSliceStepForwardIconId, "Step Forward"},
    {CClipwisePanel::kMoveBackwardId, mediaui::kMoveBackwardIconId, "Move Backward"},
    {CClipwisePanel::kMoveForwardId, mediaui::kMoveForwardIconId, "Move Forward"},
    {CClipwisePanel::kSplitVideoId, mediaui::kSplitVideoIconId, "Split Video"},
    {CClipwisePanel::kAddSliceId, mediaui::kAddSliceIconId, "Add Slice"},
    {CClipwisePanel::kRemoveSliceId, mediaui::kRemoveSliceIconId, "Remove Slice"},
};

// The locators: the time line, the time panel, the buttons, Export, the picture.
constexpr std::size_t kTimelineLocator = 0, kTimePanelLocator = 1, kFirstButtonLocator = 2;
// Derived from the button count so that a new button shifts both. With the 14 buttons that
// BindController passes, Export is 16 and the picture is 17.
constexpr std::size_t kExportLocator = kFirstButtonLocator + Controller::kButtonCount, kVideoLocator = kExportLocator + 1;

void Follow(CWindowLocator& locator, WORD left, WORD right, WORD top, WORD bottom) {
  locator.SetLeft(left);
  locator.SetRight(right);
  locator.SetTop(top);
  locator.SetBottom(bottom);
}

}  // namespace

BEGIN_MESSAGE_MAP(CClipwisePanel, CPanel)
ON_CONTROL_RANGE(BN_CLICKED, CClipwisePanel::kPlayId, CClipwisePanel::kAddSliceId, &CClipwisePanel::OnEditorButton)
ON_BN_CLICKED(CClipwisePanel::kExportId, &CClipwisePanel::OnButtonExport)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CClipwisePanel::CClipwisePanel(CWnd* parent) : CPanel(mediaui::kClipwisePanelId, parent) {
  // The time line and the time panel keep their left edge and follow the window's right and bottom
  // edges, so they widen with it.
  Follow(mLocators[kTimelineLocator], 0, kFollow, kFollow, kFollow);
  Follow(mLocators[kTimePanelLocator], 0, kFollow, kFollow, kFollow);
  for (std::size_t i = 0; i < Controller::kButtonCount; ++i) {
    // Left and right get the same value, so a button moves sideways or stays but keeps its width.
    // The split matches the one in Arrange.
    const WORD side = i < kLeftButtons ? 0 : kFollow;
    Follow(mLocators[kFirstButtonLocator + i], side, side, kFollow, kFollow);
  }
  Follow(mLocators[kExportLocator], kFollow, kFollow, kFollow, kFollow);
  Follow(mLocators[kVideoLocator], 0, kFollow, 0, kFollow);
  // Listening starts here, before a path can be set through this panel, so that Open, Close and a
  // dropped file can all leave the reload to Respond.
  mVideo.GetInputFile().AddListener(this);
  mLoop->AddListener(this);
  mProgressDialog.AddListener(this);
  mVideoWindow.AddListener(this);
}

// The window goes first: its last messages still reach the playback and the controller, which
// then lets go of everything before the members it borrows go.
CClipwisePanel::~CClipwisePanel() {
  DestroyWindow();
  ReleasePlayback();
  mTimePanel.SetController(nullptr);
  mController.SetSliceDuration(nullptr);
  mController.SetSliceVideo(nullptr);
  mController.SetTimeline(nullptr);
  mController.SetAdministrator(nullptr);
  mVideoWindow.RemoveListener(this);
  mVideo.GetInputFile().RemoveListener(this);
  mLoop->RemoveListener(this);
  mProgressDialog.RemoveListener(this);
  for (HICON icon : mIcons)
    if (icon) DestroyIcon(icon);
}

void CClipwisePanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  // The duration, time line and video controls of the template are placeholders: OnInitDialog puts
  // the real windows where they stand.
  DDX_Control(exchange, kExportId, mExportButton);
  DDX_Control(exchange, kDurationId, mDurationPlace);
  DDX_Control(exchange, kTimelineId, mTimelinePlace);
  for (std::size_t i = 0; i < Controller::kButtonCount; ++i) DDX_Control(exchange, kButtons[i].id, mButtons[i]);
  DDX_Control(exchange, kVideoId, mVideoPlace);
}

BOOL CClipwisePanel::OnInitDialog() {
  CPanel::OnInitDialog();
  const StWindowUpdate update(this);
  // The graph's pictures need a window of their own (a static holds no child windows).
  CRect place;
  UWindowsUtils::GetInParentRect(&mVideoPlace, &place);
  // Takes over the placeholder's id and its rectangle. The placeholder is hidden right after, so
  // that it does not cover the picture.
  mVideoWindow.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left, place.top, place.Width(),
                        place.Height(), GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kVideoId)));
  mVideoPlace.ShowWindow(SW_HIDE);
  // The size given here is provisional, since Arrange sets the real one.
  mTimeline.CreateEx(0, nullptr, "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, 200, 100, GetSafeHwnd(), nullptr);
  UWindowsUtils::ReplaceWindow(&mTimeline, &mTimelinePlace);
  mTimePanel.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mTimePanel, &mDurationPlace);
  for (std::size_t i = 0; i < Controller::kButtonCount; ++i) {
    // The icons are looked up in the module that holds kButtons, which need not be the program's
    // own executable. An icon already loaded is kept if the dialog is initialized again.
    if (!mIcons[i]) mIcons[i] = LoadIconA(GetModuleOfAddress(&kButtons), MAKEINTRESOURCE(kButtons[i].icon));
    mButtons[i].SetIcon(mIcons[i]);
    mButtons[i].SetTooltipText(kButtons[i].tooltip);
  }
  Arrange();
  // The playback gets its window before Activate builds a graph that has to show pictures in it.
  mPlayback.SetVideoWindow(&mVideoWindow);
  BindController();
  mVideoWindow.DragAcceptFiles(TRUE);
  ShowDrawText();
  Activate();
  return TRUE;
}

// Computes the layout upwards from the time panel, which stays where the template put it. With the
// panel's top at 300, the time line starts at 258, the button row at 235, and the picture is 233
// high.
void CClipwisePanel::Arrange() {
  CRect client, panel;
  GetClientRect(&client);
  UWindowsUtils::GetInParentRect(&mTimePanel, &panel);
  const int timelineTop = panel.top - kTimelineAbovePanel;
  mTimeline.MoveWindow(0, timelineTop, client.Width(), kTimelineHeight);
  const int rowTop = timelineTop - kGap - kButtonHeight;
  for (int i = 0; i < Controller::kButtonCount; ++i) {
    // The editing buttons from the right edge leftwards: Remove Slice, Add Slice, Split Video.
    const int x = i < kLeftButtons ? kMargin + i * kButtonStep
                                   : client.right - kMargin - kButtonWidth - (Controller::kRemoveSlice - i) * kButtonStep;
    mButtons[static_cast<std::size_t>(i)].MoveWindow(x, rowTop, kButtonWidth, kButtonHeight);
  }
  mVideoWindow.MoveWindow(0, 0, client.Width(), rowTop - kGap);
  // The locators get their windows after the moves above, so that later resizing starts from this
  // layout and not from the template's.
  mLocators[kTimelineLocator].SetWindow(&mTimeline);
  mLocators[kTimePanelLocator].SetWindow(&mTimePanel);
  for (std::size_t i = 0; i < Controller::kButtonCount; ++i) mLocators[kFirstButtonLocator + i].SetWindow(&mButtons[i]);
  mLocators[kExportLocator].SetWindow(&mExportButton);
  mLocators[kVideoLocator].SetWindow(&mVideoWindow);
}

// Takes ownership of the new loop. It is refused during an export, because the progress dialog and
// the running conversion still use the old one, and a null is refused because mLoop is used
// without checks elsewhere.
void CClipwisePanel::SetLoop(std::unique_ptr<CClipwiseLoop> loop) {
  if (mExporting || !loop) return;
  mLoop->RemoveListener(this);
  mLoop = std::move(loop);
  mLoop->AddListener(this);
}

void CClipwisePanel::BindController() {
  mController.SetAdministrator(&mPlayback);
  mController.SetTimeline(&mTimeline);
  mTimePanel.SetController(&mController);
  auto& b = mButtons;
  mController.SetVideoControls(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7], &b[8], &b[9], &b[10], &b[11],
                               &b[12], &b[13]);
  mController.SetSliceVideo(&mVideo);
  mController.Refresh();  // the buttons as the states are, before any of them changes
}

// Opening and closing

void CClipwisePanel::Open() {
  CRegistry registry("Open", "File Type");
  CFilePrompter prompter(&registry);
  UFilePrompterTypes::FillOpenPrompter(&prompter, 1, 1);
  // Setting the path is enough to open the file, because the change comes back through Respond and
  // RefreshFile. Canceling the prompt leaves the current file open.
  if (prompter.PromptOpen(false)) mVideo.GetInputFile().SetFilePath(prompter.GetFile(0));
}

// An empty path takes the same route as a new file: Activate fails without a message and the job
// is cleared.
void CClipwisePanel::Close() { mVideo.GetInputFile().SetFilePath(""); }

void CClipwisePanel::SetDrawText(const char* text) {
  mDrawText = text;
  ShowDrawText();
}

void CClipwisePanel::ShowDrawText() {
  // The text shows just while no file is open; with a file the window gets an empty text.
  mVideoWindow.SetDrawText(mVideo.GetInputFile().GetFilePath().IsEmpty() ? static_cast<const char*>(mDrawText) : "");
  if (mVideoWindow.GetSafeHwnd()) mVideoWindow.Invalidate();
}

// Builds the playback for the job's path and hands its graph to the seeker. It returns false when
// there is no video, and shows a message unless the path is empty. The playback is not released on
// failure, which is left to the caller.
bool CClipwisePanel::Activate() {
  const CPersistFile& input = mVideo.GetInputFile();
  mPlayback.SetFilePath(input.GetFilePath());
  if (mPlayback.Create() && mPlayback.HasVideo()) {
    mPlayback.Pause();
    SetGraph(mPlayback.GetGraph());
    return true;
  }
  if (input.GetFilePath().IsEmpty()) return false;
  CString text;
  text.Format("%s does not contain recognizable video.", static_cast<const char*>(input.GetFileNameOnly()));
  MessageBoxA(GetSafeHwnd(), text, "", MB_OK);
  return false;
}

// ReleasePlayback plus a refresh of the controller's buttons. The destructor and the closing
// handlers call ReleasePlayback directly, because they have no need to update buttons.
void CClipwisePanel::Deactivate() {
  ReleasePlayback();
  mController.CheckVideoOn();
}

void CClipwisePanel::ReleasePlayback() {
  // The graph is taken from the seeker first, so that it does not keep a pointer to a graph the
  // playback is about to release.
  SetGraph(nullptr);
  mPlayback.Stop();
  mPlayback.Release();
}

void CClipwisePanel::RefreshFile() {
  const StWaitCursor waiting;
  const StWindowUpdate update(this);
  Deactivate();
  // Back to automatic detection, so that the types found in the previous file are not imposed on
  // the new one.
  mPlayback.SetSplitterType(kSplitterAuto);
  mPlayback.SetVideoType(kVideoAuto);
  mPlayback.SetAudioType(kAudioAuto);
  // Hidden while the graph is rebuilt. On success the playback is stopped, the window shown, and
  // the playback paused again, in that order.
  UWindowsUtils::ShowWindow(&mVideoWindow, false);
  if (Activate()) {
    CopyFindings();  // a new length leaves one slice over the whole file
    mPlayback.Stop();
    UWindowsUtils::ShowWindow(&mVideoWindow, true);
    mPlayback.Pause();
  } else {
    // Clearing the path also tells the import message's sender that the file was refused, since
    // ListenToMessage looks at the path afterwards.
    ClearInput();
    UWindowsUtils::ShowWindow(&mVideoWindow, true);
    Deactivate();
  }
  mController.CheckVideoOn();
  ShowDrawText();
}

// Needs a playback that Activate has just created. It overwrites the job's input settings with
// what was found in the file, so ClearInput has to reset the same set.
void CClipwisePanel::CopyFindings() {
  CVideoInput& input = mVideo.GetVideoInput();
  input.SetSplitterType(mPlayback.GetSplitterType());
  input.SetDuration(mPlayback.GetDuration());  // as the video input's, which the controller hears
  UDirectShowBridge::Apply(mPlayback, input.GetVideoInfo());
  UDirectShowBridge::Apply(mPlayback, input.GetAudioInfo());
  input.GetVideoInfo().SetOriginalAspectRatio(mPlayback.GetAspectRatio());
}

void CClipwisePanel::ClearInput() {
  mVideo.GetInputFile().SetFilePath("");  // heard again: an empty path is refused without a word
  CVideoInput& input = mVideo.GetVideoInput();
  input.SetSplitterType(kSplitterAuto);
  input.SetDuration(0);
  CVideoInfo& video = input.GetVideoInfo();
  video.SetVideoType(kVideoAuto);
  video.SetWidth(0);
  video.SetHeight(0);
  // Without a file the job falls back to 29.97 frames per second, a 4:3 picture and 16-bit stereo,
  // while sizes, sample rate and duration are 0.
  video.SetFrameRate(29.97);
  video.SetOriginalAspectRatio(4.0 / 3.0);
  CAudioInfo& audio = input.GetAudioInfo();
  audio.SetAudioType(kAudioAuto);
  audio.SetSampleRate(0);
  audio.SetChannelCount(2);
  audio.SetBitsPerSample(16);
}

bool CClipwisePanel::Load(const char* fileName) {
  // A failed load returns before the playback is rebuilt. After a successful one the reload is
  // called directly and does not depend on the path having changed.
  if (!UPersistStorage::DefaultLoad(mVideo, fileName)) return false;
  RefreshFile();
  return true;
}

bool CClipwisePanel::Save(const char* fileName) const { return UPersistStorage::DefaultSave(mVideo, fileName); }

// The buttons

void CClipwisePanel::OnEditorButton(UINT id) {
  switch (static_cast<int>(id)) {
    case kPlayId: mPlayback.Play(); break;
    case kPauseId: mPlayback.Pause(); break;
    case kStopId: mPlayback.Stop(); break;
    case kStepBackwardId: mController.ActionStepBackward(); break;
    case kStepForwardId: mController.ActionStepForward(); break;
    case kMoveBackwardId: mController.ActionMoveBackward(); break;
    case kMoveForwardId: mController.ActionMoveForward(); break;
    case kSkipBackwardId: mController.ActionSkipBackward(); break;
    case kSkipForwardId: mController.ActionSkipForward(); break;
    case kSetStartTimeId: mController.ActionTrimLeft(); break;
    case kSetEndTimeId: mController.ActionTrimRight(); break;
    // Split Video and Add Slice start the same action of the controller.
    case kSplitVideoId:
    case kAddSliceId: mController.ActionAdd(); break;
    case kRemoveSliceId: mController.ActionRemove(); break;
    default: break;
  }
}

// Seeking

void CClipwisePanel::EnableSeeker(bool enable) {
  CDirectShowInterface::EnableSeeker(enable);
  mController.CheckVideoOn();
}

void CClipwisePanel::ReflectSeeker() {
  CDirectShowGraph* graph = GetGraph();
  // While the user drags the thumb, the playing position must not pull it back.
  if (!graph || !GetSafeHwnd() || mTimeline.IsDragging()) return;
  double duration = 0, position = 0;
  // The duration is asked for but not used: a graph that cannot report one leaves the thumb where
  // it is.
  if (graph->GetDuration(duration) && graph->GetPosition(position)) mTimeline.SetTime(position);
}

// Export

bool CClipwisePanel::RefuseWithoutInput() {
  if (!mVideo.GetInputFile().GetFilePath().IsEmpty()) return false;
  MessageBoxA(GetSafeHwnd(), "Please open a video file.", "", MB_OK);
  return true;
}

void CClipwisePanel::OnButtonExport() {
  if (mExporting || RefuseWithoutInput()) return;
  const ESplitterType container = mVideo.GetVideoType().GetSplitterType();
  CSelector selector(this);
  selector.SetTitle("Export");
  selector.SetPromptText("Which format do you want to export to?");
  // The second argument marks the job's current container as the preselected choice.
  selector.AddSelection("AVI", container == kSplitterAvi);
  selector.AddSelection("Windows Media", container == kSplitterWindowsMedia);
  if (!selector.Prompt()) return;
  // Any answer other than AVI means Windows Media.
  ExportAs(selector.GetResponseText() == "AVI" ? kSplitterAvi : kSplitterWindowsMedia);
}

void CClipwisePanel::ExportAvi() { ExportAs(kSplitterAvi); }

void CClipwisePanel::ExportWmv() { ExportAs(kSplitterWindowsMedia); }

void CClipwisePanel::ExportAs(ESplitterType container) {
  // Checked again here, because ExportAvi and ExportWmv arrive without passing through
  // OnButtonExport.
  if (mExporting || RefuseWithoutInput()) return;
  // Set before the prompt, because the dialog starts from this type and the file names in its help
  // text take their extension from it. It stays set even if the dialog is canceled.
  mVideo.GetVideoType().SetSplitterType(container);
  PromptExport();
}

void CClipwisePanel::PromptExport() {
  CExportVideoDialog dialog;
  dialog.SetAcceptFile(false);
  dialog.SetVideoInput(&mVideo.GetVideoInput());
  dialog.SetFile(mVideo.GetOutputFile());
  dialog.SetVideoType(mVideo.GetVideoType());
  dialog.SetHelpText(GetExportHelpText());
  if (dialog.DoModal() != IDOK) return;
  // The job takes over the dialog's file and type after OK and before Export, which passes the job
  // to the loop.
  mVideo.GetOutputFile().SetFilePath(dialog.GetFile().GetFilePath());
  mVideo.GetVideoType() = dialog.GetVideoType();
  Export();
}

CString CClipwisePanel::GetExportHelpText() const {
  const int count = mVideo.GetSliceCount();
  CString text = count < 2 ? "The converted file will be saved as " : "The converted files will be saved as ";
  // Names at most three files. For input clip and two AVI slices the text lists "clip_1.avi and
  // clip_2.avi"; for five it lists the first three, separated by commas, and then "...".
  for (int number = 1; number <= std::min(count, 3); ++number) {
    text += CClipwiseLoop::GetEncodingFileName(&mVideo, number);
    text += number == count ? " " : number == count - 1 ? " and " : ", ";
  }
  if (count > 3) text += "... ";
  return text + "in this directory.";
}

void CClipwisePanel::Export() {
  if (mExporting) return;
  const StWaitCursor waiting;
  // The playback lets go of the file and the picture window before the loop takes over the window.
  Deactivate();
  // Set before Start, because EndExport does nothing without it and a failed start has to be
  // undone through EndExport.
  mExporting = true;
  mPlayback.SetVideoWindow(nullptr);
  mLoop->SetVideoWindow(&mVideoWindow);
  mLoop->SetVideo(&mVideo);
  if (!mLoop->Start()) {
    EndExport();  // nothing runs: every slice failed, or no converter could be made
    return;
  }
  mProgressDialog.SetAction(mLoop.get());
  mProgressDialog.Start("Converting...");
  mProgressDialog.UpdateProgress();  // the first slice's text now, not a second later
}

void CClipwisePanel::EndExport() {
  // A second call is harmless to the state: the flag is already down, so the playback is not built
  // twice.
  if (!mExporting) return;
  mExporting = false;
  mLoop->SetVideoWindow(nullptr);
  // The window goes back to the playback before Activate creates its new graph.
  mPlayback.SetVideoWindow(&mVideoWindow);
  mProgressDialog.End();
  Activate();
}

// Messages

bool CClipwisePanel::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // Cast to the base type first, because the sender is compared as a bare address, and a base part
  // may lie at another address than the whole object.
  const bool fromLoop = p1 == static_cast<const CDirectShowLoop*>(mLoop.get());
  switch (message) {
    case kLoopFinishedMessage:
      if (!fromLoop) break;
      EndExport();
      return true;
    case kProgressCanceledMessage:
      if (p1 != &mProgressDialog) break;
      // Canceling just asks the loop to stop. The window and the playback are restored by
      // EndExport, on the finished message.
      mLoop->Cancel();
      return true;
    case kLoopItemStartedMessage:
      if (!fromLoop) break;
      return true;
    case kImportPathMessage: {
      // The picture belongs to the export while it runs.
      if (mExporting) return true;
      CPersistFile& input = mVideo.GetInputFile();
      input.SetFilePath(static_cast<const char*>(p1));
      *static_cast<bool*>(const_cast<void*>(p2)) = !input.GetFilePath().IsEmpty();
      return true;
    }
    default:
      break;
  }
  return CDirectShowInterface::ListenToMessage(message, p1, p2);
}

bool CClipwisePanel::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // Other files in the job can send the same code, so the sender must be the input file.
  if (code == kPersistFileFilePathCode && sender == &mVideo.GetInputFile()) {
    RefreshFile();
    return true;
  }
  return CDirectShowInterface::Respond(code, sender, value1, value2);
}

// The window

void CClipwisePanel::OnSize(UINT, int, int) {
  Default();
  for (CWindowLocator& locator : mLocators) locator.Move();
}

void CClipwisePanel::OnClose() {
  mTimeline.Deinitialize();
  ReleasePlayback();
  Default();
}

void CClipwisePanel::OnDestroy() {
  // Repeats the work of OnClose, because a window can be destroyed without a close message, as the
  // destructor does with DestroyWindow.
  mTimeline.Deinitialize();
  ReleasePlayback();
  Default();
}
