/*
 * Previews a chosen media file: mAdministrator opens it as a graph, the findings go into the bound
 * input records, and the picture is placed by the output's aspect ratio. A new path heard from
 * mFile leads to RefreshFile, which accepts the file or clears its path. A new ratio or scaling
 * leads to RefreshVideo, which builds the graph again with the new settings. Both call Deactivate
 * before Activate, so an old graph is let go before another is made.
 */
#include "mediaui/CVideoPanel.h"

#include <string>

#include "mediaui/ResourceIds.h"
#include "mediaui/UDirectShowBridge.h"
#include "mfc/CDataExchange.h"
#include "uikit/StWaitCursor.h"
#include "uikit/UWindowsUtils.h"

namespace {

constexpr int IDC_VIDEO_WINDOW = 11013;
constexpr int IDC_BUTTONS = 11107;
constexpr WORD kFollow = 256;
constexpr double kDefaultRatio = 4.0 / 3.0;

// The file's name without its folder.
std::string NameOf(const CString& path) {
  const std::string text(static_cast<const char*>(path));
  const std::size_t slash = text.find_last_of('/');
  // A path without a slash is already a bare name and is returned whole.
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CVideoPanel, CPanel)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVideoPanel::CVideoPanel(CWnd* parent) : CPanel(mediaui::kVideoPanelId, parent), mPlayBackPanel(this) {
  mPlayBackLocator.SetLeft(0);
  mPlayBackLocator.SetRight(kFollow);
  mPlayBackLocator.SetTop(kFollow);
  mPlayBackLocator.SetBottom(kFollow);
  mVideoWindow.AddListener(this);
}

// The window goes first: its last messages still reach the preview graph and the controls.
CVideoPanel::~CVideoPanel() {
  DestroyWindow();
  Deactivate();
  SetFile(nullptr);
  SetVideoInput(nullptr);
  SetVideoOutput(nullptr);
}

void CVideoPanel::DoDataExchange(CDataExchange* exchange) {
  CPanel::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_BUTTONS, mButtons);
  DDX_Control(exchange, IDC_VIDEO_WINDOW, mVideoPlace);
}

BOOL CVideoPanel::OnInitDialog() {
  CPanel::OnInitDialog();
  // The graph's pictures need a window of their own (a static holds no child windows): it takes
  // the place of the template's frame.
  CRect place;
  UWindowsUtils::GetInParentRect(&mVideoPlace, &place);
  mVideoWindow.CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, place.left, place.top,
                        place.Width(), place.Height(), GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(IDC_VIDEO_WINDOW)));
  mVideoPlace.ShowWindow(SW_HIDE);
  mPlayBackPanel.CreateInWindow(this);
  UWindowsUtils::ReplaceWindow(&mPlayBackPanel, &mButtons);
  mPlayBackLocator.SetWindow(&mPlayBackPanel);
  // Comes after the play back panel has its place, because the picture's area ends at that panel's
  // top.
  PlaceVideo();
  mAdministrator.SetVideoWindow(&mVideoWindow);
  mVideoWindow.DragAcceptFiles(TRUE);
  ShowDrawText();
  return TRUE;
}

// Binding a file does not open it; that happens when Respond hears its path change.
void CVideoPanel::SetFile(CPersistFile* file) {
  if (!mFile.Set(*this, file)) return;
  ShowDrawText();
}

void CVideoPanel::SetVideoInput(CVideoInput* input) {
  if (!mVideoInput.Set(*this, input)) return;
  // The input's video and audio records are bound along with it, and unbound when the input is
  // null.
  SetVideoInfo(input ? &input->GetVideoInfo() : nullptr);
  SetAudioInfo(input ? &input->GetAudioInfo() : nullptr);
}

void CVideoPanel::SetVideoInfo(CVideoInfo* info) { mVideoInfo.Set(*this, info); }

void CVideoPanel::SetAudioInfo(CAudioInfo* info) { mAudioInfo.Set(*this, info); }

void CVideoPanel::SetVideoOutput(CVideoOutput* output) { mVideoOutput.Set(*this, output); }

void CVideoPanel::SetDrawText(const char* text) {
  mDrawText = text;
  ShowDrawText();
}

