/*
 * Plays blocks of PCM sound through ALSA behind the waveOut calls. An opened device owns a queue
 * of the caller's headers and a thread that writes the front block to ALSA, marks it done, calls
 * the caller back and then removes it. A header goes through prepare, write, done and unprepare,
 * and its flags say where it stands. The handle is the device's own address, so the calls check it
 * against the set of open devices before they use it. Closing needs an empty queue, which a caller
 * gets by waiting for its blocks or by a reset.
 */
#include "win32/WaveOut.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>

#include "alsaout/CAlsaPlayback.h"

// Lock order: sDevicesLock, then a device's lock. The device's thread takes only its own lock,
// and never while it writes to ALSA or calls back.
struct SWaveOutDevice {
  CAlsaPlayback playback;
  WAVEOUTPROC callback = nullptr;
  DWORD_PTR instance = 0;

  std::mutex lock;
  std::condition_variable changed;
  // The headers and their data stay the caller's; they have to live until WOM_DONE comes back for
  // them.
  std::deque<WAVEHDR*> queued;  // guarded by lock; the front one is playing
  bool ending = false;          // guarded by lock
  std::thread player;
};

namespace {

// A device that plays nowhere still takes a bounded time per block: ALSA keeps the pace.
constexpr unsigned kLatencyMicroseconds = 200000;

std::mutex sDevicesLock;
std::set<HWAVEOUT> sDevices;  // guarded by sDevicesLock

bool IsDevice(HWAVEOUT device) {
  std::lock_guard guard(sDevicesLock);
  return sDevices.count(device) != 0;
}

std::string DeviceName() {
  // A variable that is set but empty counts as not set.
  const char* named = getenv("LX_AUDIO_DEVICE");
  return named && *named ? named : "default";
}

void Notify(SWaveOutDevice& device, UINT message, DWORD_PTR first) {
  if (device.callback) device.callback(&device, message, device.instance, first, 0);
}

// Marks the header done before the callback runs, so that the callback can unprepare it or write
// it again. Call it without the device's lock: waveOutWrite takes that lock, and std::mutex is not
// recursive.
void Finish(SWaveOutDevice& device, WAVEHDR* header) {
  header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
  Notify(device, WOM_DONE, reinterpret_cast<DWORD_PTR>(header));
}

void Play(SWaveOutDevice* device) {
  std::unique_lock guard(device->lock);
  for (;;) {
    device->changed.wait(guard, [&] { return device->ending || !device->queued.empty(); });
    // The wait also ends when the device is closing, but blocks still queued are played first; the
    // thread leaves when nothing is left.
    if (device->queued.empty()) return;
    // The header stays at the front while it plays, so that waveOutClose sees the device as busy
    // and waveOutReset can wait for it.
    WAVEHDR* header = device->queued.front();
    guard.unlock();
    device->playback.Write(reinterpret_cast<const uint8_t*>(header->lpData), header->dwBufferLength);
    Finish(*device, header);
    guard.lock();
    // A reset meanwhile has finished the rest; this one was the reset's to wait for.
    if (!device->queued.empty() && device->queued.front() == header) device->queued.pop_front();
    // Wakes a waveOutReset that waits for the queue to empty.
    device->changed.notify_all();
  }
}

bool IsPcmWeTake(const WAVEFORMATEX& format) {
  const WORD bits = format.wBitsPerSample;
  return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels > 0 && format.nSamplesPerSec > 0 &&
         (bits == 8 || bits == 16 || bits == 24 || bits == 32);
}

}  // namespace

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags) {
  if (!device || !format) return MMSYSERR_INVALPARAM;
  *device = nullptr;
  if (deviceId != WAVE_MAPPER && deviceId != 0) return MMSYSERR_BADDEVICEID;
  if (flags != CALLBACK_NULL && flags != CALLBACK_FUNCTION) return MMSYSERR_INVALFLAG;
  if (!IsPcmWeTake(*format)) return WAVERR_BADFORMAT;
  auto* opened = new (std::nothrow) SWaveOutDevice;
  if (!opened) return MMSYSERR_NOMEM;
  CAlsaPlayback::SilenceLibraryMessages();
  std::string error;
  if (!opened->playback.Open(DeviceName(), format->nSamplesPerSec, format->nChannels, format->wBitsPerSample,
                             kLatencyMicroseconds, &error)) {
    delete opened;
    return MMSYSERR_BADDEVICEID;
  }
  // Callback and instance are set before the thread starts, because the thread reads them without
  // the lock.
  if (flags == CALLBACK_FUNCTION) opened->callback = reinterpret_cast<WAVEOUTPROC>(callback);
  opened->instance = instance;
  opened->player = std::thread(Play, opened);
  {
    std::lock_guard guard(sDevicesLock);
    sDevices.insert(opened);
  }
  *device = opened;
  Notify(*opened, WOM_OPEN, 0);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT size) {
  if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
  // A null data pointer passes if the length is zero.
  if (!header || size < sizeof(WAVEHDR) || (!header->lpData && header->dwBufferLength)) return MMSYSERR_INVALPARAM;
  header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT size) {
  if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  std::lock_guard guard(device->lock);
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT device, LPWAVEHDR header, UINT size) {
  if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
  if (!header || size < sizeof(WAVEHDR)) return MMSYSERR_INVALPARAM;
  if (!(header->dwFlags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
  std::lock_guard guard(device->lock);
  if (header->dwFlags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
  device->queued.push_back(header);
  device->changed.notify_all();
  return MMSYSERR_NOERROR;
}

// With A, B and C queued, A stays for the device's thread to finish and B and C are finished here,
// so WOM_DONE arrives in the order A, B, C. Not to be called from the device's own callback: the
// wait ends when that thread removes the front header, which it does after the callback returns.
MMRESULT waveOutReset(HWAVEOUT device) {
  if (!IsDevice(device)) return MMSYSERR_INVALHANDLE;
  std::deque<WAVEHDR*> unplayed;
  {
    std::unique_lock guard(device->lock);
    if (device->queued.empty()) return MMSYSERR_NOERROR;
    // The playing one finishes on the device's thread (ALSA's stream is that thread's alone);
    // the rest come back here.
    unplayed.assign(device->queued.begin() + 1, device->queued.end());
    device->queued.resize(1);
    device->changed.wait(guard, [&] { return device->queued.empty(); });
  }
  // The lock is released by now, so these callbacks may call waveOutWrite.
  for (WAVEHDR* header : unplayed) Finish(*device, header);
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device) {
  {
    std::lock_guard devices(sDevicesLock);
    if (!sDevices.count(device)) return MMSYSERR_INVALHANDLE;
    std::lock_guard guard(device->lock);
    if (!device->queued.empty()) return WAVERR_STILLPLAYING;
    sDevices.erase(device);
    device->ending = true;
    device->changed.notify_all();
  }
  // Joined after both locks are released, since the thread needs the device's lock to see that it
  // is ending. From here on the stream belongs to this thread.
  device->player.join();
  // What the device still buffers plays out before the stream closes.
  device->playback.Drain();
  Notify(*device, WOM_CLOSE, 0);
  delete device;
  return MMSYSERR_NOERROR;
}
