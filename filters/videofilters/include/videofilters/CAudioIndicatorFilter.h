#pragma once
// The audio indicator: PCM audio in, one level-bar frame (bar width x 256 lines) out for every
// audio buffer, with that buffer's times. The upstream thread queues levels (Receive); the output
// pin's worker takes them in order (FillBuffer), waiting on a condition that a new level, the end
// of the stream and a stop signal.
//
// Locks, outermost first: the state lock of CSource; the receive lock (the input pin's lock);
// the indicator lock, which guards the level image, its queue and the two marks below and is
// held only for short steps, never while calling out. The worker never takes the state lock: a
// stop holds it while it waits for the worker.
#include <condition_variable>
#include <memory>
#include <mutex>

#include "dshowbase/CSource.h"
#include "enginebase/CAudioIndicatorImage.h"

class CAudioIndicatorInputPin;
class CAudioIndicatorOutputPin;

class CAudioIndicatorFilter : public CSource {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  // Makes the output pin; E_OUTOFMEMORY in *phr when it cannot.
  CAudioIndicatorFilter(LPUNKNOWN outer, HRESULT* phr);
  ~CAudioIndicatorFilter() override;

  int GetPinCount() override { return 2; }
  // 0 the input (made on the first call), 1 the output.
  CBasePin* GetPin(int n) override;
  // "1" is the output; other ids are looked up by the pins' ids and names.
  HRESULT FindPin(LPCWSTR id, IPin** pin) override;

  // The input's wave format: rate, channels and bits of a WAVEFORMATEX block of 16 bytes or
  // more; other types change nothing.
  void TakeWaveFormat(const AM_MEDIA_TYPE& type);
  // The output's frame: bar width, row order and colour of a video block.
  void TakeVideoFormat(const AM_MEDIA_TYPE& type);
  EColorFormat GetColor();
  USHORT GetBarWidth();
  LONG GetImageSize();

  // One audio buffer's level, queued with its times (seconds); wakes the worker.
  void AddData(const BYTE* data, LONG length, double start, double stop);
  // The stream ends once the queued levels are out.
  void EndOfStream();
  // A new run: no marks, nothing queued.
  void StartStreaming();
  // The run is over: what is queued goes, and a waiting worker returns.
  void StopStreaming();
  // Waits for the next level and writes its frame (`size` bytes of room) and times; false when
  // the stream ended or stopped first, or the buffer cannot hold a frame.
  bool WaitFrame(BYTE* buffer, LONG size, double& start, double& stop);

 private:
  void DropLevels();

  CCritSec mReceiveLock;
  std::mutex mIndicatorLock;
  std::condition_variable mIndicatorChanged;
  CAudioIndicatorImage mIndicator;
  bool mEndOfStream = false;  // the input ended: the worker ends once the queue is empty
  bool mStopped = false;      // stopped: the worker ends at once
  std::unique_ptr<CAudioIndicatorInputPin> mInput;
  CAudioIndicatorOutputPin* mOutput = nullptr;  // one of the CSource's pins
};
