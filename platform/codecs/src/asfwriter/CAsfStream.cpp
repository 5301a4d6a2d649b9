/*
 * Turns the samples of one input pin into encoded packets in the shared muxer. Open takes the
 * video or audio path by the plan: it opens the encoder, sets up the framer from the encoder's
 * context, then adds the stream to the muxer. Encode needs that done, while Drain does nothing
 * without an open encoder. Both end in Send, which holds the muxer lock only while a packet is
 * written, so encoding itself runs outside it.
 */
#include "CAsfStream.h"

#include <cstdlib>

#include "avlayer/UAvMediaTypes.h"
#include "avlayer/UPixelLayouts.h"

namespace {

// The PCM of an audio type, when it is 8- or 16-bit PCM.
struct SPcm {
  DWORD rate = 0;
  WORD channels = 0;
  WORD bits = 0;
};

std::optional<SPcm> PcmOf(const CMediaType& type) {
  SPcm pcm;
  if (!UAvMediaTypes::ReadPcmType(type, &pcm.rate, &pcm.channels, &pcm.bits)) return std::nullopt;
  // A type that reads as PCM is still turned down here with 24 bits, nine channels or a zero rate.
  const bool usable = (pcm.bits == 8 || pcm.bits == 16) && pcm.channels >= 1 && pcm.channels <= 8 && pcm.rate > 0;
  return usable ? std::optional(pcm) : std::nullopt;
}

}  // namespace

bool CAsfStream::Accepts(const CMediaType& type) const {
  if (!mPlan.video) return PcmOf(type).has_value();
  const SPixelLayout* layout = nullptr;
  LONG width = 0, height = 0;
  // The height is compared without its sign, since a negative one marks a top-down picture: a plan
  // of 640x480 takes both 480 and -480.
  return *type.Type() == MEDIATYPE_Video && UPixelLayouts::Read(type, &layout, &width, &height) &&
         width == mPlan.videoSettings.width && std::labs(height) == mPlan.videoSettings.height;
}

void CAsfStream::Preferred(CMediaType* type) const {
  if (mPlan.video) {
    UPixelLayouts::BuildType(*UPixelLayouts::Find(MEDIASUBTYPE_YV12), mPlan.videoSettings.width,
                             mPlan.videoSettings.height, mPlan.timePerFrame, type);
    return;
  }
  UAvMediaTypes::BuildPcmType(static_cast<DWORD>(mPlan.audioSettings.sampleRate),
                              static_cast<WORD>(mPlan.audioSettings.channels), 16, type);
}

int CAsfStream::Open(const CMediaType& input, CAvMuxer& muxer) {
  mPacket.reset(av_packet_alloc());
  if (!mPacket) return AVERROR(ENOMEM);
  // The stream is opened anew for each run; a mark left from the last one would make Drain write
  // nothing.
  mDrained = false;
  const bool global = muxer.WantsGlobalHeader();
  int result = 0;
  if (mPlan.video) {
    const SPixelLayout* layout = nullptr;
    LONG width = 0, height = 0;
    if (!UPixelLayouts::Read(input, &layout, &width, &height)) return AVERROR(EINVAL);
    if ((result = mEncoder.OpenVideo(mPlan.videoSettings, global)) < 0) return result;
    result = mVideo.Open(*layout, width, height, *mEncoder.Context());
  } else {
    const std::optional<SPcm> pcm = PcmOf(input);
    if (!pcm) return AVERROR(EINVAL);
    if ((result = mEncoder.OpenAudio(mPlan.audioSettings, global)) < 0) return result;
    result = mAudio.Open(pcm->rate, pcm->channels, pcm->bits, *mEncoder.Context());
  }
  if (result < 0) return result;
  mIndex = muxer.AddStream(*mEncoder.Context());
  return mIndex < 0 ? mIndex : 0;
}

int CAsfStream::Encode(BYTE* data, int size, std::optional<REFERENCE_TIME> start, CAvMuxer& muxer,
                       std::mutex& muxerLock) {
  if (mPlan.video) {
    const AVFrame* frame = mVideo.Frame(data, size, start);
    // A sample that yields no frame counts as success. It must not reach Send, where a null frame
    // ends the encoder's input.
    return frame ? Send(frame, muxer, muxerLock) : 0;
  }
  return mAudio.Feed(data, size, start, [&](AVFrame* frame) { return Send(frame, muxer, muxerLock); });
}

int CAsfStream::Drain(CAvMuxer& muxer, std::mutex& muxerLock) {
  if (mDrained || !mEncoder.IsOpen()) return 0;
  // Set before the work, so a drain that fails is not tried again when the writer stops.
  mDrained = true;
  if (!mPlan.video) {
    // The samples the framer still holds must go in before the null frame below, after which the
    // encoder takes no more.
    const int result = mAudio.Drain([&](AVFrame* frame) { return Send(frame, muxer, muxerLock); });
    if (result < 0) return result;
  }
  return Send(nullptr, muxer, muxerLock);
}

int CAsfStream::Send(const AVFrame* frame, CAvMuxer& muxer, std::mutex& muxerLock) {
  int result = mEncoder.Send(frame);
  if (result < 0) return result;
  // One frame can give no packet or several, so packets are taken until the encoder wants more
  // input (EAGAIN) or is flushed (AVERROR_EOF). Both become 0 at the end.
  while ((result = mEncoder.Receive(mPacket.get())) == 0) {
    const std::lock_guard<std::mutex> locked(muxerLock);
    result = muxer.Write(mPacket.get(), mIndex, mEncoder.Context()->time_base);
    av_packet_unref(mPacket.get());
    if (result < 0) return result;
  }
  return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : result;
}