void CVideoPanel::ShowDrawText() {
  const bool chosen = mFile.Get() && !mFile.Get()->GetFilePath().IsEmpty();
  // The prompt shows only while no path is chosen, so it does not lie over a picture.
  mVideoWindow.SetDrawText(chosen ? "" : static_cast<const char*>(mDrawText));
  if (mVideoWindow.GetSafeHwnd()) mVideoWindow.Invalidate();
}

bool CVideoPanel::Activate() {
  CPersistFile* file = mFile.Get();
  if (!file) return false;
  mAdministrator.SetFilePath(file->GetFilePath());
  if (mAdministrator.Create()) {
    mPlayBackPanel.SetGraph(mAdministrator.GetGraph());
    // Paused rather than run, so that a still picture shows until the user starts playback.
    mAdministrator.Pause();
    return true;
  }
  TellNoVideo(file->GetFilePath());
  return false;
}

void CVideoPanel::TellNoVideo(const CString& path) {
  if (path.IsEmpty()) return;
  const std::string text = NameOf(path) + " does not contain recognizable video.";
  MessageBoxA(GetSafeHwnd(), text.c_str(), "", MB_OK);
}

void CVideoPanel::Deactivate() {
  // The play back panel must let go of the graph before Release, or it would be left with a graph
  // that is gone. Closing, destroying and the destructor can each call this in turn, so it has to
  // bear being repeated.
  mAdministrator.Stop();
  mPlayBackPanel.SetGraph(nullptr);
  mAdministrator.Release();
}

bool CVideoPanel::Accepts() const {
  switch (mMediaType) {
    case kNeedsVideo:
      return mAdministrator.HasVideo();
    case kNeedsAudio:
      return mAdministrator.HasAudio();
    case kNeedsBoth:
      return mAdministrator.HasVideo() && mAdministrator.HasAudio();
    default:
      return false;
  }
}

void CVideoPanel::CopyFindings() {
  if (CVideoInput* input = mVideoInput.Get()) {
    input->SetSplitterType(mAdministrator.GetSplitterType());
    input->SetDuration(mAdministrator.GetDuration());
  }
  if (CVideoInfo* info = mVideoInfo.Get()) {
    UDirectShowBridge::Apply(mAdministrator, *info);
    // Stored apart from the current ratio, so that a ratio the user changes later can be reset to
    // the file's own.
    info->SetOriginalAspectRatio(mAdministrator.GetAspectRatio());
  }
  if (CAudioInfo* info = mAudioInfo.Get()) UDirectShowBridge::Apply(mAdministrator, *info);
}

void CVideoPanel::RefreshFile() {
  CPersistFile* file = mFile.Get();
  if (!file) return;
  const StWaitCursor waiting;
  Deactivate();
  // The types go back to automatic so that settings from the previous file do not steer how this
  // one is opened.
  mAdministrator.SetSplitterType(kSplitterAuto);
  mAdministrator.SetVideoType(kVideoAuto);
  mAdministrator.SetAudioType(kAudioAuto);
  UWindowsUtils::ShowWindow(&mVideoWindow, false);
  const bool opened = Activate();
  // Opening is not enough: the streams asked for by mMediaType must be there, and without a bound
  // video info record the file is refused too.
  const bool accepted = opened && mVideoInfo.Get() && Accepts();
  // A file that opens without the video asked for is told of as one that does not open.
  if (opened && !accepted && mMediaType != kNeedsAudio && !mAdministrator.HasVideo()) TellNoVideo(file->GetFilePath());
  if (accepted) {
    // The records' notifications may make the preview again (a new ratio): it is stopped after.
    CopyFindings();
    mAdministrator.Stop();
    PlaceVideo();
    UWindowsUtils::ShowWindow(&mVideoWindow, true);
    mAdministrator.Pause();
    // When only validating, the findings stay in the records but no graph is kept for preview.
    if (mValidateOnly) Deactivate();
  } else {
    file->SetFilePath("");  // heard again: refused without a word, as the path is empty
    UWindowsUtils::ShowWindow(&mVideoWindow, true);
    Deactivate();
  }
  ShowDrawText();
}

