/*
 * Watches a conversion job's input file and sets up the job's output to suit it. A new path is
 * probed by Validate, which also copies the findings into the job; Accept then derives codec,
 * container and output path from them. A rejected path is replaced by the last good one, so Accept
 * must run only after Validate has succeeded.
 */
#include "mediaui/CTonecastMonitor.h"

#include "mediaruntime/CDirectShowSystem.h"
#include "mediaui/UDirectShowBridge.h"
#include "winkit/UFileUtils.h"

bool CTonecastMonitor::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // Only the input file's own path: the output path this monitor sets is no new input.
  if (code == kPersistFileFilePathCode && mInputFile.IsSentBy(sender)) {
    CPersistFile* input = mInputFile.Get();
    const CString path = input->GetFilePath();
    if (Validate(path))
      Accept(path);
    else
      input->SetFilePath(mLastPath);
  }
  return CModelMonitor::Respond(code, sender, value1, value2);
}

void CTonecastMonitor::SetConvertAudio(CConvertAudio* job) {
  mJob.Set(*this, job);
  SetFromFile(job ? &job->GetInputFile() : nullptr);
}

void CTonecastMonitor::SetFromFile(CPersistFile* file) {
  mInputFile.Set(*this, file);
  // The path present at binding counts as good without being probed, and is what a later rejection
  // returns to.
  mLastPath = file ? file->GetFilePath() : CString();
}

// Probes for audio alone and succeeds only if the file has some. The job's input info is changed
// only on success, and before Release, while the probe still holds the file's details.
bool CTonecastMonitor::Validate(const char* path) {
  CConvertAudio* job = mJob.Get();
  if (!job || !mInputFile.Get()) return false;
  mProbe.SetFilePath(path);
  mProbe.SetSplitterType(kSplitterAuto);
  mProbe.SetAudioType(kAudioAuto);
  mProbe.SetWantAudio(true);
  mProbe.SetVideoType(kVideoNone);
  mProbe.SetWantVideo(false);
  if (!mProbe.Create()) return false;
  const bool hasAudio = mProbe.HasAudio();
  if (hasAudio) UDirectShowBridge::Apply(mProbe, job->GetVideoInput());
  mProbe.Release();
  return hasAudio;
}

void CTonecastMonitor::Accept(const char* path) {
  CConvertAudio* job = mJob.Get();
  const CAudioInfo& input = job->GetVideoInput().GetAudioInfo();
  CAudioType& type = job->GetAudioType();
  CAudioCodec& codec = type.GetAudioCodec();
  codec.SetSampleRate(input.GetSampleRate());
  codec.SetChannelCount(input.GetChannelCount());
  codec.SetBitsPerSample(input.GetBitsPerSample());
  // WAV input becomes MP3 and anything else becomes WAV: "song.wav" gives "song.mp3", and
  // "song.mp3" gives "song.wav".
  const bool toMp3 = job->GetVideoInput().GetSplitterType() == kSplitterWav;
  const ESplitterType container = toMp3 ? kSplitterMpeg1 : kSplitterWav;
  type.SetSplitterType(container);
  job->GetOutputFile().SetFilePath(UFileUtils::ReplaceExtension(path, toMp3 ? "mp3" : "wav"));
  // Without a system object or a matching compressor, the codec keeps its earlier name and
  // bitrate. The bitrate is looked up from the sample format set above, so that must come first.
  if (CDirectShowSystem* system = CDirectShowSystem::sSystem) {
    if (const CAudioCompressor* compressor = system->FindAudioCompressor(container)) {
      codec.SetDisplayName(compressor->GetDisplayName());
      codec.SetBitrate(compressor->GetClosestBirate(codec.GetSampleRate(), codec.GetChannelCount(),
                                                    codec.GetBitsPerSample(), 0));
    }
  }
  mLastPath = path;
}

void CTonecastMonitor::Forget(const CBroadcaster* gone) {
  mJob.Forget(gone);
  mInputFile.Forget(gone);
}
