/*
 * PCM blocks are converted to the encoder's sample format and rate, queued in a FIFO and cut into
 * frames for a caller's sink. Positions are counted in samples at the encoder's rate, and a
 * block's start time is compared with the end of what has been taken so far, so gaps become
 * silence and overlaps are cut. Open comes first, then Feed for each block, then Drain for the
 * remainder. One frame object is reused throughout, so a sink that keeps a frame needs its own
 * reference.
 */
#include "avlayer/CAvAudioFramer.h"

#include <algorithm>

CAvAudioFramer::~CAvAudioFramer() {
  if (mFifo) av_audio_fifo_free(mFifo);
}

// The encoder must already be open, because its frame size is read here.
int CAvAudioFramer::Open(DWORD rate, WORD channels, WORD bits, const AVCodecContext& encoder) {
  if (rate == 0 || channels == 0 || (bits != 8 && bits != 16)) return AVERROR(EINVAL);
  AVChannelLayout inputLayout{};
  av_channel_layout_default(&inputLayout, channels);
  AVChannelLayout outputLayout = encoder.ch_layout;  // swresample takes it by a plain pointer
  SwrContext* resampler = nullptr;
  int result = swr_alloc_set_opts2(&resampler, &outputLayout, encoder.sample_fmt, encoder.sample_rate,
                                   &inputLayout, bits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16,
                                   static_cast<int>(rate), 0, nullptr);
  av_channel_layout_uninit(&inputLayout);
  // Ownership passes before the result is checked, so a context whose init fails is still freed.
  mResampler.reset(resampler);
  if (result < 0 || (result = swr_init(resampler)) < 0) return result;
  // A frame size of 0 means the codec takes any number of samples; 1024 then sets the chunk.
  mFrameSize = encoder.frame_size > 0 ? encoder.frame_size : 1024;
  // Padding a codec that takes a short last frame would add silence the input never had.
  const int shortFrames = AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
  mShortLastFrame = encoder.frame_size <= 0 || (encoder.codec && (encoder.codec->capabilities & shortFrames));
  mRate = encoder.sample_rate;
  mInputRate = static_cast<int>(rate);
  mInputBytesPerSample = channels * bits / 8;
  if (mFifo) av_audio_fifo_free(mFifo);
  // This is only the starting capacity: writes enlarge the FIFO when needed.
  mFifo = av_audio_fifo_alloc(encoder.sample_fmt, encoder.ch_layout.nb_channels, mFrameSize * 2);
  mFrame.reset(av_frame_alloc());
  if (!mFifo || !mFrame) return AVERROR(ENOMEM);
  mFrame->format = encoder.sample_fmt;
  mFrame->sample_rate = encoder.sample_rate;
  if ((result = av_channel_layout_copy(&mFrame->ch_layout, &encoder.ch_layout)) < 0) return result;
  mFrame->nb_samples = mFrameSize;
  mNextPts = 0;
  mStarted = false;
  return av_frame_get_buffer(mFrame.get(), 0);
}

// Samples emitted, queued and still held in the resampler: 2048 + 300 + 16 puts the next input at
// 2364.
int64_t CAvAudioFramer::End() const {
  return mNextPts + av_audio_fifo_size(mFifo) + swr_get_delay(mResampler.get(), mRate);
}

// Silence is already in the encoder's format and skips the resampler. With frames of 1024, a gap
// of 2500 is written as 1024, 1024 and 452, since the shared frame holds no more.
int CAvAudioFramer::FillTo(int64_t target, const FrameSink& sink) {
  for (int64_t missing = target - End(); missing > 0; missing = target - End()) {
    const int samples = static_cast<int>(std::min<int64_t>(missing, mFrameSize));
    int result = av_frame_make_writable(mFrame.get());
    if (result < 0) return result;
    av_samples_set_silence(mFrame->data, 0, samples, mFrame->ch_layout.nb_channels,
                           static_cast<AVSampleFormat>(mFrame->format));
    if ((result = av_audio_fifo_write(mFifo, reinterpret_cast<void**>(mFrame->data), samples)) < 0) return result;
    if ((result = EmitFrames(mFrameSize, sink)) < 0) return result;
  }
  return 0;
}

