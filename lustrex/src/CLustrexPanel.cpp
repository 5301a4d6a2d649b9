/*
 * Runs the conversion page: it edits one batch of files and settings, converts it and keeps it
 * between runs. OnInitDialog loads the batch and connects the list, the folder and settings panels
 * and the monitors to it. Convert hands the batch and the video window to the loop, whose finished
 * message comes back through ListenToMessage and undoes what Convert set up. Commands that change
 * the batch are refused during a run, and Shutdown stops all work before saving the state.
 */
#include "lustrex/CLustrexPanel.h"

#include "enginebase/StApplicationId.h"
#include "lustrex/ResourceIds.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinApp.h"
#include "uikit/StWaitCursor.h"
#include "uikit/StWindowUpdate.h"
#include "uikit/UPersistStorage.h"
#include "uikit/UWindowsUtils.h"
#include "win32/Message.h"

namespace {

constexpr int IDC_LIST = 1000;
constexpr int IDC_FOLDER_PLACE = 1001;
constexpr int IDC_SETTINGS_PLACE = 1003;
constexpr int IDC_VIDEO_WINDOW = 1011;

constexpr UINT kOpenListCommand = 57601;
constexpr UINT kSaveListCommand = 57603;
constexpr UINT kSaveSettingsCommand = 32780;
constexpr UINT kOpenSettingsCommand = 32781;
// The size presets lie in three runs; the ids between them are other commands'.
constexpr UINT kDvdNtscFullSizeCommand = 32779;
constexpr UINT kFirstSizeCommands = 32784, kLastSizeCommands = 32792;
constexpr UINT kFirstTvSizeCommands = 32794, kLastTvSizeCommands = 32797;

constexpr const char* kListExtension = "lxb";
constexpr const char* kListDescription = "Zelkin Lustrex List";
constexpr const char* kSettingsExtension = "lxs";
constexpr const char* kSettingsDescription = "Zelkin Lustrex Settings";

// One size command with the three arguments it hands to ShortCut. A new preset needs a row in the
// table and also an id covered by the command and update ranges of the message map.
struct SSizePreset {
  UINT command;
  EDiscType disc;
  ETvType tv;
  int quality;
};

// The Size menu: DVD in four qualities (3 the best) per TV system, the others in one.
constexpr SSizePreset kSizePresets[] = {
    {32779, kDiscDvd, kTvNtsc, 3}, {32784, kDiscDvd, kTvNtsc, 2}, {32785, kDiscDvd, kTvNtsc, 1},
    {32786, kDiscDvd, kTvNtsc, 0}, {32787, kDiscDvd, kTvPal, 3},  {32788, kDiscDvd, kTvPal, 2},
    {32789, kDiscDvd, kTvPal, 1},  {32790, kDiscDvd, kTvPal, 0},  {32791, kDiscSvcd, kTvNtsc, 0},
    {32792, kDiscSvcd, kTvPal, 0}, {32794, kDiscVcd, kTvNtsc, 0}, {32795, kDiscVcd, kTvPal, 0},
    {32796, kDiscDv, kTvNtsc, 0},  {32797, kDiscDv, kTvPal, 0},
};

}  // namespace

