#include "alsaout/CAlsaPlayback.h"

#include <alsa/asoundlib.h>

#include <cerrno>

#include "AlsaFormats.h"

namespace {

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// A device that takes nothing for this long is stuck (a sound server gone): the writer gives up
// rather than hold the renderer, and a stop waiting for it, for ever.
constexpr int kStuckMilliseconds = 2000;

}  // namespace

void CAlsaPlayback::SilenceLibraryMessages() { snd_lib_error_set_handler(Quiet); }

bool CAlsaPlayback::Open(const std::string& device, unsigned rate, unsigned channels, unsigned bits,
                         unsigned latencyMicroseconds, std::string* error) {
  Close();
  snd_pcm_format_t format{};
  if (!alsaformats::SampleFormat(bits, &format) || channels == 0 || rate == 0) {
    *error = "no ALSA layout for this PCM";
    return false;
  }
  snd_pcm_t* pcm = nullptr;
  int result = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
  if (result >= 0) {
    // Resampling in ALSA lets a device that lacks the stream's rate play it all the same.
    result = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1, latencyMicroseconds);
    if (result < 0) snd_pcm_close(pcm);
  }
  if (result < 0) {
    *error = snd_strerror(result);
    return false;
  }
  mPcm = pcm;
  mFrameBytes = static_cast<size_t>(channels) * bits / 8;
  mFramesWritten = 0;
  return true;
}

bool CAlsaPlayback::Write(const uint8_t* data, size_t bytes) {
  if (!mPcm) return false;
  if (snd_pcm_state(mPcm) == SND_PCM_STATE_SETUP && snd_pcm_prepare(mPcm) < 0) return false;
  snd_pcm_uframes_t left = bytes / mFrameBytes;
  while (left > 0) {
    const snd_pcm_sframes_t written = snd_pcm_writei(mPcm, data, left);
    if (written == -EAGAIN) {
      // The buffer is full: wait for room at the device's pace.
      if (snd_pcm_wait(mPcm, kStuckMilliseconds) <= 0 && snd_pcm_avail_update(mPcm) <= 0) return false;
      continue;
    }
    if (written < 0) {
      // An underrun or a suspend: the stream is prepared again and the frames written anew.
      if (snd_pcm_recover(mPcm, static_cast<int>(written), 1) < 0) return false;
      continue;
    }
    data += static_cast<size_t>(written) * mFrameBytes;
    left -= static_cast<snd_pcm_uframes_t>(written);
    mFramesWritten += static_cast<uint64_t>(written);
  }
  return true;
}

void CAlsaPlayback::Drain() {
  if (!mPcm || snd_pcm_state(mPcm) != SND_PCM_STATE_RUNNING) return;
  // Drain waits only in blocking mode; a device that plays nothing is not waited for past the
  // time its buffer would take.
  snd_pcm_nonblock(mPcm, 0);
  snd_pcm_drain(mPcm);
}

void CAlsaPlayback::Discard() {
  if (mPcm) snd_pcm_drop(mPcm);
}

void CAlsaPlayback::Close() {
  if (!mPcm) return;
  snd_pcm_drop(mPcm);
  snd_pcm_close(mPcm);
  mPcm = nullptr;
}
