#pragma once
// The AVI multiplexer ("Avi Mux"): takes compressed or uncompressed video and audio on input
// pins it adds as they connect ("Input 01", "Input 02" ...), interleaves them by time and writes
// an AVI (OpenDML past 1 GiB) through its "AVI Out" pin as positioned byte samples, which the
// File Writer puts at their offsets. End of stream downstream follows the end of every input.
//
// Locks, outermost first: the filter lock (state, pins, interleaving mode); each input pin's
// receive lock; the mux lock (the writer, the pending chunks, the streams' progress), with the
// condition a stream that runs ahead waits on. Streaming threads never take the filter lock.
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "avifile/CAviWriter.h"
#include "dshow/Writers.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "dshowbase/CBaseStreamControl.h"
#include "muxing/CByteStreamOutputPin.h"

class CAviMux;

class CAviMuxInputPin final : public CBaseInputPin, public CBaseStreamControl {
 public:
  CAviMuxInputPin(CAviMux* mux, CCritSec* lock, HRESULT* phr, LPCWSTR name);

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;
  // Video with a bitmap header, audio with a wave format.
  HRESULT CheckMediaType(const CMediaType* type) override;
  // A connected pin makes the mux add a free one.
  HRESULT CompleteConnect(IPin* receivePin) override;
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;

  std::mutex& ReceiveLock() { return mReceiveLock; }

 private:
  CAviMux* const mMux;
  std::mutex mReceiveLock;
};

class CAviMux final : public CBaseFilter, public IConfigInterleaving {
 public:
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  ~CAviMux() override;

  DECLARE_IUNKNOWN
  HRESULT NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // The output first, then the inputs.
  int GetPinCount() override;
  CBasePin* GetPin(int n) override;
  // Leaving the stopped state starts a file with the connected inputs as its streams.
  HRESULT Pause() override;
  HRESULT Stop() override;

  // Full interleaving waits for the streams to keep within a second of each other; capture
  // writes chunks as they come.
  HRESULT put_Mode(InterleavingMode mode) override;

  // Streaming thread, the pin's receive lock held.
  HRESULT Take(CAviMuxInputPin* pin, IMediaSample* sample);
  HRESULT End(CAviMuxInputPin* pin);
  // Any thread.
  void AddFreeInput();
  REFERENCE_TIME WrittenTime();

 private:
  struct SChunk {
    REFERENCE_TIME time;
    std::vector<BYTE> data;
    bool key;
  };
  struct SInput {
    CAviMuxInputPin* pin = nullptr;
    int stream = -1;
    bool video = false;
    REFERENCE_TIME frameTime = 0;     // video
    LONGLONG nextFrame = 0;           // video: the frame slot the next picture takes
    ULONGLONG chunks = 0;             // audio chunks taken
    ULONGLONG bytes = 0;              // audio bytes taken
    REFERENCE_TIME frontier = 0;      // media time taken so far
    bool ended = false;
    bool silent = false;              // sent nothing while another waited for it: holds no one
    std::deque<SChunk> pending;
  };

  CAviMux(LPUNKNOWN outer, HRESULT* phr);
  // Caller holds the mux lock.
  SInput* InputOf(CAviMuxInputPin* pin);
  void Queue(SInput& input, IMediaSample* sample);
  HRESULT WriteReady();
  bool IsAhead(const SInput& input) const;
  HRESULT Complete();

  CCritSec mFilterLock;
  std::vector<std::unique_ptr<CAviMuxInputPin>> mPins;  // filter lock
  std::unique_ptr<CByteStreamOutputPin> mOutput;
  InterleavingMode mMode = INTERLEAVE_FULL;  // filter lock; read under the mux lock while running

  std::mutex mMuxLock;
  std::condition_variable mProgress;  // a chunk written, a stream ended, a stop
  std::unique_ptr<CAviWriter> mWriter;  // mux lock
  std::vector<SInput> mInputs;          // mux lock
  bool mStopping = false;               // mux lock
  bool mWriterStarted = false;          // mux lock
  HRESULT mFailure = S_OK;              // mux lock
  ULONGLONG mArrivals = 0;              // mux lock: samples taken on any input
};
