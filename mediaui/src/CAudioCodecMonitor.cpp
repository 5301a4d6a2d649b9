/*
 * Keeps the settings of a bound audio codec at a combination its compressor supports. The checks
 * form a chain: display name, sample rate, channel count, bits per sample, bitrate. A link repairs
 * its own setting and then calls the next, so a change high up also corrects what depends on it. A
 * change of container may replace the display name, and Respond enters the chain at the setting
 * whose code arrives.
 */
#include "mediaui/CAudioCodecMonitor.h"

#include "mediaruntime/CDirectShowSystem.h"

namespace {

// A null compressor counts as not fitting, so a failed lookup can be passed in directly.
bool Takes(const CAudioCompressor* compressor, ESplitterType container) {
  return compressor && compressor->GetMuxSupport(container) == kMuxSupported;
}

}  // namespace

bool CAudioCodecMonitor::Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) {
  switch (code) {
    case kAudioCodecDisplayNameCode:
      SideEffectAudioTypeChanged();
      return true;
    case kAudioInfoSampleRateCode:
      SideEffectSampleRateChanged();
      return true;
    case kAudioInfoChannelCountCode:
      SideEffectChannelCountChanged();
      return true;
    case kAudioInfoBitsPerSampleCode:
      SideEffectBitsPerSampleChanged();
      return true;
    default:
      return CModelMonitor::Respond(code, sender, value1, value2);
  }
}

void CAudioCodecMonitor::SetSplitterType(ESplitterType type) {
  if (type == mSplitterType) return;
  mSplitterType = type;
  SideEffectSplitterTypeChanged();
}

void CAudioCodecMonitor::SetAudioCodec(CAudioCodec* codec) {
  // When Set reports false, the codec is left as it is. Otherwise the container goes first: it may
  // replace the display name, by which the second call finds the compressor.
  if (!mAudioCodec.Set(*this, codec)) return;
  SideEffectSplitterTypeChanged();
  SideEffectAudioTypeChanged();
}

CAudioCompressor* CAudioCodecMonitor::GetCompressor() const {
  // Looked up anew at each call, so a display name changed one step earlier already counts in the
  // next.
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  const CAudioCodec* codec = mAudioCodec.Get();
  return system && codec ? system->FindAudioCompressor(codec->GetDisplayName()) : nullptr;
}

void CAudioCodecMonitor::SideEffectSplitterTypeChanged() {
  CDirectShowSystem* system = CDirectShowSystem::sSystem;
  CAudioCodec* codec = mAudioCodec.Get();
  if (!system || !codec) return;
  // A WAV file is written with the compressor of the codec's own type whatever is chosen now.
  if (mSplitterType != kSplitterWav && Takes(GetCompressor(), mSplitterType)) return;
  // The replacement is sought in two steps: the compressor for the codec's own type, then, if
  // there is none or it does not fit the container, one the system names for the container. If
  // both fail, the display name stays as it was.
  const CString name = system->FindAudioCodec(codec->GetTempAudioType());
  CAudioCompressor* chosen = name.IsEmpty() ? nullptr : system->FindAudioCompressor(name);
  if (!Takes(chosen, mSplitterType)) chosen = system->FindAudioCompressor(mSplitterType);
  if (chosen) codec->SetDisplayName(chosen->GetDisplayName());
}

void CAudioCodecMonitor::SideEffectAudioTypeChanged() {
  CAudioCodec* codec = mAudioCodec.Get();
  if (!codec) return;
  // A compressor can only be found through sSystem, so the next line may use sSystem without
  // testing it.
  if (CAudioCompressor* compressor = GetCompressor(); compressor && !compressor->HasSetting(codec->GetSampleRate()))
    codec->SetSampleRate(CDirectShowSystem::sSystem->GetHighestSampleRate(compressor));
  SideEffectSampleRateChanged();
}

void CAudioCodecMonitor::SideEffectSampleRateChanged() {
  CAudioCodec* codec = mAudioCodec.Get();
  if (!codec) return;
  const CAudioCompressor* compressor = GetCompressor();
  // One channel becomes two, and any other count becomes one.
  if (compressor && !compressor->HasSetting(codec->GetSampleRate(), codec->GetChannelCount()))
    codec->SetChannelCount(codec->GetChannelCount() == 1 ? 2 : 1);
  SideEffectChannelCountChanged();
}

void CAudioCodecMonitor::SideEffectChannelCountChanged() {
  CAudioCodec* codec = mAudioCodec.Get();
  if (!codec) return;
  const CAudioCompressor* compressor = GetCompressor();
  const ULONG rate = codec->GetSampleRate();
  const USHORT channels = codec->GetChannelCount();
  if (compressor && !compressor->HasSetting(rate, channels, codec->GetBitsPerSample())) {
    USHORT bits = 0;
    // The order is the preference: a compressor offering 8 and 4 gets 8. Zero is a candidate like
    // the others, and is also the result when none fits.
    for (const USHORT candidate : {16, 8, 0, 1, 2, 4}) {
      if (compressor->HasSetting(rate, channels, candidate)) {
        bits = candidate;
        break;
      }
    }
    codec->SetBitsPerSample(bits);
  }
  SideEffectBitsPerSampleChanged();
}

void CAudioCodecMonitor::SideEffectBitsPerSampleChanged() {
  CAudioCodec* codec = mAudioCodec.Get();
  const CAudioCompressor* compressor = GetCompressor();
  if (!codec || !compressor) return;
  const ULONG rate = codec->GetSampleRate();
  const USHORT channels = codec->GetChannelCount();
  const USHORT bits = codec->GetBitsPerSample();
  // Comes last because the closest bitrate is sought for the rate, channels and bits settled
  // before it.
  if (!compressor->HasSetting(rate, channels, bits, codec->GetBitrate()))
    codec->SetBitrate(compressor->GetClosestBirate(rate, channels, bits, codec->GetBitrate()));
}
