#pragma once
// One ALSA playback stream of interleaved PCM, opened on a named device ("default", "null", a
// card's "hw:0" ...). Writes wait while the device's buffer is full, so the device's pace holds
// a writer back, but never longer than 2 s for a device that takes nothing; an underrun (the
// writer came late) is recovered from on the next write. Used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <string>

struct _snd_pcm;

class CAlsaPlayback {
 public:
  CAlsaPlayback() = default;
  CAlsaPlayback(const CAlsaPlayback&) = delete;
  CAlsaPlayback& operator=(const CAlsaPlayback&) = delete;
  ~CAlsaPlayback() { Close(); }

  // Opens `device` for `channels` of `rate` Hz with samples of 8 (unsigned), 16, 24 (three bytes)
  // or 32 bits (signed, little-endian), buffering about `latencyMicroseconds`. On failure
  // answers false and *error says why ("null" is left unchanged on success).
  bool Open(const std::string& device, unsigned rate, unsigned channels, unsigned bits,
            unsigned latencyMicroseconds, std::string* error);
  bool IsOpen() const { return mPcm != nullptr; }
  // Plays `bytes` of whole frames; a trailing part frame is left out. False when the device
  // fails in a way it cannot recover from, or is stuck (it stays open; Close it).
  bool Write(const uint8_t* data, size_t bytes);
  // Throws away what is buffered and not yet played (a flush, a stop); the next write starts
  // the stream again.
  void Discard();
  // Waits until what is buffered has played (a device that is stuck is given up on).
  void Drain();
  // The frames written since the device opened.
  uint64_t FramesWritten() const { return mFramesWritten; }
  void Close();

  // ALSA's own messages on standard error are off for the process (a missing device would
  // otherwise print several lines each time it is tried).
  static void SilenceLibraryMessages();

 private:
  _snd_pcm* mPcm = nullptr;
  size_t mFrameBytes = 0;
  uint64_t mFramesWritten = 0;
};
