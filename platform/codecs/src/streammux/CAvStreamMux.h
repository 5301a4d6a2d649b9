#pragma once
// The WAV, MP3, Ogg and DV multiplexers: encoded streams on one or two inputs written with the
// container's libavformat muxer into a byte stream on the "Output" pin, for the File Writer or
// the file sink. End of stream downstream follows the end of every connected input.
//
// Locks, outermost first: the filter lock (state, pins); each input's receive lock; the muxer
// lock (the muxer, the streams' progress). Streaming threads never take the filter lock.
#include <memory>
#include <mutex>
#include <vector>

#include "avlayer/CAvMuxer.h"
#include "dshowbase/CBaseFilter.h"
#include "dshowbase/CBaseInputPin.h"
#include "muxing/CByteStreamOutputPin.h"

// What one multiplexer writes: its class, container, output subtype and inputs.
struct SStreamMuxKind {
  const CLSID* clsid;
  const char* format;  // FFmpeg's muxer
  const GUID* subtype;
  bool video;  // a video input before the audio one
};

class CAvStreamMux;

class CAvStreamMuxInputPin final : public CBaseInputPin {
 public:
  CAvStreamMuxInputPin(CAvStreamMux* mux, CCritSec* lock, HRESULT* phr, LPCWSTR name, const GUID& major);

  // Encoded streams of the pin's major type that the container holds.
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT Receive(IMediaSample* sample) override;
  HRESULT EndOfStream() override;

  std::mutex& ReceiveLock() { return mReceiveLock; }

 private:
  CAvStreamMux* const mMux;
  const GUID mMajor;
  std::mutex mReceiveLock;
};

class CAvStreamMux final : public CBaseFilter {
 public:
  // `kind` must outlive the filter (the module's table).
  static CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr, const SStreamMuxKind& kind);
  ~CAvStreamMux() override;

  // The output first, then the inputs.
  int GetPinCount() override;
  CBasePin* GetPin(int n) override;
  // Leaving the stopped state starts the container with the connected inputs as its streams.
  HRESULT Pause() override;
  HRESULT Stop() override;

  bool Holds(const AM_MEDIA_TYPE& type) const;
  // Streaming thread, the pin's receive lock held.
  HRESULT Take(CAvStreamMuxInputPin* pin, IMediaSample* sample);
  HRESULT End(CAvStreamMuxInputPin* pin);
  REFERENCE_TIME WrittenTime();

 private:
  struct SInput {
    CAvStreamMuxInputPin* pin = nullptr;
    int stream = -1;
    bool ended = false;
    REFERENCE_TIME written = 0;
  };

  CAvStreamMux(LPUNKNOWN outer, HRESULT* phr, const SStreamMuxKind& kind);
  HRESULT StartContainer();
  // Caller holds the muxer lock.
  SInput* InputOf(CAvStreamMuxInputPin* pin);
  HRESULT Fail(int error);

  const SStreamMuxKind& mKind;
  CCritSec mFilterLock;
  std::vector<std::unique_ptr<CAvStreamMuxInputPin>> mPins;
  std::unique_ptr<CByteStreamOutputPin> mOutput;

  std::mutex mMuxerLock;
  CAvMuxer mMuxer;               // muxer lock
  TAvPtr<AVPacket> mPacket;      // muxer lock
  std::vector<SInput> mInputs;   // muxer lock
  bool mFailed = false;          // muxer lock
};
