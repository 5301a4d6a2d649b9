#pragma once
// A conversion list run as the conversion page runs it: each item's input figures from the file
// probe, the list's settings and each item applied to one video converter through the bridge,
// which the run loop creates and plays item after item through the window core's message pump.
// Also the Windows Media profiles without the compressor lists, and ffprobe's figures as numbers.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NoCompressorProbes.h"
#include "ProbeFigures.h"
#include "mediadata/CVideoBatch.h"
#include "mediaruntime/CDirectShowLoop.h"
#include "mediaruntime/CFilePlaybackAdministrator.h"
#include "mediaruntime/CVideoConverterAdministrator.h"
#include "mediaruntime/CWindowsMediaSystem.h"
#include "mediaui/UDirectShowBridge.h"

using Probe = std::map<std::string, std::string>;

inline double Number(const Probe& probe, const std::string& key) {
  const auto found = probe.find(key);
  return found == probe.end() || found->second == "N/A" ? -1 : std::stod(found->second);
}

// The stream's average frame rate; -1 when ffprobe gives none, 0 when it gives 0/0.
inline double Rate(const Probe& probe) {
  const auto found = probe.find("avg_frame_rate");
  return found == probe.end() ? -1 : Rate(found->second);
}

// What the file probe finds in an item's file, put into the item as the list does when a file is
// added. False when no container opens it.
inline bool ProbeItem(CAudioReader& item) {
  CFilePlaybackAdministrator probe;
  probe.SetFilePath(item.GetInputFile().GetFilePath());
  if (!probe.Create()) return false;
  UDirectShowBridge::Apply(probe, item);
  return true;
}

// The loop of a conversion list, as the conversion page runs it: the list's settings and each
// item applied to one converter through the bridge, which is created and played; done and failed
// items recorded.
class CListRun final : public CDirectShowLoop {
 public:
  // The list writes into `folder`.
  CListRun(CVideoBatch& batch, const std::string& folder) : mBatch(batch) {
    batch.GetOutputFile().SetFilePath(folder.c_str());
  }

  CDirectShowAdministrator* CreateAdministrator() override { return new CVideoConverterAdministrator; }
  bool NextItem() override { return ++mCurrent < mBatch.GetFileCount(); }
  bool ProcessItem() override {
    auto* converter = static_cast<CVideoConverterAdministrator*>(GetAdministrator());
    UDirectShowBridge::Apply(mBatch, *mBatch.GetFile(mCurrent), *converter);
    if (mTrim) converter->Trim(mTrim->first, mTrim->second);
    return converter->Create() && converter->Play();
  }
  void FailItem() override { failed.push_back(mCurrent); }
  void FinishLoop() override { finished = true; }
  bool ListenToMessage(LONG message, const void* p1, const void* p2) override {
    if (message == kGraphCompleteMessage) done.push_back(mCurrent);
    return CDirectShowLoop::ListenToMessage(message, p1, p2);
  }
  CVideoConverterAdministrator* Converter() const {
    return static_cast<CVideoConverterAdministrator*>(GetAdministrator());
  }
  void TrimEach(double start, double stop) { mTrim = {start, stop}; }
  int Current() const { return mCurrent; }

  std::vector<int> done, failed;
  bool finished = false;

 private:
  CVideoBatch& mBatch;
  int mCurrent = -1;
  std::optional<std::pair<double, double>> mTrim;
};

