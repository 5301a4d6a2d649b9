/*
 * Captures PCM through a non-blocking ALSA handle and finds the devices that can do so. Open
 * configures the stream and starts it at once; Read takes whatever whole frames are there and does
 * its own waiting; Close drops and frees the handle. mPcm is set once every step of Open has
 * succeeded, so a non-null handle also means that mFrameBytes fits the stream.
 */
#include "alsaout/CAlsaCapture.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "AlsaFormats.h"

namespace {

constexpr int kStuckMilliseconds = 2000;
// The device's buffer: a reader late by this much still loses nothing.
constexpr unsigned kLatencyMicroseconds = 500000;

// ALSA hands over an allocated string that the caller frees, or null when the hint lacks this id,
// which reads here as empty.
std::string Hint(void* hint, const char* id) {
  char* value = snd_device_name_get_hint(hint, id);
  std::string text = value ? value : "";
  free(value);
  return text;
}

}  // namespace

std::vector<CAlsaCapture::SDevice> CAlsaCapture::ListDevices() {
  std::vector<SDevice> devices;
  void** hints = nullptr;
  if (snd_device_name_hint(-1, "pcm", &hints) < 0 || !hints) return devices;
  for (void** hint = hints; *hint; ++hint) {
    const std::string name = Hint(*hint, "NAME"), direction = Hint(*hint, "IOID");
    // ALSA gives no IOID for a device that works both ways, so an empty direction is kept.
    if (name.empty() || name == "null" || direction == "Output") continue;
    std::string description = Hint(*hint, "DESC");
    description = description.substr(0, description.find('\n'));
    devices.push_back({name, description.empty() ? name : description});
  }
  snd_device_name_free_hint(hints);
  return devices;
}

bool CAlsaCapture::Open(const std::string& device, unsigned rate, unsigned channels, unsigned bits,
                        std::string* error) {
  Close();
  snd_pcm_format_t format{};
  if (!alsaformats::SampleFormat(bits, &format) || channels == 0 || rate == 0) {
    *error = "no ALSA layout for this PCM";
    return false;
  }
  snd_pcm_t* pcm = nullptr;
  int result = snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
  if (result >= 0) {
    result = snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, channels, rate, 1, kLatencyMicroseconds);
    if (result >= 0) result = snd_pcm_start(pcm);
    // A handle that opened but could not be set up or started is closed here, and mPcm stays null.
    if (result < 0) snd_pcm_close(pcm);
  }
  if (result < 0) {
    *error = snd_strerror(result);
    return false;
  }
  mPcm = pcm;
  mFrameBytes = static_cast<size_t>(channels) * bits / 8;
  return true;
}

size_t CAlsaCapture::Read(uint8_t* data, size_t bytes) {
  if (!mPcm) return 0;
  // A part frame is not asked for: 1023 bytes of 16-bit stereo make 255 frames of 4 bytes.
  const snd_pcm_uframes_t wanted = bytes / mFrameBytes;
  // Eight passes bound a device that keeps overrunning or waking without frames.
  for (int tries = 0; wanted > 0 && tries < 8; ++tries) {
    const snd_pcm_sframes_t read = snd_pcm_readi(mPcm, data, wanted);
    if (read > 0) return static_cast<size_t>(read) * mFrameBytes;
    if (read == -EAGAIN || read == 0) {
      // A wait that timed out or failed ends the read unless frames have arrived after all.
      if (snd_pcm_wait(mPcm, kStuckMilliseconds) <= 0 && snd_pcm_avail_update(mPcm) <= 0) return 0;
      continue;
    }
    // An overrun or a suspend: the stream is prepared and started again.
    if (snd_pcm_recover(mPcm, static_cast<int>(read), 1) < 0 || snd_pcm_start(mPcm) < 0) return 0;
  }
  return 0;
}

void CAlsaCapture::Close() {
  if (!mPcm) return;
  snd_pcm_drop(mPcm);
  snd_pcm_close(mPcm);
  mPcm = nullptr;
}