// The two save commands have no update entry, so MFC leaves them enabled during a run. The size
// commands need the same three ranges in both halves of the map, or an id would work without being
// greyed, or the reverse.
BEGIN_MESSAGE_MAP(CLustrexPanel, CPanel)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_COMMAND(lustrex::kAddCommand, &CLustrexPanel::OnAdd)
ON_COMMAND(lustrex::kRemoveCommand, &CLustrexPanel::OnRemove)
ON_COMMAND(lustrex::kClearCommand, &CLustrexPanel::OnClear)
ON_COMMAND(lustrex::kPreviewCommand, &CLustrexPanel::OnPreview)
ON_COMMAND(lustrex::kConvertCommand, &CLustrexPanel::Convert)
ON_COMMAND(kOpenListCommand, &CLustrexPanel::OnOpenList)
ON_COMMAND(kSaveListCommand, &CLustrexPanel::OnSaveList)
ON_COMMAND(kOpenSettingsCommand, &CLustrexPanel::OnOpenSettings)
ON_COMMAND(kSaveSettingsCommand, &CLustrexPanel::OnSaveSettings)
ON_COMMAND_RANGE(kDvdNtscFullSizeCommand, kDvdNtscFullSizeCommand, &CLustrexPanel::ApplySizePreset)
ON_COMMAND_RANGE(kFirstSizeCommands, kLastSizeCommands, &CLustrexPanel::ApplySizePreset)
ON_COMMAND_RANGE(kFirstTvSizeCommands, kLastTvSizeCommands, &CLustrexPanel::ApplySizePreset)
ON_UPDATE_COMMAND_UI(lustrex::kAddCommand, &CLustrexPanel::OnUpdateWhileIdle)
ON_UPDATE_COMMAND_UI(lustrex::kRemoveCommand, &CLustrexPanel::OnUpdateRemove)
ON_UPDATE_COMMAND_UI(lustrex::kClearCommand, &CLustrexPanel::OnUpdateClear)
ON_UPDATE_COMMAND_UI(lustrex::kPreviewCommand, &CLustrexPanel::OnUpdatePreview)
ON_UPDATE_COMMAND_UI(lustrex::kConvertCommand, &CLustrexPanel::OnUpdateWhileIdle)
ON_UPDATE_COMMAND_UI(kOpenListCommand, &CLustrexPanel::OnUpdateWhileIdle)
ON_UPDATE_COMMAND_UI(kOpenSettingsCommand, &CLustrexPanel::OnUpdateWhileIdle)
ON_UPDATE_COMMAND_UI(kDvdNtscFullSizeCommand, &CLustrexPanel::OnUpdateWhileIdle)
ON_UPDATE_COMMAND_UI_RANGE(kFirstSizeCommands, kLastSizeCommands, &CLustrexPanel::OnUpdateWhileIdle)
ON_UPDATE_COMMAND_UI_RANGE(kFirstTvSizeCommands, kLastTvSizeCommands, &CLustrexPanel::OnUpdateWhileIdle)
END_MESSAGE_MAP()

CLustrexPanel::CLustrexPanel()
    : CPanel(lustrex::kPageId),
      mFolderPanel(kLustrexApplicationId),
      mSettingsPanel(kLustrexApplicationId) {
  // The locators get only their numbers here; their windows follow in OnInitDialog, since no
  // control exists yet.
  lustrex::RegisterResources();
  mListLocator.SetLeft(0);
  mListLocator.SetRight(256);
  mListLocator.SetTop(0);
  mListLocator.SetBottom(256);
  mSettingsLocator.SetLeft(256);
  mSettingsLocator.SetRight(256);
  mSettingsLocator.SetTop(0);
  mSettingsLocator.SetBottom(256);
  mFolderLocator.SetLeft(0);
  mFolderLocator.SetRight(256);
  mFolderLocator.SetTop(256);
  mFolderLocator.SetBottom(256);
}

// Attaches the members to the template's controls. The two places are static controls that only
// mark where the panels go, and OnInitDialog replaces them.
void CLustrexPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_VIDEO_WINDOW, mVideoWindow);
  DDX_Control(exchange, IDC_SETTINGS_PLACE, mSettingsPlace);
  DDX_Control(exchange, IDC_FOLDER_PLACE, mFolderPlace);
  DDX_Control(exchange, IDC_LIST, mList);
}

