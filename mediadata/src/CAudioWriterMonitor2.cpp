/*
 * Keeps the audio encoder's type one that the chosen container can carry. It listens to the output
 * settings and, when their container changes, maps the container to a type and sets it on the
 * encoder. A change of the encoder's own type starts no new check.
 */
#include "mediadata/CAudioWriterMonitor2.h"

namespace {

// The compression the container needs; the current one where it can carry that.
EAudioType AudioTypeFor(ESplitterType container, EAudioType current) {
  switch (container) {
    case kSplitterAvi:
      // AVI replaces only Vorbis: Vorbis becomes MP3, while PCM stays PCM.
      return current == kAudioVorbis ? kAudioMp3 : current;
    case kSplitterMpeg1:
      return kAudioMp3;
    case kSplitterWindowsMedia:
      return kAudioWmaV2;
    case kSplitterWav:
      return kAudioPcm;
    case kSplitterOgg:
      return kAudioVorbis;
    default:
      return current;
  }
}

}  // namespace

// The base starts fresh, and the assignment then makes the links for this monitor itself.
CAudioWriterMonitor2::CAudioWriterMonitor2(const CAudioWriterMonitor2& other) : CModelMonitor() {
  *this = other;
}

CAudioWriterMonitor2& CAudioWriterMonitor2::operator=(const CAudioWriterMonitor2& other) {
  // Only the links are taken over; no update runs, so copying leaves the encoder's type alone.
  mVideoType.Set(*this, other.mVideoType.Get());
  SetAudioCodec(other.mAudioCodec.Get());
  return *this;
}

void CAudioWriterMonitor2::SetVideoType(CVideoType* type) {
  if (!mVideoType.Set(*this, type)) return;
  // The encoder belongs to the settings, so both links move together, and before the update that
  // uses them.
  SetAudioCodec(type ? &type->GetAudioCodec() : nullptr);
  Update();
}

void CAudioWriterMonitor2::SetAudioCodec(CAudioCodec* codec) { mAudioCodec.Set(*this, codec); }

void CAudioWriterMonitor2::UpdateAudioType() {
  const CVideoType* type = mVideoType.Get();
  CAudioCodec* codec = mAudioCodec.Get();
  // Either link may be empty, after a null was set or an object was forgotten.
  if (!type || !codec) return;
  codec->SetAudioType(AudioTypeFor(type->GetSplitterType(), codec->GetAudioType()));
}

bool CAudioWriterMonitor2::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1,
                                   LONG_PTR value2) {
  // The sender is checked too, so the same code from another object goes to the base class.
  if (code != kMediaInfoSplitterTypeCode || !mVideoType.IsSentBy(sender))
    return CModelMonitor::Respond(code, sender, value1, value2);
  UpdateAudioType();
  return true;
}

void CAudioWriterMonitor2::Forget(const CBroadcaster* gone) {
  mVideoType.Forget(gone);
  mAudioCodec.Forget(gone);
}
