#pragma once
// One ALSA capture stream of interleaved PCM, and the capture devices ALSA lists. Reads wait for
// the device's frames, never longer than 2 s for a device that gives nothing; an overrun (the
// reader came late) is recovered from. Used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct _snd_pcm;

class CAlsaCapture {
 public:
  struct SDevice {
    std::string name;         // what Open takes ("default", "hw:CARD=Intel,DEV=0", a defined PCM ...)
    std::string description;  // the first line of ALSA's description, else the name
  };

  CAlsaCapture() = default;
  CAlsaCapture(const CAlsaCapture&) = delete;
  CAlsaCapture& operator=(const CAlsaCapture&) = delete;
  ~CAlsaCapture() { Close(); }

  // The PCM devices that can capture, in ALSA's order, without "null" (which captures silence).
  static std::vector<SDevice> ListDevices();

  // Opens `device` for `channels` of `rate` Hz with samples of 8 (unsigned), 16, 24 (three bytes)
  // or 32 bits (signed, little-endian). On failure answers false and *error says why.
  bool Open(const std::string& device, unsigned rate, unsigned channels, unsigned bits, std::string* error);
  bool IsOpen() const { return mPcm != nullptr; }
  // Reads up to `bytes` of whole frames, waiting for at least one; the bytes read, 0 when the
  // device failed or gave nothing in time.
  size_t Read(uint8_t* data, size_t bytes);
  void Close();

 private:
  _snd_pcm* mPcm = nullptr;
  size_t mFrameBytes = 0;
};
