/*
 * Resamples audio frames to interleaved 8-bit or 16-bit PCM and works out the start and stop time
 * of each block. SetOutput fixes the output; Convert has Configure rebuild the resampler when the
 * input's rate, format or layout changes. Times are mBase plus the samples put out since, so
 * rounding does not add up from frame to frame.
 */
#include "avlayer/CAvSampleConverter.h"

#include <cstdlib>

namespace {

// Past this drift between counted and stated times the count starts again from the frame.
constexpr REFERENCE_TIME kResyncDrift = 10 * 10000;

}  // namespace

CAvSampleConverter::~CAvSampleConverter() { av_channel_layout_uninit(&mInputLayout); }

void CAvSampleConverter::SetOutput(DWORD sampleRate, WORD channels, WORD bits) {
  mRate = sampleRate;
  mChannels = channels;
  mBits = bits;
  mContext.reset();
  mInputFormat = -1;
}

bool CAvSampleConverter::Configure(const AVFrame& frame) {
  if (mContext && frame.sample_rate == mInputRate && frame.format == mInputFormat &&
      !av_channel_layout_compare(&frame.ch_layout, &mInputLayout))
    return true;
  mContext.reset();
  AVChannelLayout output{};
  av_channel_layout_default(&output, mChannels);
  AVChannelLayout input{};
  // An unspecified order gives only a channel count, so the default layout for that count stands
  // in.
  if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_copy(&input, &frame.ch_layout) < 0)
    av_channel_layout_default(&input, frame.ch_layout.nb_channels);
  SwrContext* context = nullptr;
  const int result = swr_alloc_set_opts2(&context, &output, mBits == 8 ? AV_SAMPLE_FMT_U8 : AV_SAMPLE_FMT_S16,
                                         static_cast<int>(mRate), &input, static_cast<AVSampleFormat>(frame.format),
                                         frame.sample_rate, 0, nullptr);
  av_channel_layout_uninit(&output);
  if (result < 0 || swr_init(context) < 0) {
    swr_free(&context);
    av_channel_layout_uninit(&input);
    return false;
  }
  mContext.reset(context);
  av_channel_layout_uninit(&mInputLayout);
  // The plain assignment hands over whatever `input` owns, so `input` is not uninitialised on this
  // path.
  mInputLayout = input;
  mInputRate = frame.sample_rate;
  mInputFormat = frame.format;
  return true;
}

int CAvSampleConverter::MaxOutputBytes(const AVFrame& frame) const {
  if (frame.sample_rate <= 0 || mRate == 0) return 0;
  // 1024 samples from 44100 to 48000 Hz round up to 1115, plus 256 makes 1371: 5484 bytes in
  // 16-bit stereo.
  const int64_t samples = av_rescale_rnd(frame.nb_samples, mRate, frame.sample_rate, AV_ROUND_UP) + 256;
  return static_cast<int>(samples * mChannels * (mBits / 8));
}

int CAvSampleConverter::Convert(const AVFrame& frame, std::optional<REFERENCE_TIME> frameStart, BYTE* target,
                                int capacity, REFERENCE_TIME* start, REFERENCE_TIME* stop) {
  if (mRate == 0 || !Configure(frame)) return AVERROR(EINVAL);
  const int frameBytes = mChannels * (mBits / 8);
  // Samples still inside the resampler come out before this frame's first.
  const int64_t pending = swr_get_delay(mContext.get(), mRate);
  // The capacity is in samples per channel. What does not fit stays in the resampler and counts as
  // pending next time.
  const int converted = swr_convert(mContext.get(), &target, capacity / frameBytes,
                                    const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
  if (converted < 0) return converted;
  if (frameStart) {
    // The block starts with the pending samples: 48 of them at 48000 Hz put its start 1 ms before
    // the frame's time.
    const REFERENCE_TIME stated = *frameStart - av_rescale(pending, kUnitsPerSecond, mRate);
    const REFERENCE_TIME counted = mBase ? *mBase + av_rescale(mSamples, kUnitsPerSecond, mRate) : stated;
    // A stated time 5 ms off the count is ignored; one 20 ms off becomes the new base.
    if (!mBase || std::llabs(stated - counted) > kResyncDrift) {
      mBase = stated;
      mSamples = 0;
    }
  } else if (!mBase) {
    mBase = 0;
  }
  *start = *mBase + av_rescale(mSamples, kUnitsPerSecond, mRate);
  // Added between the two times, so the next block starts where this one stops unless the base
  // changes.
  mSamples += converted;
  *stop = *mBase + av_rescale(mSamples, kUnitsPerSecond, mRate);
  return converted * frameBytes;
}

void CAvSampleConverter::Reset(std::optional<REFERENCE_TIME> start) {
  mBase = start;
  mSamples = 0;
  // Initialising again drops the samples still held from before the break.
  if (mContext) swr_init(mContext.get());
}