void CVideoPanel::RefreshVideo() {
  // In this mode no preview is kept, so there is none to make again.
  if (mValidateOnly) return;
  const StWaitCursor waiting;
  UWindowsUtils::ShowWindow(&mVideoWindow, false);
  Deactivate();
  PlaceVideo();
  CVideoOutput* output = mVideoOutput.Get();
  CVideoInfo* info = mVideoInfo.Get();
  // The settings are made between Deactivate and Activate, while no graph exists, so the new graph
  // is built with them. If either record is missing, the earlier settings stay.
  if (output && info) {
    mAdministrator.SetWidth(output->GetWidth());
    mAdministrator.SetHeight(output->GetHeight());
    mAdministrator.SetInputAspectRatio(info->GetAspectRatio());
    mAdministrator.SetOutputAspectRatio(output->GetAspectRatio());
    mAdministrator.SetScaling(output->GetScaling());
  }
  Activate();
  UWindowsUtils::ShowWindow(&mVideoWindow, true);
}

void CVideoPanel::PlaceVideo() {
  if (!mVideoWindow.GetSafeHwnd()) return;
  CRect area;
  GetClientRect(&area);
  CRect bar;
  // If the play back panel gives no rectangle, the picture may use the whole client area.
  if (UWindowsUtils::GetInParentRect(&mPlayBackPanel, &bar)) area.bottom = bar.top;
  const CVideoOutput* output = mVideoOutput.Get();
  // A ratio of 0 is replaced, because the height further down is found by dividing by it.
  const double ratio = output && output->GetAspectRatio() != 0 ? output->GetAspectRatio() : kDefaultRatio;
  // Tries the full height first. With a ratio of 2.0, an area of 800 x 300 needs a width of 600
  // and leaves 100 free on each side. An area of 400 x 300 is too narrow for 600, so the full
  // width is used instead: the height becomes 200, with 50 free above and below.
  const int fitting = static_cast<int>(ratio * area.Height());
  if (fitting < area.Width()) {
    mVideoWindow.MoveWindow(area.left + (area.Width() - fitting) / 2, area.top, fitting, area.Height());
    return;
  }
  const int height = static_cast<int>(area.Width() / ratio);
  mVideoWindow.MoveWindow(area.left, area.top + (area.Height() - height) / 2, area.Width(), height);
}

CString CVideoPanel::GetDetailedText(bool& ok) {
  ok = true;
  return {};
}

bool CVideoPanel::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  if (code == kPersistFileFilePathCode && mFile.IsSentBy(sender)) {
    RefreshFile();
    return true;
  }
  // The input's ratio counts as well as the output's, since RefreshVideo passes both to the graph.
  const bool ratio = code == kImageInfoAspectRatioCode && (mVideoInfo.IsSentBy(sender) || mVideoOutput.IsSentBy(sender));
  if (ratio || (code == kVideoOutputScalingCode && mVideoOutput.IsSentBy(sender))) {
    RefreshVideo();
    return true;
  }
  return CListener::Respond(code, sender, value1, value2);
}

bool CVideoPanel::ListenToMessage(LONG message, const void* p1, const void* p2) {
  // For this message p1 is the path as a C string and p2 points to a bool that receives the
  // outcome. With no file bound the bool is left unwritten.
  if (message == kImportPathMessage) {
    CPersistFile* file = mFile.Get();
    if (!file) return true;
    // A refused file gets its path cleared by RefreshFile, so an empty path afterwards means
    // failure. This relies on the path's broadcast being handled before SetFilePath returns.
    file->SetFilePath(static_cast<const char*>(p1));
    *static_cast<bool*>(const_cast<void*>(p2)) = !file->GetFilePath().IsEmpty();
    return true;
  }
  // Handled without returning, so that the base class hears of it too.
  if (message == kBroadcasterGoneMessage) Forget(static_cast<const CBroadcaster*>(p1));
  return CListener::ListenToMessage(message, p1, p2);
}

// Each record bound by a Set method needs its line here, or a pointer to a destroyed broadcaster
// would remain.
void CVideoPanel::Forget(const CBroadcaster* gone) {
  mFile.Forget(gone);
  mVideoInput.Forget(gone);
  mVideoInfo.Forget(gone);
  mAudioInfo.Forget(gone);
  mVideoOutput.Forget(gone);
}

void CVideoPanel::OnSize(UINT, int, int) {
  Default();
  // The bar moves first, because PlaceVideo measures down to its new top.
  mPlayBackLocator.Move();
  PlaceVideo();
}

void CVideoPanel::OnClose() {
  Deactivate();
  Default();
}

void CVideoPanel::OnDestroy() {
  // The graph is released while the video window still exists; only then does the default handling
  // go on.
  Deactivate();
  Default();
}
