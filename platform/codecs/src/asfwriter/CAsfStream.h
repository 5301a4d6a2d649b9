#pragma once
// One stream of the file being written: the encoder the profile asks for, fed from the pin's
// connection type, writing its packets into the muxer.
#include <mutex>

#include "UAsfProfilePlan.h"
#include "avlayer/CAvAudioFramer.h"
#include "avlayer/CAvMuxer.h"
#include "avlayer/CAvVideoFramer.h"
#include "dshowbase/CMediaType.h"

class CAsfStream {
 public:
  explicit CAsfStream(const SAsfStreamPlan& plan) : mPlan(plan) {}

  const SAsfStreamPlan& Plan() const { return mPlan; }
  // Uncompressed video at the profile's size, or 8- or 16-bit PCM.
  bool Accepts(const CMediaType& type) const;
  // The type offered first: YV12 at the profile's size and rate, or 16-bit PCM at its rate.
  void Preferred(CMediaType* type) const;

  // Opens the encoder for a connection of `input` and adds the stream to `muxer`; 0 or an AVERROR.
  int Open(const CMediaType& input, CAvMuxer& muxer);
  // Encodes one sample; the packets go into the muxer under `muxerLock`.
  int Encode(BYTE* data, int size, std::optional<REFERENCE_TIME> start, CAvMuxer& muxer, std::mutex& muxerLock);
  // Writes what the encoder still holds, once.
  int Drain(CAvMuxer& muxer, std::mutex& muxerLock);
  bool IsDrained() const { return mDrained; }

 private:
  int Send(const AVFrame* frame, CAvMuxer& muxer, std::mutex& muxerLock);

  SAsfStreamPlan mPlan;
  CAvEncoder mEncoder;
  CAvVideoFramer mVideo;
  CAvAudioFramer mAudio;
  TAvPtr<AVPacket> mPacket;
  int mIndex = -1;
  bool mDrained = false;
};
