#pragma once
// Probes the files added to a conversion list on a worker thread, one after another with a
// playback administrator of its own: a file that opens with the wanted stream (video for a video
// list, audio for an audio list) becomes a new item filled with what the probe found; the others
// are rejected. Nothing reaches the list from the worker: the list takes the accepted items on the
// UI thread when the checker's end has been handed there (kThreadFinishedMessage).
//
// The paths are given before Execute and not touched by the UI thread until the end; the status
// text is copied under a lock, since the progress dialog reads it while the worker writes it.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "mediadata/CAudioReader.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "uikit/CPath.h"
#include "uikit/CWorkerThread.h"

class CBatchFileChecker : public CWorkerThread {
 public:
  CBatchFileChecker();
  ~CBatchFileChecker() override;

  // True checks for video, false for audio.
  void SetWantVideo(bool wantVideo) { mWantVideo = wantVideo; }
  // UI thread, while no check runs.
  void AddPendingPath(std::unique_ptr<CPath> path) { mPendingPaths.push_back(std::move(path)); }
  int GetPendingCount() const { return static_cast<int>(mPendingPaths.size()); }
  // UI thread, after the end: the new items in the order of their paths, handed over.
  std::vector<std::unique_ptr<CAudioReader>> TakeAcceptedItems() { return std::move(mAcceptedItems); }
  // The paths refused, in order; owned by the checker until Clear.
  const std::vector<CPath*>& GetRejectedPaths() const { return mRejectedPaths; }
  // Drops the paths, the items not taken and the rejections.
  void Clear();

  // "Checking <file name>" while a file is probed.
  CString GetText() override;
  // The share of the paths passed.
  double GetProgress() override;

 protected:
  void ExecuteSelf(LONG param) override;

 private:
  // Whether the file has the wanted stream; if so a new item takes what was found.
  bool Probe(const char* path);
  void SetStatusText(const CString& text);

  CFilePlaybackAdministrator mProbe;  // the worker's only
  std::vector<std::unique_ptr<CPath>> mPendingPaths;
  std::vector<std::unique_ptr<CAudioReader>> mAcceptedItems;
  std::vector<CPath*> mRejectedPaths;
  bool mWantVideo = true;
  std::atomic<int> mIndex{0};
  std::mutex mStatusLock;
  CString mStatusText;
};