BOOL CLustrexPanel::OnInitDialog() {
  // The base's call runs the data exchange, so mList and the places have windows from here on.
  CPanel::OnInitDialog();
  mFolderPanel.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mFolderPanel, &mFolderPlace);
  mFolderPanel.AlignRightWith(&mList);
  mSettingsPanel.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mSettingsPanel, &mSettingsPlace);
  // Set after the replacement, so the locators move the panels and not the static controls that
  // marked their places.
  mListLocator.SetWindow(&mList);
  mSettingsLocator.SetWindow(&mSettingsPanel);
  mFolderLocator.SetWindow(&mFolderPanel);
  mList.SetupImageList();
  mList.SetExtendedStyle(mList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

  // Loaded before the monitors, the list and the panels are connected, so they start from the
  // saved batch instead of an empty one.
  UPersistStorage::DefaultLoad(mBatch, kStateFile);
  mFileNameMonitor.SetBatch(&mBatch);
  mWriterMonitor.SetMedia(&mBatch.GetVideoType());
  mWmMonitor.SetWmCodec(&mBatch.GetAudioType().GetWmCodec());
  mList.SetObject(&mBatch);
  mFolderPanel.SetFile(&mBatch.GetOutputFile());
  mFolderPanel.SetText("Output Directory");
  mSettingsPanel.SetVideoType(&mBatch.GetVideoType());

  mPlaybackAdministrator.AddListener(this);
  mLoop.AddListener(this);
  mProgressDialog.AddListener(this);
  mPlaybackAdministrator.SetVideoWindow(&mVideoWindow);
  mList.SetPlaybackAdministrator(&mPlaybackAdministrator);
  mList.EnableToolTips();
  return TRUE;
}

void CLustrexPanel::OnClose() {
  Shutdown();
  CPanel::OnClose();
}

// A close is normally followed by the window's destruction, so Shutdown can run twice; the call
// here also covers a window destroyed without WM_CLOSE.
void CLustrexPanel::OnDestroy() {
  Shutdown();
  CPanel::OnDestroy();
}

// The order matters: the file check has ended, the loop is cancelled and playback is released
// before the batch is written, and the list lets go of the playback administrator once it is
// released.
void CLustrexPanel::Shutdown() {
  StopFileCheck();
  mLoop.Cancel();
  mPlaybackAdministrator.Stop();
  mPlaybackAdministrator.Release();
  mList.SetPlaybackAdministrator(nullptr);
  UPersistStorage::DefaultSave(mBatch, kStateFile);
}

// The checker's worker hands its end to this thread and waits for it there: it can only end while
// this thread takes messages. The end is a message sent from the worker, which the loop handles
// inside its wait; the page's own message after it wakes the loop to look again.
void CLustrexPanel::StopFileCheck() {
  if (!mList.IsChecking()) return;
  CBatchFileChecker& checker = mList.GetChecker();
  // Added before Cancel, since the worker's end could otherwise arrive unheard and leave the wait
  // below without the message that wakes it.
  checker.AddListener(this);
  checker.Cancel();
  RunModalLoop([this] { return !mList.IsChecking(); });
  checker.RemoveListener(this);
}

void CLustrexPanel::OnSize(UINT, int, int) {
  StWindowUpdate lock(this);
  // Passes the WM_SIZE being handled on with its own parameters before the children are moved.
  Default();
  mListLocator.Move();
  mSettingsLocator.Move();
  mFolderLocator.Move();
}

bool CLustrexPanel::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // p1 is compared as a bare address, so the loop is first converted to its CDirectShowLoop base,
  // whose address can differ from that of the whole object.
  const void* loop = static_cast<const CDirectShowLoop*>(&mLoop);
  if (message == kLoopItemStartedMessage && p1 == loop) return true;
  if (message == kLoopFinishedMessage && p1 == loop) {
    // Mirrors the steps of Convert: the video window goes back to playback, the dialog ends, drops
    // are taken again and the bars are updated.
    ReturnVideoWindow();
    mProgressDialog.End();
    AcceptDrops(true);
    RefreshCommands();
    return true;
  }
  if (message == kProgressCanceledMessage && p1 == &mProgressDialog) {
    // Only asks the loop to stop; the clean-up belongs to the finished message above.
    mLoop.Cancel();
    return true;
  }
  if (message == kThreadFinishedMessage && p1 == &mList.GetChecker()) {
    PostMessage(WM_NULL);
    return false;  // the list takes the end as well
  }
  return CListener::ListenToMessage(message, p1, p2);
}

