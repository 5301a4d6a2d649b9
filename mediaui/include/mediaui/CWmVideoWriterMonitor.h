#pragma once
// The video writer monitor that also keeps the Windows Media profile one that exists for the
// chosen format version and has the streams wanted: audio in audio mode, video otherwise. A
// missing profile is replaced by the version's profile of the nearest bitrate.
#include "mediaui/CVideoWriterMonitor3.h"

class CWmCodec;

class CWmVideoWriterMonitor : public CVideoWriterMonitor3 {
 public:
  // `audioMode`: profiles with audio are kept, else profiles with video.
  explicit CWmVideoWriterMonitor(bool audioMode) : mAudioMode(audioMode) {}

  // A version change corrects the profile; then as the base.
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The base's, then the type's Windows Media codec, then Update.
  void SetMedia(CVideoType* media) override;
  void SetWmCodec(CWmCodec* codec);
  void Update() override;
  void UpdateProfile();

 protected:
  void Forget(const CBroadcaster* gone) override;

 private:
  bool mAudioMode;
  CWatchedPointer<CWmCodec> mWmCodec;
};
