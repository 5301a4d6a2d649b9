#pragma once
// The waveform output calls over ALSA: one playback stream per opened device, fed by the headers
// queued on it in order on a thread of the device's own, which reports each played header to the
// opener's callback (WOM_DONE). WAVE_MAPPER is the device that LX_AUDIO_DEVICE names, else
// ALSA's "default". As on Windows, the callback must call none of these functions: it runs on
// the device's thread, which a call back into the device would wait for.
#include "win32/Types.h"
#include "win32/WaveFormat.h"

struct SWaveOutDevice;
using HWAVEOUT = SWaveOutDevice*;
using MMRESULT = UINT;

struct WAVEHDR {
  LPSTR lpData;
  DWORD dwBufferLength;
  DWORD dwBytesRecorded;
  DWORD_PTR dwUser;
  DWORD dwFlags;
  DWORD dwLoops;
  WAVEHDR* lpNext;
  DWORD_PTR reserved;
};
using LPWAVEHDR = WAVEHDR*;

constexpr DWORD WHDR_DONE = 0x01;
constexpr DWORD WHDR_PREPARED = 0x02;
constexpr DWORD WHDR_INQUEUE = 0x10;

constexpr UINT WAVE_MAPPER = 0xFFFFFFFF;
constexpr DWORD CALLBACK_NULL = 0x00000;
constexpr DWORD CALLBACK_FUNCTION = 0x30000;

constexpr UINT WOM_OPEN = 0x3BB;
constexpr UINT WOM_CLOSE = 0x3BC;
constexpr UINT WOM_DONE = 0x3BD;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

// (device, message, instance, first parameter: the header for WOM_DONE, second).
using WAVEOUTPROC = void (*)(HWAVEOUT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR);

// PCM of 8, 16, 24 or 32 bits only (WAVERR_BADFORMAT otherwise); MMSYSERR_BADDEVICEID when ALSA
// opens no device. With CALLBACK_FUNCTION, `callback` is a WAVEOUTPROC given `instance`.
MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT size);
// WAVERR_STILLPLAYING while the header is queued.
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT size);
// Queues a prepared header behind the others.
MMRESULT waveOutWrite(HWAVEOUT device, LPWAVEHDR header, UINT size);
// Stops: every queued header comes back done at once, unplayed.
MMRESULT waveOutReset(HWAVEOUT device);
// WAVERR_STILLPLAYING (and the device stays open) while headers are queued.
MMRESULT waveOutClose(HWAVEOUT device);