void CLustrexPanel::Convert() {
  if (IsConverting()) return;
  // Comes before the path check, because a folder may have just been typed when Convert is chosen.
  mFolderPanel.EnterFilePath();
  if (mBatch.GetFileCount() == 0) {
    AfxMessageBox("The file list is empty. Please add files you want to convert.", MB_OK);
    return;
  }
  if (mBatch.GetOutputFile().GetFilePath().IsEmpty()) {
    AfxMessageBox("Please enter a output directory path.", MB_OK);
    return;
  }
  StWaitCursor wait;
  // Playback gives the video window up before the loop gets it, so the two never hold it together;
  // ReturnVideoWindow goes the other way round in the same manner.
  mPlaybackAdministrator.SetVideoWindow(nullptr);
  mLoop.SetVideoWindow(&mVideoWindow);
  mLoop.SetBatch(&mBatch);
  // Refused before the first item starts: a drop taken now would be a drop during the run.
  AcceptDrops(false);
  if (mLoop.Start()) {
    mProgressDialog.SetAction(&mLoop);
    mProgressDialog.Start("Converting...");
    RefreshCommands();
  } else {
    // No run began, so the window and the drops are restored here. The progress dialog was not
    // started and needs no end.
    ReturnVideoWindow();
    AcceptDrops(true);
  }
}

void CLustrexPanel::ReturnVideoWindow() {
  mLoop.SetVideoWindow(nullptr);
  mPlaybackAdministrator.SetVideoWindow(&mVideoWindow);
}

// The bars are updated when the loop goes idle after a message; a run's start and end come
// without one, and a toolbar left as it was would refuse, or offer, what it should not.
void CLustrexPanel::RefreshCommands() {
  // The page may have no parent. TRUE tells the bars to disable buttons that have no handler.
  if (CWnd* frame = GetParent()) frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
}

void CLustrexPanel::AcceptDrops(bool accept) {
  // A run can end when the list has no window, hence the check.
  if (mList.GetSafeHwnd()) mList.DragAcceptFiles(accept);
}

// Looks the command up in the table: 32786, for example, calls ShortCut(kDiscDvd, kTvNtsc, 0). An
// id without a row changes nothing.
void CLustrexPanel::ApplySizePreset(UINT command) {
  if (IsConverting()) return;
  for (const SSizePreset& preset : kSizePresets)
    if (preset.command == command) mBatch.GetVideoType().GetVideoOutput().ShortCut(preset.disc, preset.tv, preset.quality);
}

// The update handlers only grey the menu and buttons, and a command can still arrive before they
// are refreshed. So this and the other handlers that change the batch test for a run themselves.
void CLustrexPanel::OnAdd() {
  if (!IsConverting()) mList.Add();
}

void CLustrexPanel::OnRemove() {
  if (!IsConverting()) mList.Remove();
}

void CLustrexPanel::OnClear() {
  if (!IsConverting()) mList.Clear();
}

void CLustrexPanel::OnOpenList() {
  if (!IsConverting()) UPersistStorage::PromptLoad(mBatch, kListExtension, kListDescription);
}

// Saving only writes the batch out, so it needs no test for a run; loading would replace what the
// loop is working on.
void CLustrexPanel::OnSaveList() { UPersistStorage::PromptSave(mBatch, kListExtension, kListDescription); }

void CLustrexPanel::OnOpenSettings() {
  if (!IsConverting()) UPersistStorage::PromptLoad(mBatch.GetVideoType(), kSettingsExtension, kSettingsDescription);
}

void CLustrexPanel::OnSaveSettings() {
  UPersistStorage::PromptSave(mBatch.GetVideoType(), kSettingsExtension, kSettingsDescription);
}

// Convert uses this too and so stays enabled with an empty list, where it answers with a message.
void CLustrexPanel::OnUpdateWhileIdle(CCmdUI* ui) { ui->Enable(!IsConverting()); }

void CLustrexPanel::OnUpdateRemove(CCmdUI* ui) { ui->Enable(!IsConverting() && HasSelection()); }

void CLustrexPanel::OnUpdateClear(CCmdUI* ui) { ui->Enable(!IsConverting() && mBatch.GetFileCount() > 0); }

// Preview depends on the selection alone and stays available during a run.
void CLustrexPanel::OnUpdatePreview(CCmdUI* ui) { ui->Enable(HasSelection()); }

// Update handlers can be called while the list has no window; the handle is tested before the list
// is asked for its count.
bool CLustrexPanel::HasSelection() const { return mList.GetSafeHwnd() && mList.GetSelectedCount() > 0; }
