#include "mediaruntime/CAudioWriterAdministrator.h"

#include <cstring>
#include <memory>
#include <utility>

#include "CWavOutputFilters.h"
#include "CWmaOutputFilters.h"
#include "mediaruntime/AudioWriterOutputFilters.h"
#include "mediaruntime/UMediaPrompts.h"
#include "uikit/UDirectoryUtils.h"
#include "uikit/UShellUtils.h"
#include "uikit/UWebAddresses.h"
#include "win32/OutputFile.h"

namespace {

// The captions of the error box's button that opens a download, as the filters' own boxes name
// them; without one the box would offer Cancel only and the download could never be taken.
constexpr const char* kInstallDirectX = "Install DX";
constexpr const char* kInstallWindowsMedia = "Install WMF9";

// The audio set of the container, its compressor named where it has one; null for a container
// without one.
std::unique_ptr<CDirectShowOutputFilters> MakeAudioWriterSet(CDirectShowGraph* graph, ESplitterType type,
                                                              const char* codec) {
  std::unique_ptr<CAudioEncoderOutputFilters> set;
  switch (type) {
    case kSplitterAvi: set = std::make_unique<CAviAudioOutputFilters>(graph); break;
    case kSplitterMpeg1: set = std::make_unique<CMp3OutputFilters>(graph); break;
    case kSplitterWav: set = std::make_unique<CWavOutputFilters>(graph); break;
    case kSplitterOgg: set = std::make_unique<COggOutputFilters>(graph); break;
    case kSplitterWindowsMedia: return std::make_unique<CWmaOutputFilters>(graph);
    default: return nullptr;
  }
  set->SetCompressorName(codec);
  return set;
}

}  // namespace

void CAudioWriterAdministrator::Trim(double start, double stop) {
  if (stop <= start) return;
  mTrim = true;
  mTrimStart = start;
  mTrimStop = stop;
}

bool CAudioWriterAdministrator::EstablishOutputFolder() const {
  // A bare file name is in the current folder, which exists.
  return !std::strchr(mFilePath, '/') || UDirectoryUtils::EstablishPath(mFilePath);
}

bool CAudioWriterAdministrator::CreateOutputFilters() {
  if (!EstablishOutputFolder()) return false;
  SetOutputFilters(MakeAudioWriterSet(GetGraph(), mSplitterType, mAudioCodecDisplayName));
  SetupOutputFilters();
  if (RefusesWithoutAudioCompressor()) return false;
  return GetOutputFilters() && GetOutputFilters()->Create();
}

bool CAudioWriterAdministrator::NeedsAudioCompressor() const {
  return dynamic_cast<const CAudioEncoderOutputFilters*>(GetOutputFilters()) != nullptr;
}

bool CAudioWriterAdministrator::RefusesWithoutAudioCompressor() const {
  if (!NeedsAudioCompressor() || !mAudioCodecDisplayName.IsEmpty()) return false;
  UMediaPrompts::PromptError(
      "No audio compressor is chosen, so the sound cannot be written. Choose an audio compressor in the audio "
      "settings.",
      nullptr);
  return true;
}

CAudioOutputFilters* CAudioWriterAdministrator::GetAudioOutputFilters() const {
  return dynamic_cast<CAudioOutputFilters*>(GetOutputFilters());
}

void CAudioWriterAdministrator::SetupOutputFilters() {
  CAudioOutputFilters* filters = GetAudioOutputFilters();
  if (!filters) return;
  filters->SetFilePath(mFilePath);
  filters->SetAudioSettings(mAudio);
  filters->SetProfile(mProfile);
}

double CAudioWriterAdministrator::GetWrittenFraction(double seconds) const {
  // The probed duration may be longer than what the file holds: a finished file is all of it.
  if (mCompleted) return 1;
  double position = 0;
  if (seconds == 0 || !GetOutputFilters() || !GetOutputFilters()->GetPosition(position)) return 0;
  return position / seconds;
}

bool CAudioWriterAdministrator::Play() {
  if (mTrim) {
    SetPosition(mTrimStart);
    SetStop(mTrimStop);
  }
  // Until its graph completes, a run counts as unfinished, also one that could not start.
  mWriting = true;
  mCompleted = false;
  return CDirectShowAdministrator::Play();
}

bool CAudioWriterAdministrator::PlayFreeRunning() {
  if (GetGraph()) GetGraph()->TurnOffReferenceClock();
  return CAudioWriterAdministrator::Play();
}

CAudioWriterAdministrator::~CAudioWriterAdministrator() {
  // The base's destructor stops with the base's Stop, which would keep a half-written file.
  CAudioWriterAdministrator::Stop();
}

bool CAudioWriterAdministrator::Stop() {
  if (GetGraph()) mTrim = false;
  const bool unfinished = std::exchange(mWriting, false) && mDiscardUnfinished;
  const bool stopped = CDirectShowAdministrator::Stop();
  if (unfinished) COutputFile::RemoveUnfinished(mFilePath);
  return stopped;
}

bool CAudioWriterAdministrator::ListenToMessage(LONG message, const void* p1, const void* p2) {
  if (message == kGraphCompleteMessage) {
    mWriting = false;
    mCompleted = true;
  }
  return CDirectShowAdministrator::ListenToMessage(message, p1, p2);
}

void CAudioWriterAdministrator::PromptWithDownload(const char* text, bool windowsMedia) {
  if (UMediaPrompts::PromptError(text, windowsMedia ? kInstallWindowsMedia : kInstallDirectX))
    UShellUtils::Open(windowsMedia ? UWebAddresses::GetWmfDownloadAddress() : UWebAddresses::GetDxDownloadAddress());
}

void CAudioWriterAdministrator::PromptConnectFailure() {
  if (IsWindowsMedia())
    PromptWithDownload(
        "Failed to connect Windows Media Format components. "
        "This is usually caused by bad file path, or absent or outdated Windows Media Format installation. ",
        true);
  else
    PromptWithDownload(
        "Failed to connect DirectShow components. "
        "This is usually caused by bad file path, or absent or outdated DirectX installation. ",
        false);
}

void CAudioWriterAdministrator::PromptPlayFailure() {
  if (IsWindowsMedia())
    PromptWithDownload(
        "Failed to start the DirectShow task to create Windows Media file. "
        "This is usually caused by absent or outdated Windows Media Format installation. ",
        true);
  else
    UMediaPrompts::PromptError(
        "Failed to start the DirectShow task. "
        "This can be caused by bad file path, or installation problem with the application or DirectX.",
        nullptr);
}
