#pragma once
// Keeps an output's audio compression one that its container can carry: when the container
// changes, MP3 files get MPEG Layer-3, Windows Media files WMA, WAV files PCM and Ogg files Vorbis,
// and an AVI file anything but Vorbis (which becomes MPEG Layer-3).
#include "mediadata/CModelMonitor.h"
#include "mediadata/CVideoType.h"

class CAudioWriterMonitor2 : public CModelMonitor {
 public:
  CAudioWriterMonitor2() = default;
  // A copy listens to the same objects.
  CAudioWriterMonitor2(const CAudioWriterMonitor2& other);
  CAudioWriterMonitor2& operator=(const CAudioWriterMonitor2& other);

  // Listens to the output settings and their audio codec instead of the old ones, and applies
  // the rule once.
  virtual void SetVideoType(CVideoType* type);
  void SetAudioCodec(CAudioCodec* codec);
  void Update() { UpdateAudioType(); }
  // Nothing without output settings or codec.
  void UpdateAudioType();

  // The container of the output settings themselves, not of another container's.
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;

 protected:
  void Forget(const CBroadcaster* gone) override;

 private:
  CWatchedPointer<CVideoType> mVideoType;
  CWatchedPointer<CAudioCodec> mAudioCodec;
};
