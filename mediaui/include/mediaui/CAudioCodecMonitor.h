#pragma once
// Keeps an audio codec one that the container takes, with a format the compressor offers: a
// cascade from the compressor down to the sample rate, the channels, the bits and the bitrate,
// each step correcting only what the compressor does not offer.
#include "mediadata/CAudioCodec.h"
#include "mediadata/CModelMonitor.h"

class CAudioCompressor;

class CAudioCodecMonitor : public CModelMonitor {
 public:
  CAudioCodecMonitor() = default;
  CAudioCodecMonitor(const CAudioCodecMonitor&) = delete;
  CAudioCodecMonitor& operator=(const CAudioCodecMonitor&) = delete;

  // A change of the compressor, rate, channels or bits runs the cascade from there.
  bool Respond(LONG code, CBroadcaster* sender, LONG_PTR value1, LONG_PTR value2) override;
  // The container the compressor must suit; a new one corrects the compressor.
  void SetSplitterType(ESplitterType type);
  // Listens instead of the old codec, then corrects the compressor and the format.
  virtual void SetAudioCodec(CAudioCodec* codec);
  // The catalogue's compressor named by the codec; null without catalogue, codec or compressor.
  CAudioCompressor* GetCompressor() const;

  virtual void SideEffectSplitterTypeChanged();
  virtual void SideEffectAudioTypeChanged();
  virtual void SideEffectSampleRateChanged();
  virtual void SideEffectChannelCountChanged();
  virtual void SideEffectBitsPerSampleChanged();

 protected:
  void Forget(const CBroadcaster* gone) override { mAudioCodec.Forget(gone); }

 private:
  ESplitterType mSplitterType = kSplitterAuto;
  CWatchedPointer<CAudioCodec> mAudioCodec;
};
