/*
 * Adds to the video writer rules that a Windows Media codec always gets a profile suited to its
 * version, or an empty one. UpdateProfile does this when the codec is set, on Update, and when the
 * version changes.
 */
#include "mediaui/CWmVideoWriterMonitor.h"

#include "mediadata/CWmCodec.h"
#include "mediaruntime/CDirectShowSystem.h"

namespace {

// The bitrate a profile is matched to when its name is found in no version.
constexpr ULONG kDefaultProfileBitrate = 0x20000;

}  // namespace

bool CWmVideoWriterMonitor::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  // There is no return here: the base class must still handle the same broadcast.
  if (code == kWmCodecVersionCode && mWmCodec.IsSentBy(sender)) UpdateProfile();
  return CVideoWriterMonitor3::Respond(code, sender, value1, value2);
}

void CWmVideoWriterMonitor::SetMedia(CVideoType* media) {
  CVideoWriterMonitor3::SetMedia(media);
  SetWmCodec(media ? &media->GetWmCodec() : nullptr);
  Update();
}

void CWmVideoWriterMonitor::SetWmCodec(CWmCodec* codec) {
  if (mWmCodec.Set(*this, codec)) Update();
}

void CWmVideoWriterMonitor::Update() {
  CVideoWriterMonitor3::Update();
  UpdateProfile();
}

void CWmVideoWriterMonitor::UpdateProfile() {
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  CWmCodec* codec = mWmCodec.Get();
  if (!system || !codec) return;
  const USHORT version = codec->GetVersion();
  const CString name = codec->GetProfile();
  // A profile is kept if this version has it and it carries the needed stream, audio or video by
  // mode.
  if (const CWmProfile* kept = system->GetProfile(version, name);
      kept && (mAudioMode ? kept->HasAudio() : kept->HasVideo()))
    return;
  // The old profile's bitrate, looked up across versions with 0, steers the match, so a version
  // change keeps a similar quality.
  const CWmProfile* named = system->GetProfile(0, name);
  const ULONG bitrate = named ? named->GetBitrate() : kDefaultProfileBitrate;
  const CWmProfile* match = system->FindCloseMatch(version, bitrate, !mAudioMode, true);
  codec->SetProfile(match ? static_cast<const char*>(match->GetName()) : "");
}

void CWmVideoWriterMonitor::Forget(const CBroadcaster* gone) {
  CVideoWriterMonitor3::Forget(gone);
  mWmCodec.Forget(gone);
}
