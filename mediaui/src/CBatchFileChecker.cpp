/*
 * Probes a list of pending files in a task that can be canceled, and sorts them into accepted
 * items and rejected paths. The current index doubles as the progress measure, and a status text
 * names the file in hand.
 */
#include "mediaui/CBatchFileChecker.h"

#include "com/Runtime.h"
#include "mediaui/UDirectShowBridge.h"
#include "winkit/UFileUtils.h"

CBatchFileChecker::CBatchFileChecker() { mAutoDelete = false; }

CBatchFileChecker::~CBatchFileChecker() = default;

void CBatchFileChecker::Clear() {
  // Rejected paths are plain pointers to objects owned by the pending list, so both lists must be
  // emptied together.
  mRejectedPaths.clear();
  mAcceptedItems.clear();
  mPendingPaths.clear();
  mIndex = 0;
}

CString CBatchFileChecker::GetText() {
  // The text is written during the run and may be read from another thread meanwhile.
  std::lock_guard<std::mutex> lock(mStatusLock);
  return mStatusText;
}

double CBatchFileChecker::GetProgress() {
  const std::size_t count = mPendingPaths.size();
  // Index 3 of 12 gives 0.25; an empty list gives 0 instead of a division by zero.
  return count ? static_cast<double>(mIndex) / static_cast<double>(count) : 0;
}

void CBatchFileChecker::ExecuteSelf(LONG) {
  StartProgress();
  CoInitialize(nullptr);
  mIndex = 0;
  SetStatusText("");
  for (; !IsCanceled() && mIndex < static_cast<int>(mPendingPaths.size()); ++mIndex) {
    CPath* path = mPendingPaths[static_cast<std::size_t>(mIndex)].get();
    // An empty entry counts towards the progress but is neither accepted nor rejected.
    if (!path) continue;
    SetStatusText(CString("Checking ") + UFileUtils::GetFileNameOnly(path->GetFilePath()));
    if (!Probe(path->GetFilePath())) mRejectedPaths.push_back(path);
  }
  CoUninitialize();
}

bool CBatchFileChecker::Probe(const char* path) {
  mProbe.SetFilePath(path);
  mProbe.SetSplitterType(kSplitterAuto);
  mProbe.SetAudioType(kAudioAuto);
  mProbe.SetWantAudio(true);
  mProbe.SetVideoType(mWantVideo ? kVideoAuto : kVideoNone);
  mProbe.SetWantVideo(mWantVideo);
  if (!mProbe.Create()) return false;
  // When video is wanted, a file with sound alone is rejected.
  const bool accepted = mWantVideo ? mProbe.HasVideo() : mProbe.HasAudio();
  if (accepted) {
    auto item = std::make_unique<CAudioReader>();
    // The findings are transferred while the probe is still open, before Release below.
    UDirectShowBridge::Apply(mProbe, *item);
    mAcceptedItems.push_back(std::move(item));
  }
  mProbe.Release();
  return accepted;
}

void CBatchFileChecker::SetStatusText(const CString& text) {
  std::lock_guard<std::mutex> lock(mStatusLock);
  mStatusText = text;
}
