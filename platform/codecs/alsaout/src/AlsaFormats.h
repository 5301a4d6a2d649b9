#pragma once
// The ALSA sample format of a PCM sample width: 8 bits unsigned, 16, 24 (three bytes) and 32
// signed little-endian.
#include <alsa/asoundlib.h>

namespace alsaformats {

inline bool SampleFormat(unsigned bits, snd_pcm_format_t* format) {
  switch (bits) {
    case 8: *format = SND_PCM_FORMAT_U8; return true;
    case 16: *format = SND_PCM_FORMAT_S16_LE; return true;
    case 24: *format = SND_PCM_FORMAT_S24_3LE; return true;
    case 32: *format = SND_PCM_FORMAT_S32_LE; return true;
    default: return false;
  }
}

}  // namespace alsaformats