int CAvAudioFramer::Feed(const BYTE* data, int size, std::optional<REFERENCE_TIME> start, const FrameSink& sink) {
  if (!mResampler) return AVERROR(EINVAL);
  int inputSamples = size / mInputBytesPerSample;
  if (start) {
    // The first block lands exactly at its time; later ones only when they have strayed.
    const int64_t at = av_rescale(*start, mRate, kUnitsPerSecond);
    const int64_t slack = mStarted ? av_rescale(kSlack, mRate, kUnitsPerSecond) : 0;
    const int64_t apart = at - End();
    if (apart > slack) {
      if (const int result = FillTo(at, sink); result < 0) return result;
    } else if (apart < -slack) {
      // The overlap is in output samples and is cut in input samples: 480 at 48000 Hz are 441 at
      // 44100 Hz, or 1764 bytes of 16-bit stereo.
      const int late = static_cast<int>(std::min<int64_t>(av_rescale(-apart, mInputRate, mRate), inputSamples));
      data += late * mInputBytesPerSample;
      inputSamples -= late;
    }
  }
  // A block with nothing left does not count as the first, so the next one is still placed
  // exactly.
  mStarted = mStarted || inputSamples > 0;
  const int room = swr_get_out_samples(mResampler.get(), inputSamples);
  if (room < 0) return room;
  uint8_t** converted = nullptr;
  // The extra sample keeps the request above zero, which FFmpeg would refuse.
  int result = av_samples_alloc_array_and_samples(&converted, nullptr, mFrame->ch_layout.nb_channels, room + 1,
                                                  static_cast<AVSampleFormat>(mFrame->format), 0);
  if (result < 0) return result;
  const uint8_t* input = data;
  result = swr_convert(mResampler.get(), converted, room + 1, inputSamples ? &input : nullptr, inputSamples);
  if (result > 0) result = av_audio_fifo_write(mFifo, reinterpret_cast<void**>(converted), result);
  // The first pointer owns the memory of all planes; both are freed before the error check so that
  // a failure leaks nothing.
  av_freep(&converted[0]);
  av_freep(&converted);
  if (result < 0) return result;
  return EmitFrames(mFrameSize, sink);
}

int CAvAudioFramer::Drain(const FrameSink& sink) {
  if (!mResampler) return 0;
  // Without input, swresample gives out the samples it still holds.
  if (const int result = Feed(nullptr, 0, std::nullopt, sink); result < 0) return result;
  return EmitFrames(1, sink);
}

// With 2500 samples queued and frames of 1024, a full-frame minimum emits two and leaves 452; a
// minimum of 1 sends those too, at pts 2048.
int CAvAudioFramer::EmitFrames(int least, const FrameSink& sink) {
  while (av_audio_fifo_size(mFifo) >= least) {
    // The encoder may still refer to the last frame's buffer, which must not be overwritten.
    int result = av_frame_make_writable(mFrame.get());
    if (result < 0) return result;
    const int samples = std::min(av_audio_fifo_size(mFifo), mFrameSize);
    result = av_audio_fifo_read(mFifo, reinterpret_cast<void**>(mFrame->data), samples);
    if (result < 0) return result;
    mFrame->nb_samples = mShortLastFrame ? samples : mFrameSize;
    // An encoder of whole frames only gets the last one filled up with silence.
    if (samples < mFrame->nb_samples)
      av_samples_set_silence(mFrame->data, samples, mFrameSize - samples, mFrame->ch_layout.nb_channels,
                             static_cast<AVSampleFormat>(mFrame->format));
    mFrame->pts = mNextPts;
    mNextPts += mFrame->nb_samples;
    if ((result = sink(mFrame.get())) < 0) return result;
  }
  return 0;
}
