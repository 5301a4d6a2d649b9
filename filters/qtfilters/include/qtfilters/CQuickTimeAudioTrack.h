#pragma once
// A sound track, read as PCM of its own channel count, sample size and rate. The read buffer
// (also the audio pin's sample size) is sized once when the track is made: about a second of
// sound, whatever is asked of the track later.
#include "qtfilters/CQuickTimeTrack.h"
#include "quicktime/CQtSoundConverter.h"

class CQuickTimeAudioTrack : public CQuickTimeTrack {
 public:
  CQuickTimeAudioTrack(const std::string& path, const SQtTrackInfo& info);

  bool IsOpen() const override { return mConverter.IsOpen(); }
  bool Open() override;
  void Close() override;
  DWORD GetTrackType() const override { return kQtSoundTrack; }
  bool ReadFrame(BYTE* buffer, LONG* length, double* start, double* stop, bool* contiguous) override;

  WORD GetChannels() const { return mInfo.channels; }
  DWORD GetSampleRate() const { return mInfo.sampleRate; }
  WORD GetBitsPerSample() const { return mInfo.bitsPerSample; }
  // (rate + 1000) x channels x 4 bytes, a multiple of 256.
  LONG GetReadBufferSize() const { return mReadBufferSize; }

 private:
  CQtSoundConverter mConverter;
  const LONG mReadBufferSize;
};
